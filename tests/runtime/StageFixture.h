#pragma once
// A stage on a clock the test moves by hand, with a library made from inline JSON: as a
// fixture (StageFixture), or as a plain object where one test plays several games (TestStage).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/HeadlessClock.h"
#include "platform/headless/SeededRandom.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

struct TestStage {
    platform::HeadlessClock clock;
    platform::SeededRandom random{7};
    rt::Stage stage{clock, random};
    rt::ClassRegistry registry;
    rt::Library library{registry};

    void load(const std::string& json) {
        library.loadText(json, "test.json");
        library.resolve();
        for (auto& p : library.problems()) ADD_FAILURE() << p.str();
    }
    // Advances the clock to the next tick and runs it, n times.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            clock.set(stage.nextTickAt());
            stage.update();
        }
    }
    void ms(uint64_t n) {
        clock.advance(n);
        stage.update();
    }
    void tap(rt::Point p) {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
};

struct StageFixture : ::testing::Test, TestStage {};
