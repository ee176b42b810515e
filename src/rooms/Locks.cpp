// The house's combination locks, one row each: the four text locks, whose dials stand in the puzzle
// state and are tested twice a second, and the two picture locks, whose dials start afresh on
// every visit and are tested on every tap.
#include "rooms/Locks.h"

#include <memory>

#include "rooms/PictureDialLock.h"
#include "rooms/TextDialLock.h"
#include "runtime/ClassRegistry.h"

namespace rooms {

namespace {

using P = PuzzleState;
using L = LevelData;

}  // namespace

const std::vector<TextLockRow>& textLocks() {
    static const std::vector<TextLockRow> rows = {
        // The letter lock of the pantry cupboard. Opening it leaves the cupboard closed without its
        // padlock: the next tap on the doors opens them. The first letter is never shown, as the
        // dials run 1 to 9.
        {.lock = "r21_pwd",
         .field = "tt",
         .arr = {"L", "B", "U", "I", "Y", "M", "D", "A", "O", "Z"},
         .wrapTo = 1,
         .values = {&P::r21_p1, &P::r21_p2, &P::r21_p3, &P::r21_p4},
         .flag = &P::r21_op,
         .code = &L::r21_pwd,
         .opens = {"r21", {"pwd", "biglock"}}},
        // The digit lock of the fish compartment behind the blackboard. Its code is drawn afresh for
        // every run and only the kitty knows it; a dial steps from 9 to 0, and no code has a 0, so a
        // 0 never opens it. The panel stands on the compartment's frame 5 only: opening turns the
        // view to the open compartment, which drops it.
        {.lock = "r22_pwd",
         .field = "num",
         .arr = TextDialLock::digits,
         .wrapTo = 0,
         .values = {&P::c_p1, &P::c_p2, &P::c_p3, &P::c_p4},
         .flag = &P::r22_op,
         .drawn = {&P::r22_p1, &P::r22_p2, &P::r22_p3, &P::r22_p4},
         .opens = {"r22", {}, 6}},
        // The letter lock of the oil compartment. Opening it opens the compartment at once.
        {.lock = "r262_pwd",
         .field = "tt",
         .arr = {"I", "Y", "B", "Z", "A", "C", "U", "T", "D", "O"},
         .wrapTo = 1,
         .values = {&P::r262_p1, &P::r262_p2, &P::r262_p3, &P::r262_p4},
         .flag = &P::r262_op,
         .code = &L::r262_pwd,
         .opens = {"r262", {"pwd"}, 5}},
        // The digit lock of the cool box over the chicken. It has no close button: the player walks
        // away with the down arrow.
        {.lock = "r367_pwd",
         .field = "num",
         .arr = TextDialLock::digits,
         .wrapTo = 1,
         .values = {&P::r367_p1, &P::r367_p2, &P::r367_p3, &P::r367_p4},
         .flag = &P::r367_op,
         .code = &L::r367_pwd,
         .opens = {"r367", {"pwd"}}},
    };
    return rows;
}

const std::vector<PictureLockRow>& pictureLocks() {
    static const std::vector<PictureLockRow> rows = {
        // The picture lock of the knife compartment, seven pictures on each dial. Opening it slides
        // the drawer out on the knife at once: a solved lock over a drawer still shut looked like a
        // wrong answer.
        {.lock = "r26pwd",
         .dial = "p",
         .faces = 7,
         .flag = &P::r261_op,
         .code = &L::r26pwd,
         .opens = {.view = "r261", .hides = {"pwd"}, .play = 2}},
        // The picture lock over the honey, four pictures on each dial; opening it says "got the
        // honey" and hands the jar over with it. Its close button hides the whole view under it.
        {.lock = "r362_pwd",
         .dial = "j",
         .faces = 4,
         .flag = &P::r362_op,
         .code = &L::r362_pwd,
         .opens = {.view = "r362", .hides = {"pwd"}, .message = "lang28", .hands = "fengmi"},
         .closeHidesView = true},
    };
    return rows;
}

const TextLockRow* textLock(const std::string& lock) {
    for (const auto& row : textLocks())
        if (row.lock == lock) return &row;
    return nullptr;
}

void openView(ViewClip& panel, const LockOpens& opens) {
    panel.visible = false;
    auto* guarded = panel.view<ViewClip>(opens.view);
    if (!guarded) return;
    for (const auto& instance : opens.hides) guarded->hide(instance);
    auto* prize = opens.hands.empty() ? nullptr : guarded->obj(opens.hands);
    if (prize && !guarded->found(opens.hands))
        guarded->pickup(*prize, opens.hands, opens.message);
    else if (!opens.message.empty())
        panel.say(opens.message);
    // Turning the view may drop the panel with the frame it stands on: nothing may follow.
    if (opens.frame > 0) guarded->gotoAndStop(opens.frame);
    if (opens.play > 0) guarded->gotoAndPlay(opens.play);
}

void bindLocks(rt::ClassRegistry& registry) {
    for (const TextLockRow& row : textLocks())
        registry.bind(row.lock, [&row](const rt::ClipInit& init) { return std::make_shared<TextDialLock>(init, row); });
    for (const PictureLockRow& row : pictureLocks())
        registry.bind(row.lock,
                      [&row](const rt::ClipInit& init) { return std::make_shared<PictureDialLock>(init, row); });
}

}  // namespace rooms
