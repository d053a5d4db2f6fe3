// Level-table rows: the range syntax of their range columns.
#include <gtest/gtest.h>

#include "learners/game_params.hpp"

using namespace learners;

// Passes cell texts to SetUpRange and compares its verdict and both ends; a single number gives
// equal ends, and "5-3" is accepted because the order is not checked here.
TEST(GameParams, RangesReadOneOrTwoNumbersAndRefuseTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int min, max;
    } cases[] = {
        {"7", true, 7, 7},    {"2-6", true, 2, 6}, {" 2 - 6 ", true, 2, 6}, {"5-3", true, 5, 3},
        {"", false, 0, 0},    {"1-2-3", false, 0, 0}, {"-1", false, 0, 0},  {"a", false, 0, 0},
        {"3-", false, 0, 0},  {"1.5", false, 0, 0},
    };
    for (auto& c : cases) {
        // No case expects -99, so an end left unwritten on success shows up.
        int lo = -99, hi = -99;
        EXPECT_EQ(SetUpRange(c.text, lo, hi), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(lo, c.min) << c.text;
            EXPECT_EQ(hi, c.max) << c.text;
        }
    }
}
