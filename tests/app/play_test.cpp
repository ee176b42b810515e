// Plays: stretches of moves that pause at a move until its hands have made it, awaited inside
// one another.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Hands.h"
#include "app/Play.h"

namespace {

// Hands that write every move down; made at once, or kept for the test to make.
struct Notebook : app::Hands {
    bool later = false;
    std::vector<std::string> made;
    std::vector<app::co::coroutine_handle<>> waiting;
    bool make(const Move& move, app::co::coroutine_handle<> resume) override {
        made.push_back(move.what);
        if (later) waiting.push_back(resume);
        return !later;
    }
    nlohmann::json dump() override { return {}; }
    uint64_t nowMs() override { return 0; }
    // Resumes the one play waiting, as the hands do once its move is made.
    void finishMove() {
        ASSERT_EQ(waiting.size(), 1u);
        auto h = waiting.back();
        waiting.clear();
        h.resume();
    }
};

app::Play tap(Notebook& hands, std::string what) {
    const app::Hands::Move move{app::Hands::Move::Kind::Tap, what};
    co_await hands(move);
}

app::Play twoTaps(Notebook& hands, std::string first, std::string second, std::vector<std::string>& log) {
    co_await tap(hands, first);
    log.push_back("between " + first + " and " + second);
    co_await tap(hands, second);
}

app::Play road(Notebook& hands, std::vector<std::string>& log) {
    co_await twoTaps(hands, "a", "b", log);
    co_await twoTaps(hands, "c", "d", log);
    log.push_back("end");
}

app::Play manyTaps(Notebook& hands, int n, int& done) {
    for (int k = 0; k < n; ++k) {
        co_await tap(hands, "x");
        ++done;
    }
}

app::Play failing(Notebook& hands) {
    co_await tap(hands, "a");
    throw std::runtime_error("the dial broke");
}

TEST(Plays, MadeAtOnceTheyRunStraightThrough) {
    Notebook hands;
    std::vector<std::string> log;
    app::Play p = road(hands, log);
    EXPECT_TRUE(hands.made.empty()) << "nothing runs before the play starts";
    EXPECT_TRUE(p.start());
    EXPECT_EQ(hands.made, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(log, (std::vector<std::string>{"between a and b", "between c and d", "end"}));
}

TEST(Plays, MadeLaterTheyPauseAtEachMoveAndGoOnInOrder) {
    Notebook hands;
    hands.later = true;
    std::vector<std::string> log;
    app::Play p = road(hands, log);
    EXPECT_FALSE(p.start());
    EXPECT_EQ(hands.made, std::vector<std::string>{"a"});
    EXPECT_TRUE(log.empty());
    hands.finishMove();
    EXPECT_EQ(hands.made, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log, std::vector<std::string>{"between a and b"});
    hands.finishMove();
    hands.finishMove();
    EXPECT_FALSE(p.done());
    hands.finishMove();
    EXPECT_TRUE(p.done());
    EXPECT_TRUE(hands.waiting.empty());
    EXPECT_EQ(log.back(), "end");
}

// A whole game is thousands of moves: made at once or later, they must not pile up on the stack.
TEST(Plays, ManyMovesInARowNeedNoDeeperStack) {
    for (bool later : {false, true}) {
        Notebook hands;
        hands.later = later;
        int done = 0;
        app::Play p = manyTaps(hands, 200000, done);
        bool ended = p.start();
        while (!ended) {
            hands.finishMove();
            ended = p.done();
        }
        EXPECT_EQ(done, 200000) << (later ? "later" : "at once");
    }
}

TEST(Plays, WhatGoesWrongInsideIsThrownWhereTheyEnd) {
    Notebook hands;
    EXPECT_THROW(failing(hands).start(), std::runtime_error);
    hands.later = true;
    app::Play p = failing(hands);
    EXPECT_FALSE(p.start());
    EXPECT_THROW(hands.finishMove(); p.rethrow(), std::runtime_error);
}

// A page closed in the middle of the walkthrough: the paused plays, nested, are freed with the
// outermost (the sanitizer build sees anything left).
TEST(Plays, APausedPlayIsFreedWithWhatItAwaits) {
    Notebook hands;
    hands.later = true;
    std::vector<std::string> log;
    {
        app::Play p = road(hands, log);
        EXPECT_FALSE(p.start());
        hands.finishMove();
    }
    EXPECT_EQ(log, std::vector<std::string>{"between a and b"});
}

}  // namespace
