#include "app/Walkthrough.h"

#include <filesystem>
#include <sstream>

#include "app/HeadlessHands.h"
#include "inventory/BarGeometry.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace app {

namespace {

// The award of a pickup for the whole seconds since the one before.
int64_t award(int64_t seconds) {
    struct Band {
        int64_t upTo;
        int64_t base, perSecond;
    };
    // The first band whose inclusive upper bound holds the seconds wins, so the rows must stay in
    // rising order. 7 s gives 0 + 1000 * 7 = 7000, 10 s gives 10000, and 60 s falls into the
    // second band and gives 10000 - 10 * 60 = 9400.
    static const Band bands[] = {{10, 0, 1000}, {600, 10000, -10}, {INT64_MAX, 10000, -60}};
    for (auto& b : bands)
        if (seconds <= b.upTo) return b.base + b.perSecond * seconds;
    // The last band takes every int64_t, so the loop has returned by now; this line only gives the
    // function a value on its final path.
    return 0;
}

}  // namespace

// What a player puts into the kitchen's pan, what comes out of it, and the flag the kitchen
// raises when it is cooked. A dish of one ingredient has no second.
struct Walkthrough::Recipe {
    const char* first;
    const char* second;
    const char* dish;
    const char* cooked;
    const char* what;
};

namespace {

const Walkthrough::Recipe kFriedChicken{"oilyou", "meathe", "zaji", "zaji_ok", "chicken and oil cook fried chicken"};
const Walkthrough::Recipe kDorayaki{"mianfen", "fengmi", "tonluo", "tonluo_ok", "flour and honey cook dorayaki"};
const Walkthrough::Recipe kSpaghetti{"yimian", "tomato", "yimian2", "yimian_ok", "noodles and ketchup cook spaghetti"};
const Walkthrough::Recipe kSashimi{"fish", "caidao", "sengfish", "sengfish_ok", "fish and knife make sashimi"};
const Walkthrough::Recipe kRoastBird{"bird", nullptr, "birdok", "bird_ok", "the bird roasts alone"};

// Turns a room's name into the name of its view under `mg`: `r_main` is the special case `r0`, and
// other names lose their underscores, so `r26_2` becomes `r262` and `r36_11` becomes `r3611`.
std::string viewOf(const std::string& room) {
    if (room == "r_main") return "r0";
    std::string v;
    for (char c : room)
        if (c != '_') v += c;
    return v;
}

}  // namespace

Walkthrough::Walkthrough(Headless& h, const std::string& assetsFolder, std::string shotsDir)
    : ownHands_(std::make_unique<HeadlessHands>(h)), hands_(*ownHands_), shotsDir_(std::move(shotsDir)) {
    loadLevel(assetsFolder);
}

Walkthrough::Walkthrough(Hands& hands, const std::string& assetsFolder, std::string shotsDir)
    : hands_(hands), shotsDir_(std::move(shotsDir)) {
    loadLevel(assetsFolder);
}

Walkthrough::~Walkthrough() = default;

void Walkthrough::loadLevel(const std::string& assetsFolder) {
    std::vector<std::string> problems;
    level_ = rooms::LevelData::load(assetsFolder + "/level.json", problems);
    for (auto& p : problems) failures.push_back("level.json: " + p);
}

bool Walkthrough::playEveryCat() { return playAtOnce(everyCat()); }

bool Walkthrough::playExitRoad() { return playAtOnce(exitRoad()); }

bool Walkthrough::playAtOnce(Play play) {
    if (!play.start()) {
        failures.push_back("the walkthrough stopped at a move its hands did not make at once");
        return false;
    }
    return failures.empty();
}

// --- Moves -------------------------------------------------------------------------------
// Each move is one thing a player does, played as the taps and waits it takes, then checked
// against what the game shows; a road is a list of them.

Play Walkthrough::tap(const std::string& pathOrName) {
    const Hands::Move move{Hands::Move::Kind::Tap, pathOrName};
    co_await hands_(move);
    if (played) played("tap " + pathOrName);
    if (!hands_.error.empty()) failures.push_back("in " + room() + ", 'tap " + pathOrName + "': " + hands_.error);
    co_await wait(1);
}

Play Walkthrough::inRoom(const std::string& path) { co_await tap("mg/" + viewOf(room()) + "/" + path); }

Play Walkthrough::wait(int ticks) {
    const Hands::Move move{Hands::Move::Kind::Ticks, "", static_cast<uint64_t>(ticks)};
    co_await hands_(move);
    if (played) played("wait " + std::to_string(ticks));
}

Play Walkthrough::waitMs(uint64_t ms) {
    const Hands::Move move{Hands::Move::Kind::Ms, "", ms};
    co_await hands_(move);
    if (played) played("waitms " + std::to_string(ms));
}

Play Walkthrough::go(const std::string& pathOrName) {
    co_await tap(pathOrName);
    co_await wait(scene::Scene::kFadeTicks + 2);
}

Play Walkthrough::enter(const std::string& hotspot) {
    co_await go("mg/" + viewOf(room()) + "/" + hotspot);
    expectRoom(hotspot.substr(2));
}

Play Walkthrough::down() { co_await go("mg/a_down"); }

Play Walkthrough::turn(const std::string& arrow) { co_await go("mg/" + arrow); }

Play Walkthrough::leaveHall() {
    co_await go("mg/r0/back_r1");
    expectRoom("r1");
}

Play Walkthrough::pick(const std::string& path, const std::string& id) {
    // An empty path: the last tap made the pickup already (a lock that hands its prize over).
    if (!path.empty()) co_await inRoom(path);
    expectAward(id, id + " picked up in " + room());
    // The flight into the bar.
    co_await waitMs(1500);
}

Play Walkthrough::join(const std::string& target, const std::string& id) {
    co_await tap("viewmc/itemsmc/" + target);
    expectAward(id, "the selected item and " + target + " join into " + id + " in the viewer");
    co_await waitMs(1500);
}

Play Walkthrough::select(const std::string& id) {
    // Scroll the bar with its own buttons until the item's slot is in view.
    for (int guard = 0; guard < 24; ++guard) {
        auto s = state();
        const int k = s["items"][id]["itembar_i"].get<int>();
        const auto layout = inventory::Layout::fromText(s["cur_os"].get<std::string>());
        const auto& bar = inventory::BarGeometry::of(layout.value_or(inventory::Layout{}));
        const int move = bar.moveToShow(k, s[bar.alongX ? "itemsbar_x" : "itemsbar_y"].get<int>());
        if (move == 0) break;
        co_await tap(move > 0 ? (bar.alongX ? "itemsbar_left" : "itemsbar_up") : (bar.alongX ? "itemsbar_right" : "itemsbar_down"));
        co_await waitMs(500);
    }
    if (state()["items"][id]["curState"] != 1) co_await tap("itemsbar/" + id);
    expect(state()["items"][id]["curState"] == 1, id + " selected in the bar");
}

Play Walkthrough::use(const std::string& id, const std::string& path) {
    co_await select(id);
    co_await inRoom(path);
    expect(state()["items"][id]["puton"] == true, id + " spent on " + path + " in " + room());
    // The bar closes up behind the spent item; a player taps the next one once it stands still.
    co_await waitMs(200);
}

Play Walkthrough::cook(const Recipe& r, const std::string& shotName) {
    co_await use(r.first, "areapan");
    if (r.second) co_await use(r.second, "areapan");
    co_await wait(80);
    expectFlag(r.cooked, r.what);
    if (!shotName.empty()) co_await shot(shotName);
    co_await pick(r.dish, r.dish);
}

Play Walkthrough::textDials(const std::string& panel, const std::string& field, const rooms::LevelData::Code& code,
                            int lowest) {
    // Each dial steps on by one from where it stands, round from 9 to the lowest value.
    const int values = 10 - lowest;
    for (int k = 1; k <= 4; ++k) {
        const int stands = state()[field + std::to_string(k)].get<int>();
        const int taps = ((code[static_cast<size_t>(k - 1)] - stands) % values + values) % values;
        for (int t = 0; t < taps; ++t) co_await inRoom(panel + "/p" + std::to_string(k));
    }
    // The lock tests itself twice a second.
    co_await waitMs(600);
}

Play Walkthrough::pictureDials(const std::string& panel, const std::string& dial, const rooms::LevelData::Code& code) {
    // Every visit starts with the dials on their first picture.
    for (int k = 1; k <= 4; ++k)
        for (int t = 1; t < code[static_cast<size_t>(k - 1)]; ++t) co_await inRoom(panel + "/" + dial + std::to_string(k));
}

Play Walkthrough::arrowsOnTheBoard(const std::string& sequence) {
    // The board's four arrows, tapped in the order the clue shows (l, r, u, p), each given the
    // time to light up.
    const std::string areas = "lrup";
    for (char letter : sequence) {
        co_await inRoom("blackboard/area" + std::to_string(areas.find(letter) + 1));
        co_await wait(22);
    }
}

Play Walkthrough::textLock(const std::string& field, const rooms::LevelData::Code& code, const std::string& flag,
                           const std::string& what) {
    co_await textDials("pwd", field, code, 1);
    expectFlag(flag, what);
}

Play Walkthrough::pictureLock(const std::string& dial, const rooms::LevelData::Code& code, const std::string& flag,
                              const std::string& what) {
    co_await pictureDials("pwd", dial, code);
    expectFlag(flag, what);
}

void Walkthrough::checkpoint(const std::string& where) {
    if (atCheckpoint) atCheckpoint(where);
}

Play Walkthrough::shot(const std::string& name) {
    if (shotsDir_.empty()) co_return;
    ++shots;
    const std::string number = (shots < 10 ? "0" : "") + std::to_string(shots);
    const std::string file = (std::filesystem::path(shotsDir_) / (number + "-" + name + ".png")).string();
    const Hands::Move move{Hands::Move::Kind::Shot, file};
    co_await hands_(move);
    if (played) played("shot " + file);
    if (!hands_.error.empty()) failures.push_back("in " + room() + ", 'shot " + file + "': " + hands_.error);
}

// --- Checks ------------------------------------------------------------------------------

nlohmann::json Walkthrough::state() { return hands_.dump(); }

std::string Walkthrough::room() {
    auto s = hands_.dump();
    return s.contains("scene") ? s["scene"]["curRoom"].get<std::string>() : "";
}

void Walkthrough::expect(bool ok, const std::string& what) {
    // Only takes a note and goes on, so one early miss can bring a row of later ones; the first
    // line is the one to look at.
    if (!ok) failures.push_back(what);
}

void Walkthrough::expectRoom(const std::string& r) { expect(room() == r, "expected to be in " + r + ", am in " + room()); }

void Walkthrough::expectFlag(const std::string& flag, const std::string& what) { expect(state()[flag] == true, what); }

void Walkthrough::expectAward(const std::string& id, const std::string& what) {
    // The score the player should see: the award for the whole seconds from the last pickup to
    // the tap of this one.
    const uint64_t now = hands_.tappedAt;
    expectedScore_ += award(static_cast<int64_t>((now - lastPickupMs_) / 1000));
    lastPickupMs_ = now;
    ++pickups;
    auto s = state();
    expect(s["items"][id]["finds"] == 1, what);
    expect(s["scr"].get<int64_t>() == expectedScore_,
           "the score after " + id + " is " + s["scr"].dump() + ", the awards add up to " + std::to_string(expectedScore_));
}

// --- The roads -----------------------------------------------------------------------------

Play Walkthrough::fromTitle() {
    co_await wait(20);
    co_await shot("title");
    co_await go("startbtn");
    expect(state()["frame"] == shell::MainGame::kLevel, "the level starts from the title");
    expectRoom("r_main");
    co_await shot("hall-empty");
}

Play Walkthrough::toTheDoor() {
    // The key lies in the hall's food corner once the cat on the fan has eaten.
    if (room() != "r_main") {
        while (!state()["scene"]["roomStack"].empty()) co_await down();
        if (room() != "r1" && room() != "r4") co_await turn("a_right");
        while (room() != "r1" && room() != "r4") co_await turn("a_right");
        co_await enter("t_r_main");
    }
    co_await enter("t_r0_1");
    co_await shot("fan-cat-hungry");
    co_await use("zaji", "area1");
    co_await wait(40);
    expectFlag("doorkey_down", "the golden key drops once the cat on the fan has eaten");
    co_await shot("fan-cat-fed");
    co_await down();
    co_await enter("t_r0_2");
    co_await enter("t_r0pan");
    co_await shot("key-on-the-floor");
    co_await pick("endkeycat", "endkeycat");
    checkpoint("golden-key");
    co_await down();
    co_await down();
    co_await leaveHall();
    co_await enter("t_r16");
    co_await use("endkeycat", "area1");
    co_await wait(scene::Scene::kFadeTicks + 4);
    expectRoom("r1");
    co_await shot("door-open");
    const int64_t score = state()["scr"].get<int64_t>();
    const uint64_t started = state()["startTime"].get<uint64_t>();
    co_await inRoom("doorop");
    // The whole seconds from the level's start to the tap on the door.
    const uint64_t used = (hands_.tappedAt - started) / 1000;
    auto s = state();
    expect(s["save"]["level_ok"] == 1, "the door marks the level done in the save record");
    expect(s["save"]["lv_scores"][1] == score, "the door writes the score into the save record");
    expect(s["save"]["lv_usedtimes"][1] == used, "the door writes the whole seconds used into the save record");
    co_await wait(20);
    co_await shot("ending");
    co_await wait(40);
    expect(state()["frame"] == shell::MainGame::kResults, "the ending runs on into the results");
    co_await shot("results");
}

Play Walkthrough::exitRoad() {
    co_await fromTitle();
    co_await leaveHall();
    co_await turn("a_right");  // the kitchen
    co_await enter("t_r21");
    co_await inRoom("area1");
    co_await textLock("r21_p", level_.r21_pwd, "r21_op", "the pantry opens with the code of level.json");
    co_await inRoom("area1");
    co_await down();
    co_await enter("t_r26");
    co_await enter("t_r26_2");
    co_await inRoom("area1");
    co_await textLock("r262_p", level_.r262_pwd, "r262_op", "the oil compartment opens with the code of level.json");
    co_await pick("oilyou", "oilyou");
    co_await down();
    co_await down();
    co_await turn("a_right");  // wall 3
    co_await enter("t_r36");
    co_await enter("t_r36_7");
    co_await textLock("r367_p", level_.r367_pwd, "r367_op", "the cool box opens with the code of level.json");
    co_await pick("meathe", "meathe");
    co_await down();
    co_await down();
    co_await turn("a_left");  // the kitchen again
    co_await enter("t_r21");
    co_await inRoom("area1");
    co_await cook(kFriedChicken);
    co_await down();
    co_await turn("a_left");
    co_await enter("t_r_main");
    co_await toTheDoor();
}

Play Walkthrough::everyCat() {
    co_await fromTitle();
    // Wall 1: the pencil and the flour.
    checkpoint("start");
    co_await leaveHall();
    co_await shot("wall1");
    co_await enter("t_r19");
    co_await inRoom("area2");
    co_await pick("pencil", "pencil");
    co_await down();
    co_await enter("t_r110");
    co_await inRoom("area2");
    co_await pick("mianfen", "mianfen");
    co_await down();
    checkpoint("pencil-and-flour");

    // The kitchen: the pantry's lock, the milk for the cat in the pipe, the star key, the
    // ketchup, the oil, and the blackboard.
    co_await turn("a_right");
    co_await shot("kitchen");
    co_await enter("t_r21");
    co_await shot("pantry-closed");
    co_await inRoom("area1");
    co_await shot("pantry-lock");
    co_await textLock("r21_p", level_.r21_pwd, "r21_op", "the pantry opens with the code of level.json");
    co_await inRoom("area1");
    co_await shot("pantry-open");
    co_await pick("milk", "milk");
    co_await down();
    co_await enter("t_r23");
    co_await shot("pipe-cat");
    co_await use("milk", "area1");
    co_await wait(40);
    co_await shot("pipe-empty");
    co_await down();
    co_await enter("t_r24");
    co_await shot("star-key");
    co_await pick("tong/keystar", "keystar");
    co_await down();
    co_await enter("t_r26");
    co_await enter("t_r26_3");
    co_await use("keystar", "area1");
    co_await wait(10);
    co_await shot("cabinet-open");
    co_await pick("tomato", "tomato");
    co_await down();
    co_await enter("t_r26_2");
    co_await inRoom("area1");
    co_await shot("oil-lock");
    co_await textLock("r262_p", level_.r262_pwd, "r262_op", "the oil compartment opens with the code of level.json");
    co_await pick("oilyou", "oilyou");
    co_await down();
    co_await down();
    co_await enter("t_r22");
    co_await shot("blackboard");
    co_await use("pencil", "blackboard/area0");
    co_await shot("blackboard-clue");
    co_await arrowsOnTheBoard(level_.board);
    expectFlag("r22_bordok", "the blackboard's sequence of level.json leads on");
    co_await shot("fish-lock");
    co_await down();
    checkpoint("kitchen-board");

    // Wall 3: chicken, honey, doughnut, gold coins, the door for the birds.
    co_await turn("a_right");
    co_await shot("wall3");
    co_await enter("t_r36");
    co_await enter("t_r36_7");
    co_await shot("chicken-lock");
    co_await textLock("r367_p", level_.r367_pwd, "r367_op", "the cool box opens with the code of level.json");
    co_await pick("meathe", "meathe");
    co_await down();
    co_await enter("t_r36_2");
    co_await shot("honey-lock");
    co_await pictureLock("j", level_.r362_pwd, "r362_op", "the honey's lock opens with the pictures of level.json");
    co_await pick("", "fengmi");  // the lock hands the jar over as it opens
    co_await down();
    co_await down();
    co_await enter("t_r35");
    co_await pick("cookie", "cookie");
    co_await down();
    co_await enter("t_r34");
    co_await enter("t_r341");
    co_await pick("coinsgold", "coinsgold");
    co_await down();
    co_await down();
    co_await enter("t_r32");
    co_await inRoom("area1");
    co_await wait(10);
    expectFlag("r32_door", "the door on wall 3 opens");
    co_await shot("wall3-door-open");
    co_await down();
    checkpoint("wall3-cage-open");

    // Wall 4: the kitty's code, the screw.
    co_await turn("a_right");
    co_await shot("wall4");
    co_await enter("t_r41");
    co_await use("cookie", "area1");
    co_await wait(10);
    co_await shot("kitty-code");
    const std::string code = state()["texts"].value("pwdtt", "");
    expect(code.size() == 4, "the kitty's board shows four digits, shows \"" + code + "\"");
    co_await down();
    co_await enter("t_r43");
    co_await pick("luosi", "luosi");
    co_await down();
    checkpoint("kitty-fed-screw-taken");

    // Wall 3 again: the drawer with the screw as its handle.
    co_await turn("a_left");
    co_await enter("t_r36");
    co_await enter("t_r36_11");
    co_await use("luosi", "area1");
    co_await inRoom("area1");
    co_await wait(6);
    co_await pick("yimian", "yimian");
    co_await down();
    co_await down();

    // The kitchen: three dishes, the fish and the knife, the sashimi for the cat on the chest.
    co_await turn("a_left");
    co_await enter("t_r21");
    co_await inRoom("area1");
    co_await cook(kFriedChicken, "dish-zaji");
    co_await cook(kDorayaki, "dish-tonluo");
    co_await cook(kSpaghetti, "dish-yimian2");
    co_await down();
    checkpoint("three-dishes");
    co_await enter("t_r22");
    co_await inRoom("blackboard/area1");
    co_await wait(4);
    if (code.size() == 4) {
        rooms::LevelData::Code digits{};
        for (size_t k = 0; k < 4; ++k) digits[k] = code[k] - '0';
        co_await textDials("pwd", "c_p", digits, 0);
    }
    expectFlag("r22_op", "the fish compartment opens with the kitty's digits");
    co_await shot("fish");
    co_await pick("fish", "fish");
    co_await down();
    co_await enter("t_r26");
    co_await enter("t_r26_1");
    co_await inRoom("area1");
    co_await shot("knife-lock");
    co_await pictureLock("p", level_.r26pwd, "r261_op", "the knife compartment opens with the pictures of level.json");
    co_await wait(8);  // the solved lock slides the drawer out by itself
    co_await pick("caidao", "caidao");
    co_await down();
    co_await down();
    co_await enter("t_r21");
    co_await inRoom("area1");
    co_await cook(kSashimi);
    co_await down();
    co_await enter("t_r25");
    co_await shot("tuxedo-cat");
    co_await use("sengfish", "area1");
    co_await wait(10);
    co_await inRoom("area2");
    co_await wait(10);
    co_await shot("hammer");
    co_await pick("chuizi", "chuizi");
    co_await down();
    checkpoint("hammer");

    // Wall 1: the dorayaki and the spaghetti cats; the arrows.
    co_await turn("a_left");
    co_await enter("t_r13");
    co_await use("tonluo", "area1");
    co_await wait(10);
    co_await shot("dorayaki-cat-fed");
    co_await down();
    co_await enter("t_r14");
    co_await use("yimian2", "area1");
    co_await wait(10);
    co_await shot("spaghetti-cat-fed");
    co_await pick("arrow", "arrow");
    co_await down();

    // Wall 4: the arrows for the hunter; wall 3: the shot, the pumpkin, the money cat.
    co_await turn("a_left");
    co_await enter("t_r42");
    co_await use("arrow", "area1");
    co_await wait(10);
    co_await down();
    co_await turn("a_left");
    co_await wait(100);
    expectFlag("r3_catsj", "the hunter shoots the bird once it has its arrows and the door is open");
    co_await shot("bird-shot");
    co_await pick("r3mv/bird", "bird");
    co_await enter("t_r37");
    co_await use("chuizi", "area1");
    co_await wait(10);
    co_await pick("yuanbao", "yuanbao");
    co_await down();
    // The gold ingot joined to the coins in the viewer.
    co_await select("coinsgold");
    co_await tap("zoomin");
    co_await select("yuanbao");
    co_await join("vm_coingold/area1", "coinok");
    co_await shot("gold-joined");
    co_await tap("closebtn");
    checkpoint("gold-joined");
    co_await enter("t_r33");
    co_await use("coinok", "area1");
    co_await wait(10);
    co_await down();

    // The roasted bird for the hunter.
    co_await turn("a_left");
    co_await enter("t_r21");
    co_await inRoom("area1");
    co_await cook(kRoastBird);
    co_await down();
    co_await turn("a_right");
    co_await turn("a_right");
    co_await enter("t_r42");
    co_await use("birdok", "cat");
    co_await down();
    co_await enter("t_r_main");
    co_await shot("hall-full");
    checkpoint("hall-full");
    co_await toTheDoor();
}

}  // namespace app
