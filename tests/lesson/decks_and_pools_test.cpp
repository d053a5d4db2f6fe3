// Decks and object pools: shuffled dealing with a reshuffle after every pass, pools carried over
// to the next layout of the same template through the keeper under "GameManager", and paired
// drag and drop pools that stay paired on every pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/types.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/registry.hpp"

using namespace lesson;

namespace {

// A template is just an empty root object with a name, and that name is how the tests recognise
// what was dealt.
TemplateRef MakeTemplate(const std::string& name) {
    auto t = std::make_shared<engine::Template>();
    t->path = "Test/" + name;
    t->root = std::make_unique<engine::GameObject>(name);
    return t;
}

TemplateList MakeTemplates(std::initializer_list<const char*> names) {
    TemplateList out;
    for (auto* n : names) out.push_back(MakeTemplate(n));
    return out;
}

// Keeps the order of the deal, so drag and drop draws can be compared index by index.
std::vector<std::string> Names(const TemplateList& l) {
    std::vector<std::string> out;
    for (auto& t : l) out.push_back(t->root->name());
    return out;
}

// Each test plays rounds: Round instantiates a layout, the test draws from its pools, and EndRound
// hands the decks to the keeper under "GameManager". The next round of the same layout takes them
// over from there, while a different layout shuffles its own.
class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterLessonTypes();
        // This is static and outlives a test. A name left by an earlier test could make a first
        // round look like a continuation.
        ObjectsContainer::lastLayout.clear();
        engine::GameObject* gm = eng.world().CreateObject("GameManager");
        keeperObject = eng.world().CreateObject("ObjectsContainer", &gm->transform());
        keeperObject->AddComponent<ObjectsContainer>();
    }

    // A layout template "name" whose ObjectsContainer holds the given pools.
    TemplateRef Layout(const std::string& name, TemplateList tap, TemplateList drag = {}, TemplateList drop = {},
                       bool related = false) {
        TemplateRef t = MakeTemplate(name);
        auto pools = std::make_unique<ObjectsContainer>();
        pools->tapElements = std::move(tap);
        pools->dragElements = std::move(drag);
        pools->dropElements = std::move(drop);
        pools->dragAndDropElementsRelated = related;
        // The pools are filled before the container is attached, so each instance made from the
        // template has them from the start.
        t->root->AddComponentInert(std::move(pools));
        return t;
    }
    // The returned reference is valid only until EndRound destroys the instance.
    ObjectsContainer& Round(const TemplateRef& layout) {
        return *eng.world().Instantiate(*layout->root)->GetComponent<ObjectsContainer>();
    }
    // What Game::GameEnd does with the decks at the end of a round.
    void EndRound(ObjectsContainer& pools) {
        // The copy has to come before the destruction, as the round's container holds the only
        // current deck positions. The frame afterwards lets the object go before the next round
        // starts.
        ObjectsContainer::CopyObjectsContainer(pools, *ObjectsContainer::gameManagerObjectsContainer);
        eng.world().Destroy(&pools.gameObject());
        eng.Step(1.0 / 60);
    }

    engine::Engine eng;
    engine::GameObject* keeperObject = nullptr;
};

}  // namespace

TEST(DeckSystem, ShufflesArePermutationsAndEdgeListsSurvive) {
    engine::Random::Shared().InitState(7);
    std::vector<int> list = {1, 2, 3, 4, 5, 6};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 30; ++i) {
        auto s = DeckSystem::GetShuffleList(list);
        // A copy is sorted for the comparison, because the set of orders needs the shuffled
        // sequence itself.
        auto sorted = s;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, list);
        orders.insert(s);
        auto idx = DeckSystem::GetShuffleIndexList(list);
        std::sort(idx.begin(), idx.end());
        EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
    // Six elements have 720 orders, so 30 shuffles give far more than 10 different ones, while a
    // shuffle that returned its input would give 1.
    EXPECT_GT(orders.size(), 10u) << "shuffles should vary";
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the argument is not changed";
    EXPECT_TRUE(DeckSystem::GetShuffleList(std::vector<int>{}).empty());
    EXPECT_EQ(DeckSystem::GetShuffleList(std::vector<int>{9}), std::vector<int>{9});
    // The index list decides both order and length: {2, 0} picks 'c' and then 'a' and leaves 'b'
    // out. An index beyond the list throws.
    EXPECT_EQ(DeckSystem::GetShuffleListByIndexList(std::vector<char>{'a', 'b', 'c'}, {2, 0}),
              (std::vector<char>{'c', 'a'}));
    EXPECT_THROW(DeckSystem::GetShuffleListByIndexList(std::vector<char>{'a'}, {1}), std::out_of_range);
}

TEST(DeckSystem, DealsEveryElementOncePerPassAndReshufflesAtTheEnd) {
    engine::Random::Shared().InitState(3);
    std::vector<int> deck = {10, 20, 30};
    int position = 0;
    for (int pass = 0; pass < 5; ++pass) {
        std::multiset<int> dealt;
        // Deal advances the position through its reference argument: 0, 1, 2, and back to 0 with
        // the third card.
        for (int i = 0; i < 3; ++i) dealt.insert(DeckSystem::Deal(deck, position));
        EXPECT_EQ(dealt, (std::multiset<int>{10, 20, 30})) << "pass " << pass;
        EXPECT_EQ(position, 0) << "the last deal of a pass puts the position back to 0";
    }
    std::vector<int> empty;
    int p = 0;
    EXPECT_THROW(DeckSystem::Deal(empty, p), std::out_of_range);
    // A position beyond the three cards throws instead of wrapping round, and so does any deal
    // from an empty deck.
    p = 5;
    EXPECT_THROW(DeckSystem::Deal(deck, p), std::out_of_range);
}

TEST_F(PoolsTest, RoundsOfOneTemplateContinueTheDecksAndAnotherTemplateStartsAfresh) {
    TemplateRef a = Layout("LayoutA", MakeTemplates({"apple", "pear", "plum"}));
    TemplateRef b = Layout("LayoutB", MakeTemplates({"duck"}));
    for (int trial = 0; trial < 20; ++trial) {
        engine::Random::Shared().InitState(100 + trial);
        // The previous trial ended in LayoutA, so without this the first round would continue its
        // deck instead of starting a new one.
        ObjectsContainer::lastLayout.clear();
        // Three templates dealt two at a time over two rounds: all three before any repeat.
        ObjectsContainer& first = Round(a);
        auto firstDraw = Names(first.GetTapElements(2));
        EndRound(first);
        ObjectsContainer& second = Round(a);
        EXPECT_EQ(second.tapElementsIndex, 2) << "the second round continues the deck where the first left it";
        auto secondDraw = Names(second.GetTapElements(2));
        std::set<std::string> firstPass(firstDraw.begin(), firstDraw.end());
        // Only the first card of the second draw belongs to the first pass. Two of three cards
        // went in round one, the third comes now, and the next card already opens a new pass and
        // may repeat one.
        firstPass.insert(secondDraw.front());
        EXPECT_EQ(firstPass.size(), 3u) << "trial " << trial;
        EndRound(second);

        // A then B then A: the third round's pools are shuffled afresh.
        ObjectsContainer& other = Round(b);
        // The name of the instantiated clone is recorded, not that of the template, and this
        // happens as the round starts.
        EXPECT_EQ(ObjectsContainer::lastLayout, "LayoutB(Clone)");
        EndRound(other);
        ObjectsContainer& again = Round(a);
        // The keeper last received LayoutB's deck, so LayoutA must begin with its own pools at
        // position 0.
        EXPECT_EQ(again.tapElementsIndex, 0);
        EXPECT_EQ(ObjectsContainer::lastLayout, "LayoutA(Clone)");
        EndRound(again);
    }
}

TEST_F(PoolsTest, DrawsOfNothingAndEmptyPoolsAreHarmless) {
    ObjectsContainer& pools = Round(Layout("L", MakeTemplates({"apple", "pear"})));
    EXPECT_TRUE(pools.GetTapElements(0).empty());
    EXPECT_TRUE(pools.GetTapElements(-3).empty());
    EXPECT_EQ(pools.tapElementsIndex, 0);
    engine::LogCapture log;
    // An empty pool gives an empty list or a null element, and the matrix draw also logs an error,
    // so callers have to expect fewer elements than they asked for.
    EXPECT_TRUE(pools.GetMatrixElements(2).empty());
    EXPECT_EQ(pools.GetAuxiliarElement(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "matrix pool is empty"));
    // Restoring from the keeper after a fresh start again.
    pools.tapElementsIndex = 1;
    pools.ResetIndexesAndShuffle();
    EXPECT_EQ(pools.tapElementsIndex, 0);
}

TEST_F(PoolsTest, WithoutAKeeperTheNextRoundDealsAfreshAndSaysSo) {
    TemplateRef a = Layout("LayoutA", MakeTemplates({"apple", "pear", "plum"}));
    ObjectsContainer& first = Round(a);
    first.GetTapElements(1);
    // The first round is not closed with EndRound, which needs the keeper. The layout name still
    // matches, so the second round is one that would normally continue the deck.
    eng.world().DestroyImmediate(keeperObject);
    engine::LogCapture log;
    ObjectsContainer& second = Round(a);
    EXPECT_EQ(second.tapElementsIndex, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "keeps the decks"));
}

// Draws of three from four pairs soon cross the end of a pass: round one takes three, round two
// the last one and two of the next pass. Pairs must hold across that border and across the
// handover through the keeper.
TEST_F(PoolsTest, PairedPoolsStayPairedOnEveryPassAndAcrossRounds) {
    // drag "N" belongs with drop "N-slot"; the drop pool has one extra, unpaired template.
    TemplateRef layout = Layout("Pairs", {}, MakeTemplates({"cat", "dog", "cow", "hen"}),
                                MakeTemplates({"cat-slot", "dog-slot", "cow-slot", "hen-slot", "spare"}), true);
    engine::Random::Shared().InitState(11);
    std::map<std::string, int> seen;
    ObjectsContainer* pools = &Round(layout);
    EXPECT_EQ(pools->GetDropElementsSize(), 4) << "the drop pool is cut to the drag pool";
    for (int round = 0; round < 12; ++round) {
        auto drags = Names(pools->GetDragElements(3));
        auto drops = Names(pools->GetDropElements(3));
        // The sizes are asserted because the loop below indexes both lists.
        ASSERT_EQ(drags.size(), 3u);
        ASSERT_EQ(drops.size(), 3u);
        std::set<std::string> distinct(drags.begin(), drags.end());
        EXPECT_EQ(distinct.size(), 3u) << "one draw never repeats a template";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(drops[i], drags[i] + "-slot") << "round " << round;
            ++seen[drags[i]];
        }
        EndRound(*pools);
        // EndRound destroyed the old container, so the pointer must be set to the new round's.
        pools = &Round(layout);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PoolsTest, RelatedPoolsWithTooFewDropsAreReportedAndDealtUnpaired) {
    // The capture starts before the round because the shortage is reported while the layout is
    // being set up.
    engine::LogCapture log;
    ObjectsContainer& pools =
        Round(Layout("Short", {}, MakeTemplates({"cat", "dog", "cow"}), MakeTemplates({"cat-slot"}), true));
    EXPECT_FALSE(pools.PairedMode());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least as many drop templates"));
    // A draw may exceed its pool: five drags from three templates run into a second pass, and two
    // drops from one template give "cat-slot" twice.
    EXPECT_EQ(pools.GetDragElements(5).size(), 5u);
    EXPECT_EQ(pools.GetDropElements(2).size(), 2u);
}
