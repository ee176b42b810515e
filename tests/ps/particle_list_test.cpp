/*
 * Exercises a linked list of shared particles that is walked by a cursor and thinned out while the
 * walk is under way. Filled gives each particle its index as x, so order() can be compared with
 * plain numbers, and its second set of references lets a test inspect a particle after the list
 * has let go of it. Sweeps begin with reset() and advance with next(); remove() must leave the
 * cursor where the following next() yields the particle after the removed one. The later tests
 * turn to ownership, using weak pointers and use counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ParticleHelpers.h"
#include "gamecore/ps/Particle.h"
#include "gamecore/ps/ParticleList.h"

namespace {

using ps::Particle;
using ps::ParticleList;
using pstest::order;

// A list of n particles standing at x = 0, 1, 2 ...; the test keeps them too, to name them.
struct Filled {
    ParticleList list;
    std::vector<std::shared_ptr<Particle>> held;
    explicit Filled(int n) {
        for (int i = 0; i < n; ++i) {
            held.push_back(std::make_shared<Particle>(i, 0, nullptr));
            list.append(held.back());
        }
    }
};

// Null becomes "none", so an expectation in RemoveCase can be a plain string even where next() has
// nothing to return.
std::string named(const Particle* p) { return p ? std::to_string(static_cast<int>(p->x)) : "none"; }

TEST(ParticleList, AppendLinksAtTheEndAndPutsTheCursorThere) {
    ParticleList list;
    EXPECT_EQ(list.next(), nullptr);
    list.reset();
    EXPECT_EQ(list.current, nullptr);

    auto a = std::make_shared<Particle>(0, 0, nullptr);
    list.append(a);
    EXPECT_EQ(list.first, a);
    EXPECT_EQ(list.last, a.get());
    EXPECT_EQ(list.current, a.get());
    EXPECT_EQ(a->left, nullptr);
    EXPECT_EQ(a->right, nullptr);

    auto b = std::make_shared<Particle>(1, 0, nullptr);
    auto c = std::make_shared<Particle>(2, 0, nullptr);
    list.append(b);
    list.append(c);
    EXPECT_EQ(list.current, c.get());
    EXPECT_EQ((std::vector<double>{0, 1, 2}), order(list));

    // The appends left the cursor on c, so a walk from the head needs reset() first.
    list.reset();
    EXPECT_EQ(list.current, a.get());
    EXPECT_EQ(list.next(), b.get());
    EXPECT_EQ(list.next(), c.get());
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.next(), nullptr) << "the cursor stays at the end";
}

// Head, middle and tail are each tried, because the head has no left link and the tail no right
// one: looking at one link alone would miss a particle that is already in the list.
TEST(ParticleList, ALinkedParticleIsNotAppendedTwice) {
    Filled f(3);
    for (int i = 0; i < 3; ++i) {
        f.list.append(f.held[i]);
        EXPECT_EQ((std::vector<double>{0, 1, 2}), order(f.list)) << "appending particle " << i << " again";
    }
    f.list.append(nullptr);
    EXPECT_EQ(f.list.length, 3u);
}

// One removal from a list of size particles. For the middle of three, index 1 goes, the x values 0
// and 2 remain, and next() must return 2.
struct RemoveCase {
    const char* what;
    int size;
    int index;
    std::vector<double> after;
    const char* nextAfter;  // what next() returns right after the removal
};

TEST(ParticleList, RemoveInEveryPositionLeavesAConsistentListAndTheSweepGoesOn) {
    const std::vector<RemoveCase> cases = {
        {"the only particle", 1, 0, {}, "none"},
        {"head of two", 2, 0, {1}, "1"},
        {"tail of two", 2, 1, {0}, "none"},
        {"head of three", 3, 0, {1, 2}, "1"},
        {"middle of three", 3, 1, {0, 2}, "2"},
        {"tail of three", 3, 2, {0, 1}, "none"},
        {"second of five", 5, 1, {0, 2, 3, 4}, "2"},
        {"fourth of five", 5, 3, {0, 1, 2, 4}, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Filled f(c.size);
        Particle* p = f.held[c.index].get();
        // A sweep removes the particle it stands on, so the cursor is first walked there; index 0
        // needs no step after reset().
        f.list.reset();
        for (int i = 0; i < c.index; ++i) f.list.next();
        ASSERT_EQ(f.list.current, p);

        std::shared_ptr<Particle> removed = f.list.remove(p);
        EXPECT_EQ(removed.get(), p);
        EXPECT_EQ(p->left, nullptr);
        EXPECT_EQ(p->right, nullptr);
        EXPECT_EQ(c.after, order(f.list));
        // The head has no predecessor for the cursor to fall back on, so the head cases are judged
        // by what next() returns below.
        if (c.index > 0) {
            EXPECT_EQ(f.list.current, f.held[c.index - 1].get()) << "cursor on the predecessor";
        }
        if (c.size == 1) {
            EXPECT_EQ(f.list.first, nullptr);
            EXPECT_EQ(f.list.current, nullptr);
        }
        EXPECT_EQ(named(f.list.next()), c.nextAfter);
    }
}

TEST(ParticleList, ASweepThatUnlinksAnyParticlesVisitsEachOnceInOrder) {
    // Every choice of which of five particles die in one sweep: heads, tails, runs and all.
    constexpr int kCount = 5;
    // Bit x of dying decides whether particle x goes. Mask 5, binary 00101, removes 0 and 2 and
    // must leave 1, 3 and 4.
    for (int dying = 0; dying < (1 << kCount); ++dying) {
        SCOPED_TRACE("dying mask " + std::to_string(dying));
        Filled f(kCount);
        std::vector<double> visited, kept;
        f.list.reset();
        // next() runs after the body, when p may already be unlinked with both links null, so the
        // sweep depends on the cursor that remove() left behind and not on p.
        for (Particle* p = f.list.current; p; p = f.list.next()) {
            double x = p->x;
            visited.push_back(x);
            if (dying & (1 << static_cast<int>(x))) {
                f.list.remove(p);
            } else {
                kept.push_back(x);
            }
        }
        EXPECT_EQ((std::vector<double>{0, 1, 2, 3, 4}), visited);
        EXPECT_EQ(kept, order(f.list));
        EXPECT_EQ(f.list.first == nullptr, kept.empty());
    }
}

TEST(ParticleList, RemovedParticlesAreDroppedUnlessTheCallerKeepsThem) {
    ParticleList list;
    auto kept = std::make_shared<Particle>(0, 0, nullptr);
    std::weak_ptr<Particle> dropped;
    {
        auto p = std::make_shared<Particle>(1, 0, nullptr);
        dropped = p;
        list.append(kept);
        // Moved in, so that the list becomes the only owner.
        list.append(std::move(p));
    }
    ASSERT_FALSE(dropped.expired()) << "the list holds its particles";
    // The temporary from lock() keeps the particle alive until the whole statement ends, so
    // remove() never works on a freed object; the discarded result goes at the same point.
    list.remove(dropped.lock().get());
    EXPECT_TRUE(dropped.expired());
    list.remove(kept.get());
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_EQ(list.length, 0u);
}

TEST(ParticleList, RemovingAParticleThatIsNotInTheListChangesNothing) {
    Filled f(3);
    // Both links are null here, just as they are for the only particle of a list, so links alone
    // cannot tell the two apart.
    Particle stranger(9, 0, nullptr);
    EXPECT_EQ(f.list.remove(&stranger), nullptr);
    EXPECT_EQ(f.list.remove(nullptr), nullptr);
    EXPECT_EQ((std::vector<double>{0, 1, 2}), order(f.list));

    Particle* gone = f.held[1].get();
    f.list.remove(gone);
    EXPECT_EQ(f.list.remove(gone), nullptr) << "a second removal";
    EXPECT_EQ((std::vector<double>{0, 2}), order(f.list));

    ParticleList empty;
    // This particle is still the head of f.list; the empty list has to refuse it all the same.
    EXPECT_EQ(empty.remove(f.held[0].get()), nullptr);
    EXPECT_EQ(empty.length, 0u);
}

TEST(ParticleList, ClearDropsEveryParticleAndUnlinksThoseStillHeld) {
    Filled f(4);
    std::weak_ptr<Particle> watched = f.held[2];
    Particle* middle = f.held[1].get();
    f.held.erase(f.held.begin() + 2);  // only the list holds the third one now
    f.list.next();
    f.list.clear();
    EXPECT_EQ(f.list.first, nullptr);
    EXPECT_EQ(f.list.last, nullptr);
    EXPECT_EQ(f.list.current, nullptr);
    EXPECT_EQ(f.list.length, 0u);
    EXPECT_EQ(f.list.next(), nullptr);
    EXPECT_TRUE(watched.expired());
    // The second particle is still held here, so its links are null only if clear() cuts them
    // itself.
    EXPECT_EQ(middle->left, nullptr);
    EXPECT_EQ(middle->right, nullptr);

    // The list takes particles again afterwards.
    f.list.append(f.held[0]);
    EXPECT_EQ((std::vector<double>{0}), order(f.list));
}

TEST(ParticleList, ALongListIsDroppedWithoutUnwindingTheChain) {
    // Freed one link at a time; nested destructors would run out of stack long before this.
    constexpr int kCount = 400000;
    std::weak_ptr<Particle> firstOne, lastOne;
    {
        ParticleList list;
        for (int i = 0; i < kCount; ++i) {
            auto p = std::make_shared<Particle>(i, 0, nullptr);
            // Overwritten on every pass, this ends up watching the last particle. It must be set
            // before p is moved from.
            lastOne = p;
            list.append(std::move(p));
        }
        firstOne = list.first;
        EXPECT_EQ(list.length, static_cast<uint32_t>(kCount));
    }
    EXPECT_TRUE(firstOne.expired());
    EXPECT_TRUE(lastOne.expired());
}

}  // namespace
