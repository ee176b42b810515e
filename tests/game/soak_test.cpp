// Random play on the real artwork, seeded, with the house's invariants checked after every event:
// taps on what the current screen offers (the room's objects, the bar's items, the buttons) mixed
// with taps anywhere, double taps, swipes, the back and menu keys, the app sent away and back,
// and the window resized between phone, tablet and odd shapes. Guided runs through the whole
// house (pickups, uses, every lock, the pan, the ending, the results) are followed by more random
// play from where they end. CATHALL_SOAK_EVENTS asks for a longer run, CATHALL_SOAK_SEED for
// another one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>

#include "RunState.h"
#include "app/Headless.h"
#include "app/Walkthrough.h"
#include "inventory/ItemsBar.h"
#include "platform/TempFolder.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"
#include "text/Langs.h"

namespace {

using shell::MainGame;

long envNumber(const char* name, long otherwise) {
    const char* v = std::getenv(name);
    if (!v || !*v) return otherwise;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : otherwise;
}

struct Soak : ::testing::Test {
    app::Options options;
    std::unique_ptr<app::Headless> h;
    std::mt19937 pick{static_cast<uint32_t>(envNumber("CATHALL_SOAK_SEED", 20261224))};
    std::vector<std::string> recent;  // the last events, for the report of a broken invariant
    // What the random play has reached, over all rounds.
    int pickups = 0, uses = 0, locks = 0, levels = 0, endings = 0, results = 0, continues = 0;
    // One save folder for the whole soak, kept across the games started in it.
    testing_support::TempFolder save;

    void SetUp() override {
        text::Langs::init_texts();
        options.headless = true;
        options.assets = CATHALL_ASSET_DIR;
        options.lang = "en-US";
        options.saveDir = save.path;
    }
    void start(int w, int hgt) {
        options.width = w;
        options.height = hgt;
        options.seed = pick();
        h = std::make_unique<app::Headless>(options);
        ASSERT_TRUE(h->start());
    }
    MainGame& game() { return *dynamic_cast<MainGame*>(h->program->root.get()); }
    int random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(pick); }

    // A command as a script line; its own errors (a name not shown just now) are part of play.
    void send(const std::string& line) {
        if (std::getenv("CATHALL_SOAK_TRACE"))
            std::cerr << game().currentFrame() << " " << (game().mg() ? game().mg()->curRoom : "-") << " " << line << "\n";
        recent.push_back(line);
        if (recent.size() > 40) recent.erase(recent.begin());
        std::ostringstream out, err;
        h->command(line, out, err);
    }

    // Everything shown that answers a tap, with the stage point of its middle; with
    // `roomAndBar`, only what lies in the room shown and in the bar.
    std::vector<rt::Point> tappables(bool roomAndBar = false) {
        std::vector<rt::Point> found;
        if (roomAndBar) {
            auto& g = game();
            auto* scene = g.mg();
            rt::DisplayObject* room = scene && g.currentFrame() == MainGame::kLevel ? scene->child(scene->curRoom) : nullptr;
            std::vector<rt::Point> inRoom;
            for (rt::DisplayObject* part : {room, static_cast<rt::DisplayObject*>(g.itemsbar)}) {
                if (!part) continue;
                for (rt::Point p : tappablesIn(*part)) inRoom.push_back(p);
            }
            return inRoom;
        }
        return tappablesIn(h->gameRoot());
    }
    // With `named`, also what a room answers by name through one listener of its own: its
    // hotspots (t_), tap areas (area1), arrows, shake areas and the pictures of items.
    static bool answersByName(const std::string& n) {
        if (n.rfind("t_", 0) == 0 || n.rfind("a_", 0) == 0 || n.rfind("area", 0) == 0 || n.rfind("shake_", 0) == 0 ||
            n.rfind("back_", 0) == 0)
            return true;
        for (const char* id : inventory::ItemsBar::ids)
            if (n == id) return true;
        return false;
    }
    // With `anyNamed`, every named object inside `top`: the dials of a lock panel, which the
    // panel answers by their names.
    std::vector<rt::Point> tappablesIn(rt::DisplayObject& top, bool named = false, bool anyNamed = false) {
        std::vector<rt::Point> found;
        auto& st = h->program->stage;
        std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
            if (!o.visible) return;
            // A player at a lock turns its dials, and seldom closes it before trying.
            if (anyNamed && o.name.find("close") != std::string::npos) return;
            const bool listens = o.hasListeners(rt::EventType::Tap) || o.hasListeners(rt::EventType::DoubleTap);
            // Named, the scene and the room itself are left out: their listeners answer the
            // things inside them, and a tap on their middle mostly meets the wall.
            const bool byName = &o != &top && !o.name.empty() && (anyNamed || answersByName(o.name));
            if (named || anyNamed ? o.buttonMode || byName : o.buttonMode || listens) {
                rt::Rect b = o.bounds();
                rt::Point c = o.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
                if (c.x >= 0 && c.y >= 0 && c.x < st.surfaceWidth && c.y < st.surfaceHeight) found.push_back(c);
            }
            for (auto& child : o.children()) walk(*child);
        };
        walk(top);
        return found;
    }

    // The lock panel shown in the room, if any, and the item selected in the bar, if any.
    rt::DisplayObject* lockPanel() {
        auto& g = game();
        auto* scene = g.mg();
        if (!scene || g.currentFrame() != MainGame::kLevel) return nullptr;
        auto* room = scene->child(scene->curRoom);
        auto* pwd = room ? room->child("pwd") : nullptr;
        return pwd && pwd->visible ? pwd : nullptr;
    }
    bool somethingSelected() {
        if (!game().itemsbar) return false;
        for (const char* id : inventory::ItemsBar::ids)
            if (auto* it = game().itemsbar->item(id); it && it->record->curState == 1) return true;
        return false;
    }

    // What a player taps most: at a lock, its dials, again and again, with pauses for the lock
    // to look; with an item in hand, the things of the room it might go on; with none, an
    // item of the bar to try. Otherwise the house's own mix below.
    bool playerLikeEvent() {
        auto at = [](rt::Point p) { return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)); };
        auto tapOneOf = [&](const std::vector<rt::Point>& targets) {
            if (targets.empty()) return false;
            send("tapxy " + at(targets[static_cast<size_t>(random(static_cast<int>(targets.size())))]));
            // A player looks before the next tap; a room's fade holds taps for its 8 ticks.
            send("wait " + std::to_string(3 + random(10)));
            return true;
        };
        if (auto* pwd = lockPanel(); pwd && random(100) < 97) {
            if (!tapOneOf(tappablesIn(*pwd, false, true))) return false;
            if (random(3) == 0) send("waitms 600");  // the lock checks its dials twice a second
            return true;
        }
        auto& g = game();
        auto* scene = g.mg();
        if (!scene || g.currentFrame() != MainGame::kLevel || random(100) >= 70) return false;
        auto* room = scene->child(scene->curRoom);
        if (somethingSelected() && random(100) < 80) return room && tapOneOf(tappablesIn(*room, true));
        // An item held in the bar, where it shows.
        std::vector<rt::Point> held;
        if (g.itemsbar)
            for (const char* id : inventory::ItemsBar::ids)
                if (auto* it = g.itemsbar->item(id); it && it->record->itembar_i > 0 && it->visible)
                    for (rt::Point p : tappablesIn(*it)) held.push_back(p);
        if (!held.empty() && random(100) < 25) return tapOneOf(held);
        // Looking round the house: the room's hotspots and pictures, and the arrows.
        return tapOneOf(tappablesIn(*scene, true));
    }

    // A tap, then the window changing size on the ticks right after it, as a phone turned
    // while its game answers.
    void resizeBurst() {
        const char* sizes[] = {"1136 640", "1024 768", "640 1136", "2048 1536", "1280 720"};
        auto targets = tappables(true);
        if (!targets.empty()) {
            const auto p = targets[static_cast<size_t>(random(static_cast<int>(targets.size())))];
            send("tapxy " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
        }
        for (int k = 0, n = 2 + random(4); k < n; ++k) {
            send(std::string("resize ") + sizes[random(5)]);
            send("wait 1");
        }
    }

    void randomEvent() {
        if (playerLikeEvent()) return;
        auto& st = h->program->stage;
        const int roll = random(100);
        auto at = [](rt::Point p) { return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)); };
        if (roll == 99) return resizeBurst();
        if (roll < 60) {
            auto targets = tappables(roll % 4 != 0);
            if (targets.empty()) targets = tappables();
            if (targets.empty()) return send("wait 1");
            const std::string where = at(targets[static_cast<size_t>(random(static_cast<int>(targets.size())))]);
            send("tapxy " + where);
            if (roll < 6) {
                send("waitms 100");
                send("tapxy " + where);
            }
        } else if (roll < 68) {
            send("tapxy " + std::to_string(random(st.surfaceWidth)) + " " + std::to_string(random(st.surfaceHeight)));
        } else if (roll < 74) {
            const char* dirs[] = {"1 0", "-1 0", "0 1", "0 -1"};
            send(std::string("swipe itemsbar ") + dirs[random(4)]);
        } else if (roll < 76) {
            // Back and menu leave the level: seldom, or random play would never get far into it.
            if (random(8) == 0) send(random(4) ? "key menu" : "key back");
            else send("wait 1");
        } else if (roll < 78) {
            send("deactivate");
            if (random(2)) send("wait " + std::to_string(random(10)));
            send("activate");
        } else if (roll < 80) {
            const char* sizes[] = {"1136 640", "1024 768", "800 600", "1280 720", "960 640", "900 900", "2048 1536", "640 1136"};
            send(std::string("resize ") + sizes[random(8)]);
        } else if (roll < 95) {
            send("wait " + std::to_string(1 + random(20)));
        } else {
            send("waitms " + std::to_string(100 + random(1500)));
        }
    }

    std::string trail() const {
        std::string s;
        for (auto& l : recent) s += "  " + l + "\n";
        return s;
    }

    // The invariants; false (after a failure naming the recent events) when one is broken.
    bool holds(bool idle) {
        auto& g = game();
        const int f = g.currentFrame();
        const bool screen = f == MainGame::kLoading || f == MainGame::kTitle || f == MainGame::kLevel ||
                            (f >= MainGame::kEndingFirst && f <= MainGame::kEndingLast) || f == MainGame::kResults;
        if (!screen) {
            ADD_FAILURE() << "frame " << f << " is no screen, after:\n" << trail();
            return false;
        }
        if (f == MainGame::kLevel && g.itemsbar) {
            bool run = true;
            for (int i = 0; i < MainGame::kSlots; ++i) {
                const auto slot = static_cast<size_t>(i);
                const bool held = g.run.inventory.myArray[slot] == 1;
                if (held && !run) {
                    ADD_FAILURE() << "slot " << i + 1 << " is held after a free one, after:\n" << trail();
                    return false;
                }
                run = run && held;
                if (held != !g.run.inventory.items_curget[slot].empty()) {
                    ADD_FAILURE() << "slot " << i + 1 << ": myArray and items_curget disagree, after:\n" << trail();
                    return false;
                }
                if (!held) continue;
                inventory::ItemMc* it = g.itemsbar->item(g.run.inventory.items_curget[slot]);
                if (!it || it->record->itembar_i != i + 1) {
                    ADD_FAILURE() << "slot " << i + 1 << " holds " << g.run.inventory.items_curget[slot] << ", whose itembar_i is "
                                  << (it ? it->record->itembar_i : -1) << ", after:\n" << trail();
                    return false;
                }
            }
        }
        if (idle && f == MainGame::kLevel) {
            // Long after the last event nothing may still hold taps.
            if (!h->program->stage.tapChildren || !g.tapChildren || g.pickup.flying) {
                ADD_FAILURE() << "taps still held " << (g.pickup.flying ? "by a flight" : "") << " long after the last event:\n"
                              << trail();
                return false;
            }
            if (g.itemsbar) {
                const bool tablet = g.cur_os.tablet();
                if ((tablet && g.itemsbar->x != g.run.inventory.itemsbar_x) || (!tablet && g.itemsbar->y != g.run.inventory.itemsbar_y)) {
                    ADD_FAILURE() << "the bar is drawn off its offset once still, after:\n" << trail();
                    return false;
                }
            }
        }
        return true;
    }

    // The player leaves the level and comes back through the title's continue button; false
    // (after a failure naming what differs) when the run continued is not the one left.
    bool leaveAndContinue() {
        if (game().currentFrame() != MainGame::kLevel) return true;
        // What the run holds once what is moving has stopped: a flight, a fade, a lock's check.
        send("waitms 3000");
        const auto before = h->dump();
        const int how = random(4);
        if (how == 0) send("key back");
        else if (how == 1) send("key menu");
        else if (how == 2) {
            send(game().cur_os.tablet() ? "tap menubtn2" : "tap menubtn");
            send("wait 2");
            // Something may lie over the menu's button (the item viewer, a lock's panel), as it
            // would under a player's finger: then the player leaves by the back key.
            if (game().menuShown()) send("tap menumc/backbtn");
            else send("key back");
        } else {
            // Closed and started again on the same folder (and another seed, so that the
            // kitchen's digits must come from the run).
            recent.push_back("(the game closed and started again)");
            h.reset();
            start(options.width, options.height);
            send("wait 20");
        }
        const char* ways[] = {"the back key", "the menu key", "the pause menu", "a restart"};
        const auto title = h->dump();
        if (title["frame"] != MainGame::kTitle || title["run"] != before["run"]) {
            ADD_FAILURE() << "after " << ways[how] << " the title shows frame " << title["frame"] << " and offers to continue: "
                          << title["run"] << ", with a run kept before: " << before["run"] << ", after:\n" << trail();
            return false;
        }
        if (before["run"] != true) return true;  // nothing done yet: random play goes on from the title
        send("tap continuebtn");
        send("wait 12");
        const auto want = gametest::runOf(before), got = gametest::runOf(h->dump());
        if (got != want) {
            ADD_FAILURE() << "continued after " << ways[how] << ", the run differs from the one left:\n"
                          << gametest::runDifference(want, got) << "after:\n" << trail();
            return false;
        }
        ++continues;
        return true;
    }

    int openLocks() {
        const auto& g = game();
        return g.run.r21_op + g.run.r22_op + g.run.r261_op + g.run.r262_op + g.run.r362_op + g.run.r367_op;
    }

    // Random play for `events` events; counts what it reached.
    bool play(long events) {
        int lastFrame = game().currentFrame();
        for (long n = 0; n < events; ++n) {
            const int openBefore = openLocks();
            size_t before = 0, usedBefore = 0;
            auto count = [&](size_t& held, size_t& used) {
                held = used = 0;
                if (!game().itemsbar) return;
                for (const char* id : inventory::ItemsBar::ids) {
                    auto* it = game().itemsbar->item(id);
                    if (it && it->record->itembar_i > 0) ++held;
                    if (it && it->record->puton) ++used;
                }
            };
            count(before, usedBefore);
            randomEvent();
            size_t after = 0, usedAfter = 0;
            count(after, usedAfter);
            if (after > before) pickups += static_cast<int>(after - before);
            if (usedAfter > usedBefore) uses += static_cast<int>(usedAfter - usedBefore);
            if (openLocks() > openBefore) locks += openLocks() - openBefore;
            const int f = game().currentFrame();
            if (f != lastFrame) {
                levels += f == MainGame::kLevel;
                endings += f >= MainGame::kEndingFirst && f <= MainGame::kEndingLast && lastFrame == MainGame::kLevel;
                results += f == MainGame::kResults;
                lastFrame = f;
            }
            if (!holds(false)) return false;
            if (n % 97 == 96) {
                send("waitms 3000");
                if (!holds(true)) return false;
            }
            if (n % 131 == 130 && !leaveAndContinue()) return false;
        }
        return true;
    }
};

TEST_F(Soak, RandomPlayKeepsEveryInvariant) {
    const long events = envNumber("CATHALL_SOAK_EVENTS", 2000);
    // CATHALL_SOAK_GUIDED=0 leaves the guided rounds out: what random play reaches by itself.
    const char* guidedSetting = std::getenv("CATHALL_SOAK_GUIDED");
    const bool guided = !(guidedSetting && std::string(guidedSetting) == "0");
    const std::pair<int, int> sizes[] = {{1136, 640}, {1024, 768}};
    long done = 0;
    int guidedPickups = 0;
    for (int round = 0; done < events; ++round) {
        auto [w, hgt] = sizes[round % 2];
        start(w, hgt);
        if (guided && round % 3 == 1) {
            // The whole house by the book, then random play from the results on.
            app::Walkthrough walk(*h, CATHALL_ASSET_DIR);
            ASSERT_TRUE(round % 2 ? walk.playEveryCat() : walk.playExitRoad()) << ::testing::PrintToString(walk.failures);
            ASSERT_EQ(game().currentFrame(), MainGame::kResults);
            ++results;
            ++endings;
            guidedPickups += walk.pickups;
        }
        // Alone, random play keeps one house longer, so that it can get deep into it.
        const long now = std::min(events - done, guided ? 400L : 5000L);
        ASSERT_TRUE(play(now)) << "round " << round << ", seed " << envNumber("CATHALL_SOAK_SEED", 20261224);
        done += now;
        h.reset();
    }
    // Random play reached the level and picked things up; the guided rounds took the house
    // through its uses, locks and the pan to the ending (the walkthrough checks each step).
    EXPECT_GT(levels, 0);
    EXPECT_GT(continues, 0) << "random play left runs and continued them";
    EXPECT_GT(pickups, 0) << "random play picks things up";
    if (!guided) {
        // By itself, random play gets far enough into the house to use things and open a lock.
        EXPECT_GT(uses, 0) << "random play uses what it picked up";
        EXPECT_GT(locks, 0) << "random play opens a lock";
    } else {
        EXPECT_GT(guidedPickups, 0);
        EXPECT_GT(endings, 0);
        EXPECT_GT(results, 0);
    }
    std::cout << "soak: " << done << " random events, " << levels << " levels, " << pickups << " random pickups and "
              << uses << " uses, " << locks << " locks opened at random, " << continues << " runs continued, " << guidedPickups << " guided pickups, " << endings
              << " endings, " << results << " results\n";
}

}  // namespace
