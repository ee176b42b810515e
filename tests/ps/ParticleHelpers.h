#pragma once
// Small tools shared by the particle tests: a random source that plays back chosen numbers,
// pictures of one colour, and a look at a list's links.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

#include "gamecore/ps/Particle.h"
#include "gamecore/ps/ParticleList.h"
#include "platform/Platform.h"
#include "runtime/BitmapData.h"

namespace pstest {

// Hands out the numbers it was given, in order, and counts the draws.
class ScriptedRandom : public platform::Random {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
    void push(double v) { values_.push_back(v); }
    double next() override {
        ++draws;
        if (values_.empty()) {
            ADD_FAILURE() << "more random numbers drawn than the test gave";
            return 0.5;
        }
        double v = values_.front();
        values_.pop_front();
        return v;
    }
    size_t left() const { return values_.size(); }
    int draws = 0;

private:
    std::deque<double> values_;
};

inline std::shared_ptr<rt::BitmapData> picture(int w, int h, uint32_t argb = 0xFFFFFFFF) {
    return std::make_shared<rt::BitmapData>(w, h, argb);
}

inline uint32_t alphaAt(const rt::BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }

// The particles of the list from `first` on, by their x, after checking that every back link
// matches its forward link and that `last` and `length` agree with the chain.
inline std::vector<double> order(const ps::ParticleList& list) {
    std::vector<double> xs;
    const ps::Particle* before = nullptr;
    for (const ps::Particle* p = list.first.get(); p; p = p->right.get()) {
        EXPECT_EQ(p->left, before) << "back link of the particle at x " << p->x;
        xs.push_back(p->x);
        before = p;
        if (xs.size() > 100000) {
            ADD_FAILURE() << "the chain does not end";
            break;
        }
    }
    EXPECT_EQ(list.last, before) << "last";
    EXPECT_EQ(list.length, xs.size()) << "length";
    return xs;
}

}  // namespace pstest
