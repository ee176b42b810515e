#pragma once
// The whole game run headless on the stand-in artwork.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "StandInArtwork.h"
#include "app/Headless.h"

namespace gametest {

struct GameFixture : ::testing::Test {
    app::Options options;
    std::unique_ptr<app::Headless> h;
    std::ostringstream out, err;
    std::string artwork;

    // A run on a surface of that size, taken as far as the loading screen's end.
    void startGame(int width = 1136, int height = 640, const std::string& assets = "") {
        artwork = assets.empty() ? writeStandInArtwork() : assets;
        options.headless = true;
        options.assets = artwork;
        options.width = width;
        options.height = height;
        rt::ClassRegistry::global().bind<TestPickupRoom>("TestPickupRoom");
        h = std::make_unique<app::Headless>(options);
        ASSERT_TRUE(h->start());
    }
    void TearDown() override {
        h.reset();
        if (artwork.find("cathall-standin-") != std::string::npos) std::filesystem::remove_all(artwork);
    }
    void run(const std::string& script) {
        std::istringstream in(script);
        err.str("");
        h->run(in, out, err);
        EXPECT_EQ(err.str(), "") << script;
    }
    nlohmann::json dump() { return h->dump(); }
    shell::MainGame& game() { return *dynamic_cast<shell::MainGame*>(h->program->root.get()); }
    scene::GameScene1* scene() { return game().mg(); }
    // Title, start button, and the hall's fade-in over.
    void toLevel() {
        run("wait 2\ntap startbtn\nwait 9\n");
        ASSERT_EQ(game().currentFrame(), shell::MainGame::kLevel);
    }
};

}  // namespace gametest
