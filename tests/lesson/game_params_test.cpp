// The game's copy of a level row and its one-line text form.
#include <gtest/gtest.h>

#include "lesson/game_params.hpp"

using namespace lesson;

TEST(GameParams, CloneCopiesEveryFieldAndToStringMatchesTheLogFormat) {
    // Ranges arrive as text in both forms. A single number stands for both ends, so "3" prints as
    // 3-3, while "2-3" keeps its two ends.
    GameParams row(GameKey::PreK_1a_IdentifyNumbers5, "1-2", "3", "1", "2-3", false, "3", true, "1", "Tap");
    GameRoundParams g;
    ASSERT_TRUE(g.Clone(row));
    EXPECT_TRUE(g.exist);
    EXPECT_EQ(g.ToString(),
              "GameKey: PreK_1a_IdentifyNumbers5 | StarLevel:  1-2 | NumberObjects: 3-3 | CorrectObjects: 1-1 | "
              "ObjectTypes: 2-3 | Monochromatic: False | ButtonResponse: 3-3 | HideResponse: True | Areas: 1-1 | "
              "SpecialCase: Tap");
    GameRoundParams again;
    again.Clone(row);
    EXPECT_EQ(again.ToString(), g.ToString());
    EXPECT_EQ(row.starLevel(), "1-2");  // the record is not changed by the copy

    GameParams noCase(GameKey::K_1a_IdentifyNumbers5, "4", "5", "1", "1", true, "2", false, "1", "");
    GameRoundParams k;
    ASSERT_TRUE(k.Clone(noCase));
    // An empty special case is valid and prints nothing after the label, so the line ends in a
    // space. Trimming that space would break the match.
    EXPECT_TRUE(k.ToString().ends_with("| Monochromatic: True | ButtonResponse: 2-2 | HideResponse: False | Areas: 1-1 | SpecialCase: "));
}

TEST(GameParams, ABadRangeOrTheEmptyRecordStopsTheCopy) {
    GameRoundParams g;
    EXPECT_FALSE(g.Clone(GameParams{}));
    EXPECT_FALSE(g.exist);
    // The star level "1" parses and is stored, then "2-x" fails as the object count. Clone returns
    // false with exist still false, but starLevelMin already holds 1, so a failed copy can be
    // partly filled and callers must go by the result or by exist.
    GameParams bad(GameKey::PreK_1b_LearnToCount5, "1", "2-x", "1", "1", false, "3", false, "1", "Tap");
    GameRoundParams h;
    EXPECT_FALSE(h.Clone(bad));
    EXPECT_FALSE(h.exist);
    EXPECT_EQ(h.starLevelMin, 1);  // fields before the bad one were copied
}
