// The back key on the loading screen shows the title before the art has arrived; once it has,
// that title is whole and its start button answers.

#include <gtest/gtest.h>

#include <sstream>

#include "app/Headless.h"
#include "shell/MainGame.h"
#include "text/Langs.h"

namespace {

TEST(EarlyTitle, IsMadeWholeOnceTheArtHasArrived) {
    text::Langs::init_texts();
    app::Options options;
    options.headless = true;
    options.assets = CATHALL_ASSET_DIR;
    options.lang = "en-US";
    app::Headless h(options);
    ASSERT_TRUE(h.start());
    auto& g = *dynamic_cast<shell::MainGame*>(h.program->root.get());
    ASSERT_EQ(g.currentFrame(), shell::MainGame::kLoading);
    ASSERT_TRUE(h.program->loading()) << "the real artwork takes more than one step to load";
    h.program->stage.key("back");
    ASSERT_EQ(g.currentFrame(), shell::MainGame::kTitle);
    for (int i = 0; i < 600 && h.program->loading(); ++i) h.waitTicks(1);
    ASSERT_FALSE(h.program->loading());
    h.waitTicks(2);
    EXPECT_EQ(g.currentFrame(), shell::MainGame::kTitle);
    auto* badge = g.child("mc_changelang");
    EXPECT_TRUE(badge && badge->visible) << "the language badge shows";
    std::istringstream script("tap startbtn\nwait 9\n");
    std::ostringstream out, err;
    EXPECT_TRUE(h.run(script, out, err)) << err.str();
    EXPECT_EQ(g.currentFrame(), shell::MainGame::kLevel) << "the start button answers";
}

}  // namespace
