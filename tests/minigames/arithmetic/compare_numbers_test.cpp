// Comparing numbers by dragging and by tapping: the judged answer and its feedback, the sentence
// of each question and card count in English and Spanish, a late drop, the numbers drawn, and
// the level rows the games refuse.
#include <set>

#include "comparing_fixture.hpp"
#include "engine/document.hpp"
#include "foundation/effects/shaker.hpp"
#include "lesson/template_check.hpp"

namespace minigames::testing {
namespace {

// Plays the drag and tap games of comparing numbers through the robot child, then checks the level
// rows directly without a lesson. A lesson test opens one row, waits for a round, reads the
// question, the cards and the sentence, and answers right or wrong on purpose. Question 0 asks for
// the greatest number and the other question for the smallest. The rounds of one opening add to
// the same record, so results are compared with the record taken just before, and the engine is
// restarted between rows.
constexpr GameKey kPreK = GameKey::PreK_4c_CompareNumbers;

class CompareNumbers : public ComparingLesson {
protected:
    // Reads the numbers in list order. Each card must carry a ColorObject, because the component
    // is used without a check.
    static std::vector<int> Numbers(const lesson::ObjectList& cards) {
        std::vector<int> out;
        for (auto& c : cards) out.push_back(c->GetComponent<lesson::ColorObject>()->GetNumberText());
        return out;
    }
};

TEST_F(CompareNumbers, ARightAnswerSparklesAndAWrongOneOnlyShakes) {
    for (const char* family : {"DragAndDrop", "Tap"}) {
        OpenWithRow(kPreK, {.objects = "1-9", .types = "1-2", .areas = "2-3", .specialCase = family});
        // Right and wrong alternate, so a sparkle or a shake left over from one round would show
        // up in the count of the next.
        for (bool right : {true, false, true, false}) {
            SCOPED_TRACE(std::string(family) + (right ? ", right" : ", wrong"));
            lesson::Game* game = robot_->WaitForRound();
            ASSERT_NE(game, nullptr) << robot_->problem;
            // The count of right answers keeps growing over the four rounds, so only the
            // difference made by this one is judged.
            const int before = Recorded(kPreK).second;
            ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right})) << robot_->problem;
            EXPECT_EQ(Recorded(kPreK).second, before + (right ? 1 : 0));
            eng_->Step(0.05);
            EXPECT_EQ(SparklesOnScreen(*game), right ? 1 : 0) << "a sparkle only for a right answer";
            int shaking = 0;
            for (auto* s : game->gameObject().GetComponentsInChildren<foundation::Shaker>()) shaking += s->activeShakes();
            EXPECT_EQ(shaking, right ? 0 : 1);
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(CompareNumbers, EachQuestionAndCardCountHasItsSentenceInEnglishAndSpanish) {
    using engine::SystemLanguage;
    struct Case {
        const char* family;
        SystemLanguage language;
        // The number of cards, as the row's text. It decides the wording: two cards ask for the
        // bigger number, three for the biggest.
        const char* areas;
        const char* biggest;   // the sentence asking for the greatest number
        const char* smallest;  // and the smallest
    };
    const Case cases[] = {
        {"DragAndDrop", SystemLanguage::English, "2", "Fill the box with the card that has the bigger number",
         "Fill the box with the card that has the smaller number"},
        {"DragAndDrop", SystemLanguage::English, "3", "Fill the box with the card that has the biggest number",
         "Fill the box with the card that has the smallest number"},
        // In Spanish every sentence of the drag game comes from its own lists.
        {"DragAndDrop", SystemLanguage::Spanish, "2", "Arrastra a la caja la tarjeta con el número más grande de los dos",
         "Arrastra a la caja la tarjeta con el número más pequeño de los dos"},
        {"DragAndDrop", SystemLanguage::Spanish, "3", "Arrastra a la caja la tarjeta con el número más grande de los tres",
         "Arrastra a la caja la tarjeta con el número más pequeño de los tres"},
        {"Tap", SystemLanguage::English, "2", "Tap the bigger number.", "Tap the smaller number."},
        {"Tap", SystemLanguage::English, "3", "Tap the biggest number.", "Tap the smallest number."},
        // The tap game has Spanish lists for three cards only.
        {"Tap", SystemLanguage::Spanish, "2", "Toca el número mayor.", "Toca el número menor."},
        {"Tap", SystemLanguage::Spanish, "3", "Toca el número más grande de los tres.",
         "Toca el número más pequeño de los tres."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::string(engine::SystemLanguageName(c.language)) + " " + c.areas);
        OpenWithRow(kPreK, {.objects = "1-9", .areas = c.areas, .specialCase = c.family}, c.language);
        std::set<std::string> seen;
        // The question is drawn anew each round, so rounds are played until both sentences have
        // come, with 40 as the limit that keeps the test from running for ever.
        for (int round = 0; round < 40 && seen.size() < 2; ++round) {
            lesson::Game* game = robot_->WaitForRound();
            ASSERT_NE(game, nullptr) << robot_->problem;
            // Each game class holds its own round, so the family decides the cast. The std::string
            // makes this a comparison of the text; two char pointers would be compared by address.
            const int question = c.family == std::string("Tap") ? dynamic_cast<CompareNumbersTapGame*>(game)->round.question
                                                                : dynamic_cast<CompareNumbersDragAndDropGame*>(game)->round.question;
            EXPECT_EQ(robot_->Sentence(), question == 0 ? c.biggest : c.smallest);
            seen.insert(robot_->Sentence());
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        // Without this a run in which one question never came would pass, having checked only half
        // of the sentences.
        EXPECT_EQ(seen.size(), 2u) << "both questions came";
        StopEngine();
        StartEngine();
    }
}

TEST_F(CompareNumbers, ACardDroppedAfterTheAnswerFliesBackUnjudged) {
    OpenWithRow(kPreK, {.objects = "1-9", .areas = "3", .specialCase = "DragAndDrop"});
    auto* game = NextRound<CompareNumbersDragAndDropGame>();
    ASSERT_NE(game, nullptr);
    // The round is answered first, so the drag below comes when the answer has already been
    // judged.
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    engine::GameObject* left = nullptr;
    // Cards whose parent is named "0" are passed over; of the others the last one is kept, to be
    // dropped late.
    for (auto& c : game->drageableObjects)
        if (c->parent() && c->parent()->name() != "0") left = c.Get();
    ASSERT_NE(left, nullptr);
    // Both the place and the record are noted before the late drop, as the checks below compare
    // with them.
    const engine::Vec3 home = left->transform().position();
    const auto recorded = Recorded(kPreK);
    ASSERT_TRUE(player_->Drag(*left, *game->dropeableObjects.front()));
    eng_->Step(0.05);
    EXPECT_EQ(left->transform().position().xy(), home.xy()) << "the late card goes back";
    EXPECT_EQ(Recorded(kPreK), recorded) << "and nothing more is recorded";
    // The one sparkle is that of the right answer; a second would mean that the late card had been
    // judged too.
    EXPECT_EQ(SparklesOnScreen(*game), 1);
}

TEST_F(CompareNumbers, TheCardsShowDifferentNumbersAndTheAnswerIsTheirExtreme) {
    // Three cards from 1-3: the three numbers in some order.
    OpenWithRow(kPreK, {.objects = "1-3", .areas = "3", .specialCase = "Tap"});
    for (int round = 0; round < 4; ++round) {
        auto* game = NextRound<CompareNumbersTapGame>();
        ASSERT_NE(game, nullptr);
        std::vector<int> shown = Numbers(game->tapeableObjects);
        // Three cards and three possible numbers leave no room for a repeat, so a draw such as 1,
        // 3, 3 fails here.
        EXPECT_EQ(std::multiset<int>(shown.begin(), shown.end()), (std::multiset<int>{1, 2, 3}));
        // As 1 to 3 are all on the table, the greatest is always 3 and the smallest always 1,
        // whatever the order of the cards.
        EXPECT_EQ(game->answer, game->round.question == 0 ? 3 : 1);
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
}

TEST_F(CompareNumbers, ARangeTooSmallForTheCardsEndsItsDrawsAndSaysSo) {
    // Two values for three cards: the draw gives up on the repeat instead of looping for ever.
    OpenWithRow(kPreK, {.objects = "4-5", .areas = "3", .specialCase = "Tap"});
    auto* game = NextRound<CompareNumbersTapGame>();
    ASSERT_NE(game, nullptr);
    std::vector<int> shown = Numbers(game->tapeableObjects);
    // The set hides which number was repeated: 4, 5, 4 and 5, 4, 5 both pass, but three equal
    // cards do not.
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{4, 5}));
    // Said twice: by the lesson's check of the row, naming the table, the row and the column, and
    // by the round that had to repeat a number.
    std::vector<std::string> errors;
    for (auto& e : log_.Entries())
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    // Asserted, not just expected, because the lines below read both entries by index.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].starts_with("0_PreK/Levels/PreK_Levels.csv: row PreK_4c_CompareNumbers star 1-10 (Tap): "
                                      "column 'NumberObjects'"))
        << errors[0];
    EXPECT_NE(errors[1].find("cannot give 3 cards different numbers"), std::string::npos) << errors[1];
    log_.Clear();
}

TEST(CompareNumbersRows, ARowTheGamesCannotPlayIsNamedByItsColumn) {
    struct Case {
        const char* objects;
        const char* areas;
        const char* types;
        std::vector<std::string> columns;  // the columns blamed, in order
    };
    // An empty list means that the row can be played. Both ends of a range count: 2-4 areas is
    // refused for its 4, although 2 and 3 would do. The range 3-4 holds two numbers, one fewer
    // than its three cards need.
    const Case cases[] = {
        {"1-5", "2-3", "1", {}},
        {"1-5", "2-4", "1", {"Areas"}},  // four cards have no sentence
        {"1-5", "1", "1", {"Areas"}},
        {"3-4", "3", "1", {"NumberObjects"}},  // two numbers for three cards
        {"1-5", "2", "0", {"ObjectTypes"}},
    };
    for (const Case& c : cases) {
        lesson::GameRoundParams row;
        ASSERT_TRUE(row.Clone({GameKey::PreK_4c_CompareNumbers, "1", c.objects, "1", c.types, false, "0", false, c.areas, "Tap"}));
        std::vector<std::string> columns;
        // Each problem begins with the word column, a space and a quote, eight characters in all,
        // so the name starts at index 8 and runs to the next quote. For 'Areas' that quote is at
        // 13, and 13 - 8 gives the five letters.
        for (const std::string& p : CompareNumbersRowProblems(row)) columns.push_back(p.substr(8, p.find('\'', 8) - 8));
        // Whole lists are compared, so an extra complaint or another order fails as well as a
        // missing one.
        EXPECT_EQ(columns, c.columns) << c.objects << " " << c.areas;
    }
}

}  // namespace
}  // namespace minigames::testing
