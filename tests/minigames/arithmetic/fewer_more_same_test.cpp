// Fewer, more or the same: containers, kind buttons and yes or no, won and lost; equal counts
// judged as equal; the rounds the data cannot play; the draws with the maximum excluded; the
// level rows each game refuses.
#include <set>

#include "comparing_fixture.hpp"
#include "engine/random.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/load_text.hpp"

namespace minigames::testing {
namespace {

using Family = lesson::LayoutContainer::TypeGameLayout;
constexpr GameKey kPreK = GameKey::PreK_4a_FewerMoreSame;
const std::string kBaskets = "Templates/Arithmetic/FewerMoreSame/FewerMoreSameBaskets";
const std::string kDots = "Templates/Arithmetic/FewerMoreSame/FewerMoreSameDots";

// The exercise has three games, chosen by the row's special case: containers (Tap), kind buttons
// (Tap2) and yes or no (Matrix). Most tests open one of them with a row that limits the draw, then
// compare the game's counts and question with the answers it marked. Questions are numbered 0 for
// the most, 1 for the fewest and 2 for the same.
class FewerMoreSame : public ComparingLesson {
protected:
    // The answers of the round on screen, right or not.
    static std::vector<bool> Marks(const lesson::ObjectList& answers) {
        // The marks keep the order of the list, so they can be compared position by position with
        // the game's counts.
        std::vector<bool> out;
        for (auto& a : answers) out.push_back(a->GetComponent<lesson::ResponseObject>()->isCorrectAnswer);
        return out;
    }
};

TEST_F(FewerMoreSame, EveryGameIsWonAndLostWithItsFeedback) {
    struct Case {
        const char* name;
        Row row;
    };
    const Case cases[] = {
        {"containers", {.objects = "1-5", .types = "1", .areas = "3", .specialCase = "Tap"}},
        {"kind buttons", {.objects = "6-10", .types = "2-3", .monochromatic = true, .areas = "2", .specialCase = "Tap2"}},
        {"yes or no", {.objects = "3-9", .types = "2", .monochromatic = true, .areas = "2", .specialCase = "Matrix"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithRow(kPreK, c.row);
        // The right and the wrong round are played one after the other in the same lesson, so the
        // record afterwards holds two attempts and one success.
        for (bool right : {true, false}) {
            lesson::Game* game = robot_->WaitForRound();
            ASSERT_NE(game, nullptr) << robot_->problem;
            ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right})) << robot_->problem;
            eng_->Step(0.05);
            EXPECT_EQ(SparklesOnScreen(*game), right ? 1 : 0);
            int shaking = 0;
            // Shakes are summed over the whole game, so the test also fails when an object other
            // than the chosen answer shakes too.
            for (auto* s : game->gameObject().GetComponentsInChildren<foundation::Shaker>()) shaking += s->activeShakes();
            EXPECT_EQ(shaking, right ? 0 : 1);
        }
        EXPECT_EQ(Recorded(kPreK), std::make_pair(2, 1));
        StopEngine();
        StartEngine();
    }
}

TEST_F(FewerMoreSame, ContainersHoldTheirCountsAndTheSentenceNamesThem) {
    // The layout is pinned to the baskets because the expected sentence says "basket".
    OpenWithRow(kPreK, {.objects = "1-5", .types = "1", .areas = "3", .specialCase = "Tap"}, engine::SystemLanguage::English,
                [&] { OnlyLayout(kPreK, Family::Tap, kBaskets); });
    auto* game = NextRound<FewerMoreSameTapGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->tapeableObjects.size(), 3u);
    std::vector<int> placed;
    for (auto& c : game->tapeableObjects) {
        int n = 0;
        // The things sit one level below the slots, so a container's count is the sum of its
        // slots' children; an empty slot adds nothing.
        for (auto& slot : lesson::DirectChild(*c, "container")->children()) n += int(slot->children().size());
        placed.push_back(n);
    }
    // The order matters as well as the numbers: counts[i] belongs to tapeableObjects[i].
    EXPECT_EQ(placed, game->counts);
    // One kind: the sentence names the things themselves, in the plural.
    ASSERT_EQ(game->kinds.size(), 1u);
    const std::string text =
        foundation::LanguageController::GetText(game->kinds.front()->root->GetComponent<foundation::LoadText>()->textId);
    // The text holds singular and plural with a bar between them, so "apple|apples" gives
    // "apples". Without a bar, find returns npos, npos + 1 wraps to 0 and the whole text is used.
    EXPECT_EQ(robot_->Sentence(), std::string("Tap the basket that has ") + (game->question == 0 ? "the most " : "the fewest ") +
                                      text.substr(text.find('|') + 1));
}

TEST_F(FewerMoreSame, EqualCountsAreEqualEveryTiedAnswerIsRight) {
    // Two containers from a range of one count: both hold 3, both are right for either question.
    OpenWithRow(kPreK, {.objects = "3", .types = "1", .areas = "2", .specialCase = "Tap"}, engine::SystemLanguage::English,
                [&] { OnlyLayout(kPreK, Family::Tap, kBaskets); });
    // Two rounds are played in a row, and the tie must hold whichever question each of them asks.
    for (int round = 0; round < 2; ++round) {
        auto* game = NextRound<FewerMoreSameTapGame>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->counts, (std::vector<int>{3, 3}));
        EXPECT_EQ(Marks(game->tapeableObjects), (std::vector<bool>{true, true}));
        // The second container in the order wins as well as the first.
        ASSERT_TRUE(player_->Tap(*game->tapeableObjects.back()));
        // The success count grows with each round, which shows that the tap on the last container
        // was accepted as right.
        EXPECT_EQ(Recorded(kPreK).second, round + 1);
    }
    log_.Clear();  // the row is refused by the check (equal counts), as it should be

    // Three kinds in four things: one kind twice, two once; the fewest are both of the latter.
    StopEngine();
    StartEngine();
    // The maximum is excluded, so 4-5 means four things. Three kinds with at least one thing each
    // can then only be split 2, 1 and 1.
    OpenWithRow(kPreK, {.objects = "4-5", .types = "3", .monochromatic = true, .specialCase = "Tap2"});
    for (int round = 0; round < 4; ++round) {
        auto* game = NextRound<FewerMoreSameTap2Game>();
        ASSERT_NE(game, nullptr);
        std::vector<int> sorted = game->counts;
        // Which kind comes twice is left to the draw, so the counts are sorted in a copy while the
        // game's own order stays for the marks below.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 1, 2}));
        std::vector<bool> expected;
        // For counts 1, 2, 1 the most marks only the middle kind, and the fewest marks the first
        // and the last.
        for (int n : game->counts) expected.push_back(game->question == 0 ? n == 2 : n == 1);
        EXPECT_EQ(Marks(game->answerButtons), expected);
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
    log_.Clear();

    // As many with an odd number of things: never the same, so "no" is right.
    StopEngine();
    StartEngine();
    // The range 5-6 yields five things, and five in two kinds can't be split evenly.
    OpenWithRow(kPreK, {.objects = "5-6", .types = "2", .monochromatic = true, .specialCase = "Matrix"});
    // The question is drawn anew for each round, so play goes on until "the same" has come twice,
    // with 40 rounds as the limit.
    for (int round = 0, asked = 0; round < 40 && asked < 2; ++round) {
        auto* game = NextRound<FewerMoreSameMatrixGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->tapeableObjects.size(), 5u) << "five things: the maximum is excluded";
        if (game->question == 2) {
            ++asked;
            // The nearest split of five is 2 and 3, so the counts differ by exactly one.
            EXPECT_EQ(std::abs(game->countA - game->countB), 1);
            EXPECT_EQ(Marks(game->buttons), (std::vector<bool>{false, true})) << "yes is wrong, no is right";
        }
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
}

TEST_F(FewerMoreSame, TheContainersTemplateOptionsChangeTheirRound) {
    // More than five things per container (a layout's own maximum over the row's): the boxes of
    // ten from the auxiliary pool, the things three quarters of the size. Five kinds mixed in each.
    OpenWithRow(kPreK, {.objects = "1-4", .types = "1", .areas = "2", .specialCase = "Tap"}, engine::SystemLanguage::English, [&] {
        OnlyLayout(kPreK, Family::Tap, kBaskets);
        // These changes go into the template the round is built from, so they have to be made in
        // the prepare step, before the lesson opens. The 6 and 8 then replace the row's 1-4.
        auto* g = LayoutGame<FewerMoreSameTapGame>(kBaskets);
        g->newNumberObjectsMin = 6;
        g->newNumberObjectsMax = 8;
        g->useAllObjectTypesForChildren = true;
    });
    auto* game = NextRound<FewerMoreSameTapGame>();
    ASSERT_NE(game, nullptr);
    // The usual scale of 0.5 times three quarters gives 0.375, the same value the placed things
    // are checked for below.
    EXPECT_FLOAT_EQ(game->objectScale, 0.5f * 0.75f);
    // The row asks for one kind, but the option to mix kinds overrides it and brings in all five.
    EXPECT_EQ(game->kinds.size(), 5u);
    std::set<std::string> stems;
    for (auto& c : game->tapeableObjects) {
        EXPECT_TRUE(c->name().starts_with("EggBox"));
        for (auto& slot : lesson::DirectChild(*c, "container")->children())
            for (auto& thing : slot->children()) {
                // A set of base names counts each kind once, however many things of it were
                // placed.
                stems.insert(lesson::BaseName(*thing));
                EXPECT_FLOAT_EQ(thing->transform().localScale().x, 0.375f);
            }
    }
    // The upper end is accepted here, so a count of 8 is valid.
    for (int n : game->counts) EXPECT_TRUE(n >= 6 && n <= 8) << n;
    EXPECT_GT(stems.size(), 1u) << "the kinds are mixed";
    // Mixed kinds share no plural of their own, so the sentence falls back to "things".
    EXPECT_TRUE(robot_->Sentence().ends_with(" things")) << robot_->Sentence();
}

TEST_F(FewerMoreSame, TappedThingsCountAloudAndAnswerNothing) {
    OpenWithRow(kPreK, {.objects = "6-7", .types = "2", .monochromatic = true, .specialCase = "Tap2"});
    auto* game = NextRound<FewerMoreSameTap2Game>();
    ASSERT_NE(game, nullptr);
    const size_t from = robot_->ear.heard.size();
    // Every thing is tapped, yet the round must stay open, because in this game only the kind
    // buttons answer.
    for (auto& t : game->tapeableObjects) ASSERT_TRUE(player_->Tap(*t));
    EXPECT_FALSE(game->roundEnded());
    // Looks for the first number word among the clips heard since the taps began; the later
    // numbers are not checked.
    EXPECT_TRUE(robot_->ear.HeardSince(from, "1;_English"));
    EXPECT_TRUE(game->canPlay);
}

TEST_F(FewerMoreSame, ARoundItsDataCannotPlayIsAnErrorAndTheLessonLeaves) {
    struct Case {
        const char* name;
        Row row;
        const char* layout;
        const char* why;  // part of the error
    };
    // Each row fails for a different reason: no kind to show, counts above the ten a dot picture
    // can show, and a count of zero. The last column is a piece of the error text, so the test
    // tells these reasons apart.
    const Case cases[] = {
        {"no kind", {.objects = "1-3", .types = "0", .areas = "2", .specialCase = "Tap"}, kBaskets.c_str(), "no kind of thing"},
        {"a count beyond the pictures", {.objects = "11-12", .types = "1", .areas = "2", .specialCase = "Tap"}, kDots.c_str(),
         "pictures show 1 to 10"},
        {"a count of nothing", {.objects = "0", .types = "1", .areas = "2", .specialCase = "Tap"}, kDots.c_str(),
         "holds 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithRow(kPreK, c.row, engine::SystemLanguage::English, [&] { OnlyLayout(kPreK, Family::Tap, c.layout); });
        // A round that can't be built must not leave the child on an empty screen, so the lesson
        // is expected to return to the exercise selection.
        EXPECT_TRUE(ArriveIn("Scenes/ExerciseSelection", 5)) << "the lesson leaves";
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.why));
        EXPECT_EQ(Recorded(kPreK), std::make_pair(0, 0)) << "nothing is recorded";
        log_.Clear();
        StopEngine();
        StartEngine();
    }
    // A kind-button layout without its word.
    OpenWithRow(kPreK, {.objects = "6-8", .types = "2", .specialCase = "Tap2"}, engine::SystemLanguage::English, [&] {
        // The row itself is playable here. Only the layout's text id is taken away, before the
        // lesson opens, so the error has to name that field.
        LayoutGame<FewerMoreSameTap2Game>("Templates/Arithmetic/FewerMoreSame/FewerMoreSameKinds")->generalTextId = -1;
    });
    EXPECT_TRUE(ArriveIn("Scenes/ExerciseSelection", 5));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "generalTextId"));
    log_.Clear();
}

TEST(FewerMoreSameDraws, TheMaximumExcludedAndTheExtremes) {
    // A fixed seed makes the fifty draws below the same on each run. The test calls the two
    // functions directly and needs no lesson.
    engine::Random::Shared().InitState(7);
    for (int i = 0; i < 50; ++i) {
        // With the maximum left out, 3 to 6 can give 3, 4 or 5.
        int n = DrawExcludingMax(3, 6);
        EXPECT_TRUE(n >= 3 && n <= 5) << n;
    }
    EXPECT_EQ(DrawExcludingMax(4, 5), 4);
    EXPECT_EQ(DrawExcludingMax(4, 4), 4) << "an empty range gives its minimum";
    // A range whose maximum lies below its minimum is treated like an empty one and also gives the
    // minimum.
    EXPECT_EQ(DrawExcludingMax(4, 2), 4);
    // Question 0 marks the places that hold the largest count and question 1 those with the
    // smallest. In 2, 5, 5, 1 the largest is 5, so both middle places are marked; a tie never
    // picks just one.
    EXPECT_EQ(ExtremeCounts({2, 5, 5, 1}, 0), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(ExtremeCounts({2, 5, 1, 1}, 1), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(ExtremeCounts({3, 3}, 0), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace minigames::testing
