// The close-ups of the house that need no code of their own, wall by wall. Each row is one view:
// the pictures it gives (picture, item, message), the item it takes (tap area, item, success and
// hint messages, and what it then shows), what it shows of the run, the frames its taps turn it to,
// the frames it stops on, and how a later visit finds it.
#include "rooms/CloseUps.h"

#include <memory>

#include "rooms/CloseUp.h"
#include "runtime/ClassRegistry.h"

namespace rooms {

const std::vector<CloseUpRow>& closeUps() {
    using Row = CloseUpRow;
    static const std::vector<Row> rows = {
        // --- Wall 1: the entrance wall; each close-up shows the wall's pieces as they stand ---

        // The portrait of the house cat over the sideboard, with the card of four suits tucked into
        // its frame and the sticky note's lower edge over the coat hooks. Nothing to take or use: it
        // shows the dorayaki cat's ears under the frame until it has been fed and has gone to the hall.
        {.view = "r11", .entrance = true, .shown = {{"cat", "tonluo", true}}},
        // The window over the desk: the curtains drawn (frame 1); a tap on them opens them on the
        // sunny garden (frame 2), a tap on the window there draws them again. No messages; every
        // visit starts with the curtains drawn.
        {.view = "r12", .entrance = true, .goes = {{"area1", 2}, {"area2", 1}}},
        // The dorayaki cat on its cushion on the sideboard, dreaming of a dorayaki. The dorayaki
        // feeds it ("lang1"), anything else or nothing gets the hint "lang3"; the cat eats (the clip
        // `eatmv`), hops down and goes to the hall, and the view stops on frame 5. Every later visit
        // stands on frame 5, the meal over (`eatmv` on "gone") and only its plate on the cushion.
        {.view = "r13",
         .entrance = true,
         .uses = {{"area1", "tonluo", "lang1", "lang3", {.play = 2}}},
         .stops = {5},
         .restored = {"tonluo", 5, {{"eatmv", "gone"}}}},
        // The spaghetti cat by the umbrella stand, sitting on a bundle of arrows. The spaghetti
        // feeds it ("lang2"), anything else or nothing gets the hint "lang4"; it hops aside and eats
        // (`eatmv`), and the view stops on frame 5 with the arrows lying free, picked up with
        // "lang5". After the meal every visit stands on frame 5 at once (`eatmv` on "content").
        {.view = "r14",
         .entrance = true,
         .pickups = {{"arrow", "arrow", "lang5"}},
         .uses = {{"area1", "yimian2", "lang2", "lang4", {.play = 2}}},
         .stops = {5},
         .restored = {"yimian2", 5, {{"eatmv", "content"}}}},
        // The pendulum clock and the window's curtain rod, where the mayonnaise recipe card hangs on
        // its clothes pegs. Nothing to take or use.
        {.view = "r15", .entrance = true},
        // The fig plant in its paw pot, with the little menu board on its stake, and the writing desk
        // beside it. The board and the desk's drawers only rattle here; the drawers open in the
        // desk's own close-up.
        {.view = "r17", .entrance = true},
        // The coat hooks by the door, the sticky note above them and a corner of the portrait with
        // its card. Nothing to take or use.
        {.view = "r18", .entrance = true},
        // The writing desk under the window, both drawers shut (frame 1). The left drawer pulls out
        // on frame 2, where the pencil lies ("lang8"), and its front pushes it back; the right drawer
        // pulls out on frame 3, letters and a tape measure, and its front pushes it back. With one
        // drawer out the other rattles in its place. Every visit starts with both drawers shut; a
        // continued run that stands here once the pencil is taken finds its drawer out.
        {.view = "r19",
         .entrance = true,
         .pickups = {{"pencil", "pencil", "lang8"}},
         .goes = {{"area1", 3}, {"area2", 2}, {"area3", 1}, {"area4", 1}},
         .resumed = {"pencil", 2}},
        // The sideboard under the portrait, both doors shut (frame 1). The left door opens on the
        // tea things (frame 2), the right door on frame 3, where the bag of flour stands ("lang6");
        // with a door open its leaf (`area0`) shuts it again. Every visit starts with both doors shut;
        // a continued run that stands here once the flour is taken finds its door open.
        {.view = "r110",
         .entrance = true,
         .pickups = {{"mianfen", "mianfen", "lang6"}},
         .goes = {{"area0", 1}, {"area1", 2}, {"area2", 3}},
         .resumed = {"mianfen", 3}},

        // --- Wall 2, the kitchen ---

        // The cabinet under the counter: the oil door stands ajar once its letter lock is open, the
        // star door once the star key has turned in it, as their own close-ups show them.
        {.view = "r26",
         .shown = {{.instance = "oilajar", .flag = &PuzzleState::r262_op}, {.instance = "starajar", .item = "keystar"}}},
        // Under the sink: nothing until the kitten in the pipe has had its milk (view r23); from then
        // on its bucket stands here (`tong`, the clip r24_1) with the star key in it; the bucket
        // itself rattles when tapped (`shake_tong`, below the key).
        {.view = "r24", .shown = {{"tong", "milk"}, {"shake_tong", "milk"}}},
        // The pipe kitten's bucket under the sink, the star key standing in it ("lang11").
        {.view = "r24_1", .pickups = {{"keystar", "keystar", "lang11"}}},
        // The knife drawer in the cabinet under the counter, locked by the picture lock r26pwd
        // (`pwd`). A tap on the closed drawer shows the lock's panel; once the lock is open the same
        // tap slides the drawer out (frames 2 to 5), where the knife lies ("lang15"). Every visit
        // starts with the drawer shut.
        {.view = "r26_1",
         .pickups = {{"caidao", "caidao", "lang15"}},
         .stops = {5},
         .panel = {"pwd", &PuzzleState::r261_op, "area1", {.play = 2}}},
        // The oil cupboard in the cabinet under the counter, locked by the letter lock r262_pwd
        // (`pwd`). A tap on the closed door shows the lock's panel; once the lock is open the same
        // tap opens the cupboard at once (frame 5), where the bottle of oil stands ("lang16"); the
        // lock opens it itself when its letters come right. Every visit starts with the door to, and
        // once the lock is open it stands ajar (`ajar`), as the cabinet and the wall show it.
        {.view = "r26_2",
         .pickups = {{"oilyou", "oilyou", "lang16"}},
         .shown = {{.instance = "ajar", .flag = &PuzzleState::r262_op}},
         .stops = {5},
         .panel = {"pwd", &PuzzleState::r262_op, "area1", {.stand = 5}}},
        // The cupboard with the star-shaped keyhole, in the cabinet under the counter. Its door takes
        // the star key ("lang17"; without it "lang18") and swings open (frames 2 to 5) on the ketchup
        // ("lang19"). Every visit starts with the door to; once the key is in the lock it stands ajar
        // (`ajar`), as the cabinet and the wall show it, and one tap opens it at once, without the swing.
        {.view = "r26_3",
         .pickups = {{"tomato", "tomato", "lang19"}},
         .uses = {{"area1", "keystar", "lang17", "lang18", {.play = 2}, 5}},
         .shown = {{.instance = "ajar", .item = "keystar"}},
         .stops = {5}},

        // --- Wall 3 ---

        // The money cat on its stand, close up. It wants the gold ingot joined with the gold coins:
        // given them ("lang20") it shuts its eyes with joy as the gift lands beside it (frames 2 to
        // 4), then goes to the hall with its gold (frame 5, the clip `catleave`). Every later visit
        // shows the cushion empty (`catleave` on "gone"). Without the gift: "lang21".
        {.view = "r33",
         .uses = {{"area1", "coinok", "lang20", "lang21", {.play = 2}}},
         .stops = {5},
         .restored = {"coinok", 5, {{"catleave", "gone"}}}},
        // The little chest on the bookcase, open: the gold coins lie on its velvet ("lang22").
        {.view = "r341", .pickups = {{"coinsgold", "coinsgold", "lang22"}}},
        // The tea table, close up: a doughnut on the plate ("lang23").
        {.view = "r35", .pickups = {{"cookie", "cookie", "lang23"}}},
        // Drawer 2 of the chest: the honey ("lang28"), under the honey jar's picture lock `pwd`,
        // which takes every tap until it is solved; its close button hides this whole view until
        // the player walks away and comes back.
        {.view = "r362",
         .pickups = {{"fengmi", "fengmi", "lang28"}},
         .panel = {"pwd", &PuzzleState::r362_op}},
        // Drawer 7 of the chest: the chicken ("lang29"), in the cool box of the digit lock `pwd`,
        // which has no close button: the player leaves with the down arrow.
        {.view = "r367",
         .pickups = {{"meathe", "meathe", "lang29"}},
         .panel = {"pwd", &PuzzleState::r367_op}},
        // The big pumpkin, close up. The hammer strikes a hole into it ("lang25"; without it
        // "lang26", a big pumpkin): the hammer swings and the pumpkin cracks (frames 2 to 4), and
        // the hole stays (frame 5) with the gold ingot inside ("lang27").
        {.view = "r37",
         .pickups = {{"yuanbao", "yuanbao", "lang27"}},
         .uses = {{"area1", "chuizi", "lang25", "lang26", {.play = 2}}},
         .stops = {5},
         .restored = {"chuizi", 5}},

        // --- Wall 4 ---

        // The wall shelf's tool caddy: the screw ("lang38"), the missing handle of a drawer on wall 3.
        {.view = "r43", .pickups = {{"luosi", "luosi", "lang38"}}},
    };
    return rows;
}

void bindCloseUps(rt::ClassRegistry& registry, const std::vector<CloseUpRow>& rows) {
    for (const CloseUpRow& row : rows)
        registry.bind(row.view, [&row](const rt::ClipInit& init) { return std::make_shared<CloseUp>(init, row); });
}

}  // namespace rooms
