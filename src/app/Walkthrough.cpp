#include "app/Walkthrough.h"

#include <filesystem>
#include <sstream>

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
    static const Band bands[] = {{10, 0, 1000}, {600, 10000, -10}, {INT64_MAX, 10000, -60}};
    for (auto& b : bands)
        if (seconds <= b.upTo) return b.base + b.perSecond * seconds;
    return 0;
}

std::string viewOf(const std::string& room) {
    if (room == "r_main") return "r0";
    std::string v;
    for (char c : room)
        if (c != '_') v += c;
    return v;
}

}  // namespace

Walkthrough::Walkthrough(Headless& h, const std::string& assetsFolder, std::string shotsDir)
    : h_(h), shotsDir_(std::move(shotsDir)) {
    std::vector<std::string> problems;
    level_ = rooms::LevelData::load(assetsFolder + "/level.json", problems);
    for (auto& p : problems) failures.push_back("level.json: " + p);
}

// --- Moves -------------------------------------------------------------------------------

void Walkthrough::cmd(const std::string& line) {
    std::ostringstream out, err;
    h_.command(line, out, err);
    if (played) played(line);
    if (!err.str().empty()) failures.push_back("in " + room() + ", '" + line + "': " + err.str());
}

void Walkthrough::tap(const std::string& pathOrName) {
    cmd("tap " + pathOrName);
    wait(1);
}

void Walkthrough::inRoom(const std::string& path) { tap("mg/" + viewOf(room()) + "/" + path); }

void Walkthrough::wait(int ticks) {
    h_.waitTicks(ticks);
    if (played) played("wait " + std::to_string(ticks));
}

void Walkthrough::waitMs(uint64_t ms) {
    h_.waitMs(ms);
    if (played) played("waitms " + std::to_string(ms));
}

void Walkthrough::enter(const std::string& hotspot) {
    const std::string to = hotspot.substr(2);
    tap("mg/" + viewOf(room()) + "/" + hotspot);
    wait(scene::Scene::kFadeTicks + 2);
    expectRoom(to);
}

void Walkthrough::down() {
    tap("mg/a_down");
    wait(scene::Scene::kFadeTicks + 2);
}

void Walkthrough::turn(const std::string& arrow) {
    tap("mg/" + arrow);
    wait(scene::Scene::kFadeTicks + 2);
}

void Walkthrough::pick(const std::string& path, const std::string& id) {
    // The score the player should see: the award for the whole seconds since the last pickup.
    const uint64_t now = h_.clock.nowMs();
    expectedScore_ += award(static_cast<int64_t>((now - lastPickupMs_) / 1000));
    lastPickupMs_ = now;
    inRoom(path);
    ++pickups;
    auto s = state();
    expect(s["items"][id]["finds"] == 1, id + " picked up in " + room());
    expect(s["scr"].get<int64_t>() == expectedScore_,
           "the score after picking up " + id + " is " + s["scr"].dump() + ", the awards add up to " +
               std::to_string(expectedScore_));
    // The flight into the bar.
    waitMs(1500);
}

void Walkthrough::select(const std::string& id) {
    // Scroll the bar with its own buttons until the item's slot is in view.
    for (int guard = 0; guard < 24; ++guard) {
        auto s = state();
        const int k = s["items"][id]["itembar_i"].get<int>();
        const auto layout = inventory::Layout::fromText(s["cur_os"].get<std::string>());
        const auto& bar = inventory::BarGeometry::of(layout.value_or(inventory::Layout{}));
        const int move = bar.moveToShow(k, s[bar.alongX ? "itemsbar_x" : "itemsbar_y"].get<int>());
        if (move == 0) break;
        tap(move > 0 ? (bar.alongX ? "itemsbar_left" : "itemsbar_up") : (bar.alongX ? "itemsbar_right" : "itemsbar_down"));
        waitMs(500);
    }
    if (state()["items"][id]["curState"] != 1) tap("itemsbar/" + id);
    expect(state()["items"][id]["curState"] == 1, id + " selected in the bar");
}

void Walkthrough::use(const std::string& id, const std::string& path) {
    select(id);
    inRoom(path);
    expect(state()["items"][id]["puton"] == true, id + " spent on " + path + " in " + room());
    // The bar closes up behind the spent item; a player taps the next one once it stands still.
    waitMs(200);
}

void Walkthrough::textDials(const std::string& panel, const std::string& field, const rooms::LevelData::Code& code,
                            int lowest) {
    // Each dial steps on by one from where it stands, round from 9 to the lowest value.
    const int values = 10 - lowest;
    for (int k = 1; k <= 4; ++k) {
        const int stands = state()[field + std::to_string(k)].get<int>();
        const int taps = ((code[static_cast<size_t>(k - 1)] - stands) % values + values) % values;
        for (int t = 0; t < taps; ++t) inRoom(panel + "/p" + std::to_string(k));
    }
    // The lock tests itself twice a second.
    waitMs(600);
}

void Walkthrough::pictureDials(const std::string& panel, const std::string& dial, const rooms::LevelData::Code& code) {
    // Every visit starts with the dials on their first picture.
    for (int k = 1; k <= 4; ++k)
        for (int t = 1; t < code[static_cast<size_t>(k - 1)]; ++t) inRoom(panel + "/" + dial + std::to_string(k));
}

void Walkthrough::textLock(const std::string& field, const rooms::LevelData::Code& code, const std::string& flag,
                           const std::string& what) {
    textDials("pwd", field, code, 1);
    expect(state()[flag] == true, what);
}

void Walkthrough::pictureLock(const std::string& dial, const rooms::LevelData::Code& code, const std::string& flag,
                              const std::string& what) {
    pictureDials("pwd", dial, code);
    expect(state()[flag] == true, what);
}

void Walkthrough::checkpoint(const std::string& where) {
    if (atCheckpoint) atCheckpoint(where);
}

void Walkthrough::shot(const std::string& name) {
    if (shotsDir_.empty()) return;
    ++shots;
    const std::string number = (shots < 10 ? "0" : "") + std::to_string(shots);
    cmd("shot " + (std::filesystem::path(shotsDir_) / (number + "-" + name + ".png")).string());
}

// --- Checks ------------------------------------------------------------------------------

nlohmann::json Walkthrough::state() { return h_.dump(); }

std::string Walkthrough::room() {
    auto s = h_.dump();
    return s.contains("scene") ? s["scene"]["curRoom"].get<std::string>() : "";
}

void Walkthrough::expect(bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
}

void Walkthrough::expectRoom(const std::string& r) { expect(room() == r, "expected to be in " + r + ", am in " + room()); }

// --- The roads -----------------------------------------------------------------------------

void Walkthrough::fromTitle() {
    wait(20);
    shot("title");
    tap("startbtn");
    wait(scene::Scene::kFadeTicks + 2);
    expect(state()["frame"] == shell::MainGame::kLevel, "the level starts from the title");
    expectRoom("r_main");
    shot("hall-empty");
}

void Walkthrough::toTheDoor() {
    // The key lies in the hall's food corner once the cat on the fan has eaten.
    if (room() != "r_main") {
        while (!state()["scene"]["roomStack"].empty()) down();
        if (room() != "r1" && room() != "r4") turn("a_right");
        while (room() != "r1" && room() != "r4") turn("a_right");
        enter("t_r_main");
    }
    enter("t_r0_1");
    shot("fan-cat-hungry");
    use("zaji", "area1");
    wait(40);
    expect(state()["doorkey_down"] == true, "the golden key drops once the cat on the fan has eaten");
    shot("fan-cat-fed");
    down();
    enter("t_r0_2");
    enter("t_r0pan");
    shot("key-on-the-floor");
    pick("endkeycat", "endkeycat");
    checkpoint("golden-key");
    down();
    down();
    tap("mg/r0/back_r1");
    wait(scene::Scene::kFadeTicks + 2);
    expectRoom("r1");
    enter("t_r16");
    use("endkeycat", "area1");
    wait(scene::Scene::kFadeTicks + 4);
    expectRoom("r1");
    shot("door-open");
    const int64_t score = state()["scr"].get<int64_t>();
    const uint64_t used = (h_.clock.nowMs() - state()["startTime"].get<uint64_t>()) / 1000;
    inRoom("doorop");
    auto s = state();
    expect(s["save"]["level_ok"] == 1, "the door marks the level done in the save record");
    expect(s["save"]["lv_scores"][1] == score, "the door writes the score into the save record");
    expect(s["save"]["lv_usedtimes"][1] == used, "the door writes the whole seconds used into the save record");
    wait(20);
    shot("ending");
    wait(40);
    expect(state()["frame"] == shell::MainGame::kResults, "the ending runs on into the results");
    shot("results");
}

bool Walkthrough::playExitRoad() {
    fromTitle();
    tap("mg/r0/back_r1");
    wait(scene::Scene::kFadeTicks + 2);
    turn("a_right");  // the kitchen
    enter("t_r21");
    inRoom("area1");
    textLock("r21_p", level_.r21_pwd, "r21_op", "the pantry opens with the code of level.json");
    inRoom("area1");
    down();
    enter("t_r26");
    enter("t_r26_2");
    inRoom("area1");
    textLock("r262_p", level_.r262_pwd, "r262_op", "the oil compartment opens with the code of level.json");
    pick("oilyou", "oilyou");
    down();
    down();
    turn("a_right");  // wall 3
    enter("t_r36");
    enter("t_r36_7");
    textLock("r367_p", level_.r367_pwd, "r367_op", "the cool box opens with the code of level.json");
    pick("meathe", "meathe");
    down();
    down();
    turn("a_left");  // the kitchen again
    enter("t_r21");
    inRoom("area1");
    use("oilyou", "areapan");
    use("meathe", "areapan");
    wait(80);
    expect(state()["zaji_ok"] == true, "chicken and oil cook fried chicken");
    pick("zaji", "zaji");
    down();
    turn("a_left");
    enter("t_r_main");
    toTheDoor();
    return failures.empty();
}

bool Walkthrough::playEveryCat() {
    fromTitle();
    // Wall 1: the pencil and the flour.
    checkpoint("start");
    tap("mg/r0/back_r1");
    wait(scene::Scene::kFadeTicks + 2);
    shot("wall1");
    enter("t_r19");
    inRoom("area2");
    pick("pencil", "pencil");
    down();
    enter("t_r110");
    inRoom("area2");
    pick("mianfen", "mianfen");
    down();
    checkpoint("pencil-and-flour");

    // The kitchen: the pantry's lock, the milk for the cat in the pipe, the star key, the
    // ketchup, the oil, and the blackboard.
    turn("a_right");
    shot("kitchen");
    enter("t_r21");
    shot("pantry-closed");
    inRoom("area1");
    shot("pantry-lock");
    textLock("r21_p", level_.r21_pwd, "r21_op", "the pantry opens with the code of level.json");
    inRoom("area1");
    shot("pantry-open");
    pick("milk", "milk");
    down();
    enter("t_r23");
    shot("pipe-cat");
    use("milk", "area1");
    wait(40);
    shot("pipe-empty");
    down();
    enter("t_r24");
    shot("star-key");
    pick("tong/keystar", "keystar");
    down();
    enter("t_r26");
    enter("t_r26_3");
    use("keystar", "area1");
    wait(10);
    shot("cabinet-open");
    pick("tomato", "tomato");
    down();
    enter("t_r26_2");
    inRoom("area1");
    shot("oil-lock");
    textLock("r262_p", level_.r262_pwd, "r262_op", "the oil compartment opens with the code of level.json");
    pick("oilyou", "oilyou");
    down();
    down();
    enter("t_r22");
    shot("blackboard");
    use("pencil", "blackboard/area0");
    shot("blackboard-clue");
    const std::string areas = "lrup";
    for (char letter : level_.board) {
        inRoom("blackboard/area" + std::to_string(areas.find(letter) + 1));
        wait(22);
    }
    expect(state()["r22_bordok"] == true, "the blackboard's sequence of level.json leads on");
    shot("fish-lock");
    down();
    checkpoint("kitchen-board");

    // Wall 3: chicken, honey, doughnut, gold coins, the door for the birds.
    turn("a_right");
    shot("wall3");
    enter("t_r36");
    enter("t_r36_7");
    shot("chicken-lock");
    textLock("r367_p", level_.r367_pwd, "r367_op", "the cool box opens with the code of level.json");
    pick("meathe", "meathe");
    down();
    enter("t_r36_2");
    shot("honey-lock");
    pictureLock("j", level_.r362_pwd, "r362_op", "the honey's lock opens with the pictures of level.json");
    pick("fengmi", "fengmi");
    down();
    down();
    enter("t_r35");
    pick("cookie", "cookie");
    down();
    enter("t_r34");
    enter("t_r341");
    pick("coinsgold", "coinsgold");
    down();
    down();
    enter("t_r32");
    inRoom("area1");
    wait(10);
    expect(state()["r32_door"] == true, "the door on wall 3 opens");
    shot("wall3-door-open");
    down();
    checkpoint("wall3-cage-open");

    // Wall 4: the kitty's code, the screw.
    turn("a_right");
    shot("wall4");
    enter("t_r41");
    use("cookie", "area1");
    wait(10);
    shot("kitty-code");
    const std::string code = state()["texts"].value("pwdtt", "");
    expect(code.size() == 4, "the kitty's board shows four digits, shows \"" + code + "\"");
    down();
    enter("t_r43");
    pick("luosi", "luosi");
    down();
    checkpoint("kitty-fed-screw-taken");

    // Wall 3 again: the drawer with the screw as its handle.
    turn("a_left");
    enter("t_r36");
    enter("t_r36_11");
    use("luosi", "area1");
    inRoom("area1");
    wait(6);
    pick("yimian", "yimian");
    down();
    down();

    // The kitchen: three dishes, the fish and the knife, the sashimi for the cat on the chest.
    turn("a_left");
    enter("t_r21");
    inRoom("area1");
    const std::pair<const char*, const char*> dishes[][2] = {
        {{"oilyou", "meathe"}, {"zaji", "zaji_ok"}},
        {{"mianfen", "fengmi"}, {"tonluo", "tonluo_ok"}},
        {{"yimian", "tomato"}, {"yimian2", "yimian_ok"}},
    };
    for (auto& d : dishes) {
        use(d[0].first, "areapan");
        use(d[0].second, "areapan");
        wait(80);
        expect(state()[d[1].second] == true, std::string(d[1].first) + " cooked");
        shot(std::string("dish-") + d[1].first);
        pick(d[1].first, d[1].first);
    }
    down();
    checkpoint("three-dishes");
    enter("t_r22");
    inRoom("blackboard/area1");
    wait(4);
    if (code.size() == 4) {
        rooms::LevelData::Code digits{};
        for (size_t k = 0; k < 4; ++k) digits[k] = code[k] - '0';
        textDials("pwd", "c_p", digits, 0);
    }
    expect(state()["r22_op"] == true, "the fish compartment opens with the kitty's digits");
    shot("fish");
    pick("fish", "fish");
    down();
    enter("t_r26");
    enter("t_r26_1");
    inRoom("area1");
    shot("knife-lock");
    pictureLock("p", level_.r26pwd, "r261_op", "the knife compartment opens with the pictures of level.json");
    inRoom("area1");
    wait(8);
    pick("caidao", "caidao");
    down();
    down();
    enter("t_r21");
    inRoom("area1");
    use("fish", "areapan");
    use("caidao", "areapan");
    wait(80);
    expect(state()["sengfish_ok"] == true, "fish and knife make sashimi");
    pick("sengfish", "sengfish");
    down();
    enter("t_r25");
    shot("tuxedo-cat");
    use("sengfish", "area1");
    wait(10);
    inRoom("area2");
    wait(10);
    shot("hammer");
    pick("chuizi", "chuizi");
    down();
    checkpoint("hammer");

    // Wall 1: the dorayaki and the spaghetti cats; the arrows.
    turn("a_left");
    enter("t_r13");
    use("tonluo", "area1");
    wait(10);
    shot("dorayaki-cat-fed");
    down();
    enter("t_r14");
    use("yimian2", "area1");
    wait(10);
    shot("spaghetti-cat-fed");
    pick("arrow", "arrow");
    down();

    // Wall 4: the arrows for the hunter; wall 3: the shot, the pumpkin, the money cat.
    turn("a_left");
    enter("t_r42");
    use("arrow", "area1");
    wait(10);
    down();
    turn("a_left");
    wait(100);
    expect(state()["r3_catsj"] == true, "the hunter shoots the bird once it has its arrows and the door is open");
    shot("bird-shot");
    pick("r3mv/bird", "bird");
    enter("t_r37");
    use("chuizi", "area1");
    wait(10);
    pick("yuanbao", "yuanbao");
    down();
    select("coinsgold");
    tap("zoomin");
    select("yuanbao");
    {
        const uint64_t now = h_.clock.nowMs();
        expectedScore_ += award(static_cast<int64_t>((now - lastPickupMs_) / 1000));
        lastPickupMs_ = now;
        tap("viewmc/itemsmc/vm_coingold/area1");
        ++pickups;
        expect(state()["items"]["coinok"]["finds"] == 1, "the ingot and the coins join in the viewer");
        expect(state()["scr"].get<int64_t>() == expectedScore_, "the score after the joined gold");
        waitMs(1500);
        shot("gold-joined");
        tap("closebtn");
    }
    checkpoint("gold-joined");
    enter("t_r33");
    use("coinok", "area1");
    wait(10);
    down();

    // The roasted bird for the hunter.
    turn("a_left");
    enter("t_r21");
    inRoom("area1");
    use("bird", "areapan");
    wait(80);
    expect(state()["bird_ok"] == true, "the bird roasts alone");
    pick("birdok", "birdok");
    down();
    turn("a_right");
    turn("a_right");
    enter("t_r42");
    use("birdok", "cat");
    down();
    enter("t_r_main");
    shot("hall-full");
    checkpoint("hall-full");
    toTheDoor();
    return failures.empty();
}

}  // namespace app
