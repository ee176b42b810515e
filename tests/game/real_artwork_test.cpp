// The game on its own artwork: the screens carry what the code looks for, every item fits its
// slot, and a pickup, the viewer and the pop-up work on the real pictures. Set CATHALL_SHOTS to a
// folder to have the pictures of each step written there for looking at.

#include <cstdlib>

#include "GameFixture.h"
#include "inventory/Viewmc.h"
#include "runtime/Library.h"
#include "runtime/TextField.h"
#include "text/Langs.h"

namespace {

using gametest::GameFixture;

struct RealArtwork : GameFixture {
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("CATHALL_SHOTS")) run("shot " + std::string(dir) + "/" + name + ".png\n");
    }
    // Lays pictures of items on the hall's floor, each picked up as a room view does it.
    void strewItems(const std::vector<std::string>& ids) {
        auto* hall = scene()->child("r0");
        ASSERT_TRUE(hall);
        int k = 0;
        for (auto& id : ids) {
            // The item's own clip stands in for the picture a room would show.
            auto pic = h->program->library.make("item_" + id);
            ASSERT_TRUE(pic) << id;
            pic->name = id;
            pic->x = 250 + (k % 5) * 110;
            pic->y = 300 + (k / 5) * 90;
            pic->setScale(0.7);
            ++k;
            hall->addChild(pic);
            pic->on(rt::EventType::Tap, [this, id, p = pic.get()](rt::Event&) {
                auto* it = game().itemsbar->item(id);
                game().sendScore();
                it->record->finds = 1;
                game().MV_this(*p, *it);
            });
        }
    }
};

TEST_F(RealArtwork, ItemsFillTheirSlotsInBothLayouts) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        text::Langs::init_texts();
        options.lang = "en-US";
        startGame(w, hgt, CATHALL_ASSET_DIR);
        run("wait 20\n");
        shot("title-" + std::to_string(w));
        ASSERT_EQ(game().currentFrame(), shell::MainGame::kTitle);
        toLevel();
        shot("hall-" + std::to_string(w));
        std::vector<std::string> ids = {"milk", "fish", "keystar", "endkeycat", "zaji", "coinok", "pencil"};
        strewItems(ids);
        run("tap mg/r0/milk\nwait 4\n");
        shot("pickup-flight-" + std::to_string(w));
        run("waitms 1500\n");
        for (size_t i = 1; i < ids.size(); ++i) run("tap mg/r0/" + ids[i] + "\nwaitms 1500\n");
        const double side = w == 1024 ? 128 : 112;
        for (auto& id : ids) {
            auto* it = game().itemsbar->item(id);
            ASSERT_TRUE(it->visible) << id;
            EXPECT_NEAR(it->width(), side, 0.5) << id << ": the item's box is its whole slot";
            EXPECT_NEAR(it->height(), side, 0.5) << id;
        }
        run("waitms 400\ntap itemsbar/pencil\n");
        shot("selected-" + std::to_string(w));
        run("tap zoomin\n");
        EXPECT_EQ(game().viewmc->itemsmc->currentLabel(), "pencil");
        shot("viewer-" + std::to_string(w));
        run("tap closebtn\n");
        for (const char* lang : {"en", "gb", "big5"}) {
            if (std::string(lang) == "gb") text::Langs::chg_gb();
            if (std::string(lang) == "big5") text::Langs::chg_big5();
            game().showmsg("lang47");
            run("wait 20\n");
            shot(std::string("message-") + lang + "-" + std::to_string(w));
        }
        TearDown();
        text::Langs::init_texts();
    }
}

TEST_F(RealArtwork, EveryRoomOfTheHouseIsDrawn) {
    startGame(1136, 640, CATHALL_ASSET_DIR);
    run("wait 20\n");
    toLevel();
    auto* s = scene();
    for (auto& room : scene::GameScene1::roomIds()) {
        s->loadRoom(room, "in");
        run("wait 9\n");
        auto* view = s->child(gametest::viewName(room));
        ASSERT_TRUE(view) << room;
        rt::Rect b = view->bounds();
        EXPECT_GE(b.width, 1024) << room << ": the room fills the scene";
        EXPECT_GE(b.height, 520) << room;
        shot("room-" + room);
    }
}

}  // namespace
