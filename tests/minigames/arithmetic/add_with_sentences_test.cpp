// Number sentences and pictures: both games won and lost, the wrong cards' operations (never
// the round's own, never a minuend above the row's maximum), the two colours of every sentence,
// the crossed-out pictures of a subtraction, the Spanish request, and the bounded draws.
#include <set>

#include "comparing_fixture.hpp"
#include "engine/random.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/effects/shaker.hpp"

namespace minigames::testing {
namespace {

// Plays number-sentence rounds through the robot child and, without a lesson, tests the drawing of
// a wrong card's operation on its own. The lesson tests open one level row, wait for a round, and
// compare the game's own fields (n1, n2, answer, operations, colour indexes) with what stands on
// the screen, is written or is heard. Card i of tapeableObjects belongs to operations[i], and that
// pairing carries the picture checks. Tests that open several rows stop and start the engine
// between them, so that each row begins afresh.
constexpr GameKey kAdd5 = GameKey::PreK_11c_AddWithSentences5;
constexpr GameKey kTakeAway5 = GameKey::PreK_13c_SubstractionSentences5;

class Sentences : public ComparingLesson {
protected:
    // Keeps the direct children that carry a ColorObject, in child order. The order matters:
    // callers tell the first group from the second by position alone.
    static std::vector<engine::GameObject*> PictureObjects(const engine::GameObject& holder) {
        std::vector<engine::GameObject*> out;
        for (auto& ch : holder.children())
            if (ch->GetComponent<lesson::ColorObject>()) out.push_back(ch.get());
        return out;
    }
    // The result of VariantColor is dereferenced unchecked, so the index must belong to an
    // existing variant; the caller asserts that firstColorIndex is not negative before it builds a
    // tag.
    static std::string Tag(const AddWithSentencesGame& g, int index) {
        return arithmetic::ColorTag(*g.VariantColor(index));
    }
};

TEST_F(Sentences, BothGamesAreWonAndLostWithTheirFeedback) {
    for (const char* family : {"Tap", "Tap2"}) {
        OpenWithRow(kAdd5, {.objects = "2-5", .areas = "3", .specialCase = family});
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(family) + (right ? " right" : " wrong"));
            auto* game = NextRound<AddWithSentencesGame>();
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right})) << robot_->problem;
            // The feedback is looked at one short step after the answer, while the shake can still
            // be counted as active.
            eng_->Step(0.05);
            EXPECT_EQ(SparklesOnScreen(*game), right ? 1 : 0);
            int shaking = 0;
            // Active shakes are summed over the whole game, so a wrong answer must shake exactly
            // one thing and a right one nothing.
            for (auto* s : game->gameObject().GetComponentsInChildren<foundation::Shaker>()) shaking += s->activeShakes();
            EXPECT_EQ(shaking, right ? 0 : 1);
        }
        // Two rounds played, one of them right. The second family expects the same pair, which
        // holds only because the engine is restarted after the first.
        EXPECT_EQ(Recorded(kAdd5), std::make_pair(2, 1));
        StopEngine();
        StartEngine();
    }
}

TEST(SentenceCards, AWrongCardNeverRepeatsTheRoundNorPassesTheMaximum) {
    // A fixed seed makes the draws the same on every run.
    engine::Random::Shared().InitState(3);
    struct Case {
        const char* name;
        // For an addition v is the total the card must show; for a subtraction it is the minuend.
        // n1 and n2 are the round's own operation, which the card must not repeat, and max is the
        // highest minuend allowed.
        int v, n1, n2, max;
        bool substract;
        std::set<CardOperation> allowed;  // every operation the card may show
    };
    // With v = 4 against the round 4 - 1, the subtractions left are 4 - 2 and 4 - 3. An addition
    // of 3 may be 1 + 2 or 2 + 1 but not 3 + 0; a zero is accepted only where nothing else is
    // left, as in 1 + 0.
    const Case cases[] = {
        {"an addition of 1", 1, 2, 1, 5, false, {{1, 0, 1}}},
        {"an addition of 3", 3, 4, 1, 5, false, {{1, 2, 3}, {2, 1, 3}}},
        {"the minuend of the round", 4, 4, 1, 5, true, {{4, 2, 2}, {4, 3, 1}}},
        // 2 - 1 is the only subtraction of 2: the minuend grows to 3 ...
        {"2 - 1 with room above", 2, 2, 1, 5, true, {{3, 1, 2}}},
        // ... unless 3 is beyond the row: then all is taken away.
        {"2 - 1 at the top of the row", 2, 2, 1, 2, true, {{2, 2, 0}}},
        {"a minuend of 1", 1, 3, 1, 5, true, {{1, 1, 0}}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            // The operation is drawn, so each case is tried twenty times. This shows that nothing
            // outside the allowed set came up, not that every allowed operation did.
            CardOperation op = AddWithSentencesGame::WrongCardOperation(c.v, c.substract, c.n1, c.n2, c.max);
            EXPECT_TRUE(c.allowed.contains(op)) << c.name << ": " << op.a << (c.substract ? " - " : " + ") << op.b << " = "
                                                << op.result;
        }
}

TEST_F(Sentences, EverySentenceHasTwoColoursAndTheGroupsWearThem) {
    // Totals of 1 and 2: one card is always 1 + 0, which has no second group to show.
    OpenWithRow(kAdd5, {.objects = "1-2", .areas = "2", .specialCase = "Tap"});
    log_.Clear();  // the row is refused by the check (a total of 1), as it should be
    for (int round = 0; round < 4; ++round) {
        auto* game = NextRound<AddWithSentencesTapGame>();
        ASSERT_NE(game, nullptr);
        // Must come before the tags are built, since they look up the variant by this index.
        ASSERT_GE(game->firstColorIndex, 0);
        EXPECT_NE(game->secondColorIndex, game->firstColorIndex);
        const std::string shown = game->gameObject().transform().Find("GameAreas/containertexto/GameText")
                                      ->gameObject().GetComponent<engine::ui::RichTextLabel>()->text;
        // Only the two numbers are coloured; the signs and the total stay outside the colour tags.
        // In a round of 1 + 0 the zero still has to wear the second colour.
        EXPECT_EQ(shown, "<size=45>" + Tag(*game, game->firstColorIndex) + std::to_string(game->n1) + "</color> + " +
                             Tag(*game, game->secondColorIndex) + std::to_string(game->n2) + "</color> = " +
                             std::to_string(game->answer) + "</size>");
        for (size_t i = 0; i < game->tapeableObjects.size(); ++i) {
            const CardOperation& op = game->operations[i];
            std::vector<engine::GameObject*> things = PictureObjects(*lesson::DirectChild(*game->tapeableObjects[i], "container"));
            // A card holds as many pictures as both its numbers together: 1 + 1 gives two, 1 + 0
            // gives one.
            ASSERT_EQ(int(things.size()), op.a + op.b);
            for (int j = 0; j < int(things.size()); ++j) {
                // The first op.a pictures belong to the first group and the rest to the second.
                // For 1 + 1 picture 0 has the first colour and picture 1 the second; for 1 + 0 the
                // second colour never appears.
                EXPECT_EQ(things[size_t(j)]->GetComponent<lesson::ColorObject>()->colorIndex,
                          j < op.a ? game->firstColorIndex : game->secondColorIndex);
                // The card's index ends the name, so pictures of different cards have different
                // names and those of one card share theirs.
                EXPECT_EQ(things[size_t(j)]->name(), "objectToCount" + std::to_string(i)) << "counted per card";
            }
        }
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
}

TEST_F(Sentences, AThingTakenAwayIsFadedCrossedAndUntouchableTheOthersCount) {
    OpenWithRow(kTakeAway5, {.objects = "3-5", .areas = "2", .specialCase = "Tap2"});
    auto* game = NextRound<AddWithSentencesTap2Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(robot_->Sentence(), "Tap the take-away that goes with the picture.");
    engine::GameObject* example = &game->gameObject().transform().Find("GameAreas/containerexample")->gameObject();
    std::vector<engine::GameObject*> things = PictureObjects(*example);
    // All n1 things are there, the ones taken away included: a subtraction marks them instead of
    // leaving them out.
    ASSERT_EQ(int(things.size()), game->n1);
    // Marked before the first tap, so that numbers spoken earlier cannot pass for the counting.
    const size_t from = robot_->ear.heard.size();
    for (int j = 0; j < game->n1; ++j) {
        engine::GameObject* thing = things[size_t(j)];
        // The last n2 things are the ones taken away. With 5 - 2, things 0 to 2 stay and things 3
        // and 4 are crossed out.
        const bool away = j >= game->n1 - game->n2;
        SCOPED_TRACE("thing " + std::to_string(j) + (away ? ", taken away" : ""));
        EXPECT_EQ(thing->GetComponent<lesson::ColorObject>()->colorIndex, away ? game->secondColorIndex : game->firstColorIndex);
        EXPECT_EQ(thing->GetComponent<foundation::Fade>() != nullptr, away);
        if (away) {
            EXPECT_FLOAT_EQ(lesson::DirectChild(*thing, "body")->GetComponent<engine::ui::Image>()->color.a, 0.5f);
            EXPECT_TRUE(std::any_of(thing->children().begin(), thing->children().end(),
                                    [](auto& ch) { return ch->name().starts_with("Cross"); }));
            EXPECT_FALSE(thing->GetComponent<lesson::Tapeable>());
        } else {
            ASSERT_TRUE(player_->Tap(*thing));
        }
    }
    // The things that stay are counted aloud, 1 to n1 - n2, and none of that answers.
    EXPECT_TRUE(robot_->ear.HeardSince(from, std::to_string(game->n1 - game->n2) + ";_English"));
    // With 5 - 2 the count reaches 3 and a 4 must not be heard, which would mean that a
    // crossed-out thing had been counted.
    EXPECT_FALSE(robot_->ear.HeardSince(from, std::to_string(game->n1 - game->n2 + 1) + ";_English"));
    EXPECT_TRUE(game->canPlay);
    // Each card shows a different subtraction; the right one is the round's.
    std::set<std::pair<int, int>> shown;
    // A set drops repeated pairs, so it is as large as the list only when no two cards show the
    // same subtraction.
    for (auto& op : game->operations) shown.insert({op.a, op.b});
    EXPECT_EQ(shown.size(), game->operations.size());
    EXPECT_TRUE(shown.contains({game->n1, game->n2}));
}

TEST_F(Sentences, InSpanishTheRequestAgreesWithSumaAndResta) {
    struct Case {
        GameKey key;
        const char* sentence;
    };
    for (const Case& c : {Case{kAdd5, "Toca la suma que va con el dibujo."}, Case{kTakeAway5, "Toca la resta que va con el dibujo."}}) {
        OpenWithRow(c.key, {.objects = "3-5", .areas = "2", .specialCase = "Tap2"}, engine::SystemLanguage::Spanish);
        auto* game = NextRound<AddWithSentencesTap2Game>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(robot_->Sentence(), c.sentence);
        // Both operations must give the same single index, though their sentences differ in the
        // word for the operation.
        EXPECT_EQ(game->variableTextIndexes, std::vector<int>{544});
        StopEngine();
        StartEngine();
    }
}

TEST_F(Sentences, ARangeWithTooFewValuesMakesFewerCardsAndSaysSo) {
    // Totals 2-3 and three cards: the answer and one other value at most; no endless draw.
    OpenWithRow(kAdd5, {.objects = "2-3", .areas = "3", .specialCase = "Tap"});
    auto* game = NextRound<AddWithSentencesTapGame>();
    ASSERT_NE(game, nullptr);
    // Two cards instead of three, one for each total the row can give.
    EXPECT_EQ(game->tapeableObjects.size(), 2u);
    std::set<int> values(game->values.begin(), game->values.end());
    EXPECT_EQ(values, (std::set<int>{2, 3}));
    // The shortage is reported twice: once for the row's column and once for the card that found
    // no value.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'NumberObjects': 2-3 cannot give 3 cards different values"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "has no value left for card 3 of 3"));
    log_.Clear();
}

}  // namespace
}  // namespace minigames::testing
