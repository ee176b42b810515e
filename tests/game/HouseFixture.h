#pragma once
// The game on its real artwork, taken to the level, with the few moves a player makes in the
// house: walk to a room, have an item in the bar, select it, tap something in the room.

#include <string>

#include "GameFixture.h"
#include "inventory/BarGeometry.h"
#include "inventory/ItemsBar.h"
#include "runtime/TextField.h"
#include "text/Langs.h"

namespace gametest {

struct HouseFixture : GameFixture {
    void SetUp() override { startHouse(); }

    void startHouse(int width = 1136, int height = 640) {
        text::Langs::init_texts();
        options.lang = "en-US";
        startGame(width, height, CATHALL_ASSET_DIR);
        run("wait 20\n");
        toLevel();
    }

    void wait(int ticks) { run("wait " + std::to_string(ticks) + "\n"); }
    void waitMs(int ms) { run("waitms " + std::to_string(ms) + "\n"); }

    // Shows a room as if the player had walked there from the hall, with the fade over: the
    // view is made afresh, and the down arrow leads back to the hall.
    void goTo(const std::string& room) {
        auto* s = scene();
        // The room shown now is made afresh only by going somewhere else first.
        if (s->curRoom == room) {
            s->loadRoom(room == "r_main" ? "r1" : "r_main", "in");
            wait(1);
        }
        s->roomStack = {"r_main"};
        s->loadRoom(room, "in");
        s->showArrows(false, true, false);
        wait(scene::Scene::kFadeTicks + 1);
    }
    std::string here() { return scene()->curRoom; }
    rt::Clip* view() { return scene()->child<rt::Clip>(viewName(scene()->curRoom)); }
    template <class T>
    T* view() {
        return dynamic_cast<T*>(view());
    }
    // An object of the room shown now, by a path of instance names inside its view ("area1",
    // "blackboard/area2"); null when it is not there or hidden.
    rt::DisplayObject* in(const std::string& path) {
        auto* v = view();
        if (!v) return nullptr;
        rt::DisplayObject* at = v;
        size_t from = 0;
        while (at && from <= path.size()) {
            size_t slash = path.find('/', from);
            std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            rt::DisplayObject* next = nullptr;
            for (auto it = at->children().rbegin(); it != at->children().rend(); ++it)
                if ((*it)->name == part && (*it)->visible) next = it->get();
            at = next;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at;
    }
    bool shows(const std::string& path) { return in(path) != nullptr; }
    // A real press and release at the centre of that object of the room shown now.
    void tap(const std::string& path) {
        run("tap mg/" + viewName(scene()->curRoom) + "/" + path + "\n");
        wait(1);
    }

    // What the player carries in the run, and an item's record in it.
    inventory::Inventory& carried() { return game().run.inventory; }
    inventory::Item& item(const std::string& id) { return *carried().item(id); }
    // The item's clip in the bar.
    inventory::ItemMc& clip(const std::string& id) { return *game().itemsbar->item(id); }
    inventory::ItemsBar& bar() { return *game().itemsbar; }
    // Puts an item into the first free slot of the bar, as if it had just been picked up and
    // had landed.
    void give(const std::string& id) {
        ASSERT_GT(carried().add(id, bar().geometry()), 0) << "the bar is full";
        bar().draw();
        waitMs(200);
    }
    // Selects an item with a real tap on it in the bar, first scrolling the bar with its own
    // buttons until the item's slot is in view.
    void select(const std::string& id) {
        auto& it = item(id);
        ASSERT_TRUE(clip(id).visible) << id << " is not in the bar";
        if (it.curState == 1) return;
        for (int guard = 0; guard < 24; ++guard) {
            const auto& geometry = bar().geometry();
            const int move = geometry.moveToShow(it.itembar_i, carried().offset(geometry));
            if (move == 0) break;
            run(std::string("tap ") + (move > 0 ? (geometry.alongX ? "itemsbar_left" : "itemsbar_up")
                                                : (geometry.alongX ? "itemsbar_right" : "itemsbar_down")) +
                "\nwaitms 500\n");
        }
        run("tap itemsbar/" + id + "\n");
        wait(1);
        ASSERT_EQ(it.curState, 1) << id << " did not get selected";
    }
    // The text of the message pop-up while it shows, else "".
    std::string lastMessage() {
        auto* msg = game().child<rt::Clip>("msgmc");
        if (!msg || !msg->visible) return "";
        auto* inner = msg->child("msg");
        auto* field = inner ? inner->child<rt::TextField>("msgtxt") : nullptr;
        return field ? field->text : "";
    }
    // The message of a key in the current language.
    static std::string text(const std::string& key) {
        const std::string* t = text::Langs::find(key);
        return t ? *t : "";
    }
    // Hides the pop-up, so that the next message can be told apart from the last one.
    void clearMessage() {
        if (auto* msg = game().child<rt::Clip>("msgmc")) msg->visible = false;
    }
};

}  // namespace gametest
