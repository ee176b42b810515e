#pragma once
// The walkthrough played at once on a headless game of the test's own (a fresh save folder, the
// seed given, English, the phones' size), for tests that play its road again as a script: after
// each command it plays, `played` sees the command's script line and the game standing there.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/Headless.h"
#include "app/Walkthrough.h"
#include "platform/TempFolder.h"
#include "text/Langs.h"

namespace gametest {

enum class Road { EveryCat, ExitRoad };

inline void walkRoad(Road road, uint64_t seed, const std::function<void(const std::string& line, app::Headless& h)>& played) {
    text::Langs::init_texts();
    testing_support::TempFolder save;
    app::Options o;
    o.headless = true;
    o.assets = CATHALL_ASSET_DIR;
    o.saveDir = save.path;
    o.seed = seed;
    o.lang = "en-US";
    app::Headless h(o);
    ASSERT_TRUE(h.start());
    app::Walkthrough walk(h, CATHALL_ASSET_DIR);
    walk.played = [&](const std::string& line) { played(line, h); };
    const bool done = road == Road::EveryCat ? walk.playEveryCat() : walk.playExitRoad();
    ASSERT_TRUE(done) << ::testing::PrintToString(walk.failures);
}

}  // namespace gametest
