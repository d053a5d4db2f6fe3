// The randomizers' decks: the value range of each difficulty and stage, values and templates
// without repeats, the shapes' shared colour, the answer indices of the position games, the
// rebuild on a reset, and draws from nothing that log instead of failing.
#include <set>

#include "kit/games/minigame_progression.hpp"
#include "kit/games/randomizers.hpp"
#include "kit_fixture.hpp"

namespace kit::testing {
namespace {

using games::GameElementsRandomizer;
using games::GameSolutionsRandomizer;
using K = core::ProgressKeys;

// Runs the two randomizers against a stored difficulty and star count and checks what they deal,
// draw by draw. SetUp creates one progression with the key "T"; Store writes a stage to the
// preferences and to that progression, and Make creates a randomizer that points at it. A
// randomizer keeps the rest of its deck between draws, and the flag passed with a draw discards
// that rest and deals anew, so the tests set it on the first draw of a case.
class Decks : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        StartKit(1);
        progress_ = eng_->world().CreateObject("Progress")->AddComponent<games::MinigameProgression>();
        progress_->GameKey = "T";
    }
    // The star key is built from the difficulty, so the two are stored together. The progression
    // gets the same difficulty because it lives through all cases of a test.
    void Store(int difficulty, int stars) {
        core::KitPrefs::SetInt(K::MaxDifficulty("T"), difficulty);
        core::KitPrefs::SetInt(K::StarLevel("T", difficulty), stars);
        progress_->GameDifficulty = difficulty;
    }
    template <class R>
    R* Make() {
        auto* r = eng_->world().CreateObject("Randomizer")->AddComponent<R>();
        r->ProgressManager = engine::Handle<games::MinigameProgression>(progress_);
        return r;
    }
    // The path serves as the card's identity when a test looks at what was drawn. The root belongs
    // to the template and is not placed in the world.
    std::shared_ptr<engine::Template> Tpl(const std::string& name) {
        auto t = std::make_shared<engine::Template>();
        t->path = name;
        t->root = std::make_unique<engine::GameObject>(name);
        return t;
    }
    bool ExpectedError(const std::string& m) const override {
        return m.find("no card templates") != std::string::npos || m.find("no \"RandomColors\"") != std::string::npos ||
               m.find("answers to draw from") != std::string::npos;
    }
    games::MinigameProgression* progress_ = nullptr;
};

TEST_F(Decks, EachDifficultyAndStageDealsItsRangeOnceBeforeAnyRepeat) {
    // Both bounds are inclusive. Difficulties 0 and 7 lie outside 1 to 4 and deal like difficulty
    // 1: 1 to 3 without stars, 1 to 5 with two.
    struct Case {
        int difficulty, stars, min, max;
    } cases[] = {{1, 0, 1, 3}, {1, 2, 1, 5}, {2, 4, 1, 5}, {3, 1, 1, 5}, {3, 3, 2, 7}, {3, 5, 4, 10},
                 {4, 0, 5, 15}, {4, 3, 5, 20}, {4, 6, 10, 20}, {0, 0, 1, 3}, {7, 2, 1, 5}};
    for (const Case& c : cases) {
        Store(c.difficulty, c.stars);
        auto* r = Make<GameElementsRandomizer>();
        // The reported maximum is exclusive: for 4 to 10 it is 11.
        EXPECT_EQ(r->GetMaxSolutionsValue(), c.max + 1) << c.difficulty << "/" << c.stars;
        std::multiset<int> dealt;
        const int span = c.max - c.min + 1;
        // For 4 to 10 the span is 7, so seven draws use up the deck exactly; a repeat would push
        // another value out and break the comparison.
        for (int i = 0; i < span; ++i) dealt.insert(r->GetGameSolutions(c.stars, i == 0));
        std::multiset<int> expected;
        for (int v = c.min; v <= c.max; ++v) expected.insert(v);
        EXPECT_EQ(dealt, expected) << "difficulty " << c.difficulty << ", " << c.stars << " stars";
        EXPECT_EQ(r->valuesLeft(), 0u);
        int next = r->GetGameSolutions(c.stars, false);  // a fresh deck
        EXPECT_TRUE(next >= c.min && next <= c.max);
    }
}

TEST_F(Decks, CardTemplatesComeOnceAndShapesShareTheColourOfTheirDeck) {
    Store(2, 0);
    auto* r = Make<GameElementsRandomizer>();
    r->RandomObjects = {Tpl("Balloon"), Tpl("Fish")};
    r->RandomGeometry = {Tpl("Circle"), Tpl("Moon"), Tpl("Heart")};
    // A single colour leaves the random pick one outcome, so it can be compared exactly.
    r->RandomColors = {engine::Color{1, 0, 0, 1}};
    // With no deck dealt yet, a draw without the flag deals one too.
    r->InitializeCurrentList(false);
    EXPECT_EQ(r->GetRandomizedCardColor(), engine::Color::White()) << "no geometry deck yet";
    std::set<std::string> objects;
    objects.insert(r->CurrentRandomItem->path);
    r->InitializeCurrentList(false);
    objects.insert(r->CurrentRandomItem->path);
    EXPECT_EQ(objects, (std::set<std::string>{"Balloon", "Fish"}));
    r->CurrentItemType = GameElementsRandomizer::ItemTypes::GEOMETRY;
    r->InitializeCurrentList(true);
    EXPECT_EQ(r->itemsLeft(), 2u);
    EXPECT_EQ(r->GetRandomizedCardColor(), (engine::Color{1, 0, 0, 1}));
    r->CurrentItemType = GameElementsRandomizer::ItemTypes::FULL;
    r->InitializeCurrentList(true);
    // Two objects and three shapes make five cards; the draw takes one.
    EXPECT_EQ(r->itemsLeft(), 4u) << "both lists";
    EXPECT_EQ(r->GetRandomizedCardColor(), (engine::Color{1, 0, 0, 1})) << "a full deck keeps the shapes' colour";
    core::EventDispatcher::OnGameReset();
    EXPECT_EQ(r->CurrentItemType, GameElementsRandomizer::ItemTypes::OBJECTS);
    EXPECT_EQ(r->itemsLeft(), 0u);
    EXPECT_EQ(r->CurrentRandomItem, nullptr);
}

TEST_F(Decks, PositionAnswersFollowTheStarsAndTheCountTheGameSets) {
    // With a count of 3, four and seven stars use all three indices, while none and eight stars
    // use only 0 and 1.
    struct Case {
        int stars, max;
        std::set<int> indices;
    } cases[] = {{0, 3, {0, 1}}, {4, 3, {0, 1, 2}}, {7, 3, {0, 1, 2}}, {8, 3, {0, 1}}, {7, 4, {0, 1, 2, 3}}, {3, 2, {0, 1}}};
    for (const Case& c : cases) {
        Store(1, c.stars);
        auto* r = Make<GameSolutionsRandomizer>();
        r->SetMaxSolutionValue(c.max);
        std::set<int> dealt;
        for (size_t i = 0; i < c.indices.size(); ++i) {
            r->InitializeCurrentList(i == 0);
            dealt.insert(r->CurrentRandomSolution);
        }
        EXPECT_EQ(dealt, c.indices) << c.stars << " stars, count " << c.max;
    }
    // A deck dealt for three cards never gives its last index to a round of two.
    Store(1, 7);
    auto* r = Make<GameSolutionsRandomizer>();
    r->InitializeCurrentList(true);
    // No count was set here: one index drawn and two left show that the randomizer starts with
    // three.
    ASSERT_EQ(r->indicesLeft(), 2u);
    // Eight stars cut the round to two answers while the old deck may still hold index 2. Ten
    // draws outlast the two that are left, so later decks are checked as well.
    Store(1, 8);
    for (int i = 0; i < 10; ++i) {
        r->InitializeCurrentList(false);
        EXPECT_LT(r->CurrentRandomSolution, 2);
    }
    core::EventDispatcher::OnGameReset();
    EXPECT_EQ(r->CurrentRandomSolution, -1);
    EXPECT_EQ(r->indicesLeft(), 0u);
}

TEST_F(Decks, DrawsFromNothingLogAndGiveNothing) {
    Store(1, 5);
    auto* items = Make<GameElementsRandomizer>();
    // Neither templates nor colours are assigned, so one draw meets both empty lists and logs two
    // errors.
    items->CurrentItemType = GameElementsRandomizer::ItemTypes::GEOMETRY;
    items->InitializeCurrentList(true);
    EXPECT_EQ(items->CurrentRandomItem, nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "no card templates for this round"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "no \"RandomColors\""));
    auto* answers = Make<GameSolutionsRandomizer>();
    // Five stars let the count stand as given, so the log speaks of 0 answers, and both ways of
    // drawing give -1, which is no valid index.
    answers->SetMaxSolutionValue(0);
    answers->InitializeCurrentList(true);
    EXPECT_EQ(answers->CurrentRandomSolution, -1);
    EXPECT_EQ(answers->GetRandomValue(), -1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "0 answers to draw from"));
}

}  // namespace
}  // namespace kit::testing
