#include "engine/random.hpp"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Golden draws: a change in the mapping from the raw stream would silently change every seeded
// session and every recorded replay, so the first values for a few seeds are pinned.
TEST(Random, SeededSequencesAreStable) {
    struct Case {
        uint32_t seed;
        std::vector<int> dice;  // eight Range(1, 7)
        int wide;               // Range(-1000000, 1000000)
        int full;               // Range(INT_MIN, INT_MAX)
        float value;            // Value()
        float span;             // Range(-2.5f, 2.5f)
    };
    const Case cases[] = {
        {0, {3, 4, 6, 1, 2, 4, 2, 2}, 583497, 530702035, 0.64589411f, -0.578091443f},
        {42, {1, 6, 5, 5, 1, 6, 5, 3}, -905050, -232646535, 0.15599452f, -2.00012541f},
        {5489, {3, 1, 3, 6, 5, 2, 6, 6}, 962298, -823916245, 0.0975404009f, 0.236102939f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        Random random(c.seed);
        std::vector<int> dice;
        for (int i = 0; i < 8; ++i) dice.push_back(random.Range(1, 7));
        EXPECT_EQ(dice, c.dice);
        EXPECT_EQ(random.Range(-1000000, 1000000), c.wide);
        EXPECT_EQ(random.Range(INT_MIN, INT_MAX), c.full);
        EXPECT_EQ(random.Value(), c.value);
        EXPECT_EQ(random.Range(-2.5f, 2.5f), c.span);
    }
}

TEST(Random, EmptyOrInvertedRangeGivesLowerBound) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.Range(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.Range(3.0f, NAN), 3.0f);
}

TEST(Random, DrawsCoverTheRangeAndStayInside) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = random.Range(-1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f) << f;
        float u = random.Value();
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f) << u;
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    // A span wider than the largest float must not overflow to infinity.
    EXPECT_TRUE(std::isfinite(random.Range(-3e38f, 3e38f)));
}

TEST(Random, ReseedingReplaysTheSequence) {
    Random& shared = Random::Shared();
    shared.InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(shared.Range(0, 1000));
    shared.InitState(99);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shared.Range(0, 1000), first[i]);
}

}  // namespace
}  // namespace engine
