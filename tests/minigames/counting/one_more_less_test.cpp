// One more, one less, played through real taps and key presses. With boxes: the counts the
// answer boxes show, one verdict for a wrong box, the second sentence in Spanish, the shared box
// template left as it is, more boxes than counts. With frames and the keypad: what is asked, the
// first digit judged, an erase before any digit, each frame counted on its own, the sentence.
#include "counting_ii_fixture.hpp"
#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/language_controller.hpp"

namespace minigames::testing {
namespace {

constexpr GameKey kFive = GameKey::PreK_1g_OneMoreLess5;

// Both helpers open the lesson on a single row and return the round once it can be played, or null
// when a step fails, so each test asserts the pointer before using it. SecondPart leads to the
// answer boxes, Frames to the keypad form.
class OneMoreLess : public CountingIILesson {
protected:
    // A box round up to its second part (the things of the first box tapped, the boxes shown).
    OneMoreLessTapGame* SecondPart(const char* number, const char* boxes) {
        // specialCase chooses the form of the round: "Tap" gives the boxes, "Keypad" in Frames
        // gives the two frames. The number column is a range and areas is how many answer boxes
        // are wanted.
        OpenWithRow(kFive, {.numberObjects = number, .areas = boxes, .specialCase = "Tap"});
        auto* g = NextRound<OneMoreLessTapGame>();
        if (!g) return nullptr;
        Listen();
        // The loop walks a list made before the first tap, because tapeableObjects holds the
        // things to count now and the answer boxes in the second part.
        for (auto& thing : lesson::ObjectList(g->tapeableObjects))
            if (!player_->Tap(*thing)) return nullptr;
        // The boxes are not there at once after the last tap, so the engine runs until there are
        // as many selection buttons as the round's own numberAreas. If they do not come in time
        // the result is null.
        if (!eng_->RunUntil([&] { return int(robot::SelectionButtons(*g).size()) == g->numberAreas; }, 5, 0.05)) return nullptr;
        return g;
    }
    std::multiset<int> Shown(OneMoreLessTapGame& g) {
        // A multiset leaves the order of the boxes out of the comparison but still shows a count
        // that appears twice.
        std::multiset<int> counts;
        for (auto& box : g.tapeableObjects) counts.insert(OneMoreLessTapGame::ShownCount(*box));
        return counts;
    }
    OneMoreLessFramesTapGame* Frames(const char* number) {
        OpenWithRow(kFive, {.numberObjects = number, .specialCase = "Keypad"});
        auto* g = NextRound<OneMoreLessFramesTapGame>();
        if (g) Listen();
        return g;
    }
};

TEST_F(OneMoreLess, TheAnswerBoxesShowOneMoreTheSameAndOneLess) {
    struct Case {
        const char* boxes;
        size_t shown;
    } cases[] = {{"1", 1}, {"2", 2}, {"3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes);
        // With q fixed at 2 the only possible answers are 3 (one more) and 1 (one less), so the
        // expected counts can be written down although the round chooses more or less by itself.
        OneMoreLessTapGame* g = SecondPart("1-3", c.boxes);  // q is 2
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_EQ(g->questionNumber, 2);
        EXPECT_EQ(OneMoreLessTapGame::ShownCount(*g->questionBox), 2);
        // One box holds just the answer, a second adds q itself, and a third completes the set.
        // For one less, that is {1}, then {1, 2}, then {1, 2, 3}.
        std::multiset<int> want = {g->answer};
        if (c.shown >= 2) want.insert(2);
        if (c.shown == 3) want = {1, 2, 3};
        EXPECT_EQ(Shown(*g), want);
        const std::string asked = g->caseMoreOrLess == 0 ? "one more" : "one less";
        auto* label = g->textInstruction2->GetComponent<engine::ui::RichTextLabel>();
        EXPECT_NE(label->text.find("Tap the box with " + asked + " "), std::string::npos) << label->text;
        EXPECT_TRUE(label->text.ends_with(".")) << label->text;
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        EXPECT_EQ(Progress()->currentStarRound(), 1);
        // A new engine for each case lets SecondPart open the lesson from the start again with
        // another number of boxes.
        StopEngine();
        StartEngine();
    }
}

TEST_F(OneMoreLess, AWrongBoxLosesTheRoundOnceWithOneShake) {
    OneMoreLessTapGame* g = SecondPart("2-5", "3");
    ASSERT_NE(g, nullptr) << robot_->problem;
    engine::GameObject* wrong = nullptr;
    // The last wrong button found is kept; with three boxes there are two wrong ones and either
    // will do.
    for (auto& b : robot::SelectionButtons(*g))
        if (!b->GetComponent<lesson::ResponseObject>()->isCorrectAnswer) wrong = b.Get();
    ASSERT_NE(wrong, nullptr);
    ASSERT_TRUE(player_->Tap(*wrong));
    // The second tap falls on a round that is already lost. It must add no verdict, no shake and
    // no warning, which the checks below look at one by one.
    ASSERT_TRUE(player_->Tap(*wrong));
    // Only a moment passes, so that the shake is still active when it is counted.
    eng_->RunSeconds(0.1, 0.05);
    EXPECT_TRUE(g->roundEnded());
    EXPECT_EQ(wrong->GetComponent<foundation::Shaker>()->activeShakes(), 1);
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "the round has ended already"));
    // The pair is rounds played and rounds won, read back from the stored profile. A second
    // verdict would make it (2, 0).
    EXPECT_EQ(Rounds(Result(StoredProfile(), kFive)), std::make_pair(1, 0));
}

TEST_F(OneMoreLess, InSpanishTheSecondSentenceAgreesWithTheThing) {
    StartFromTheSplash(0, kFive);
    // The language is changed after the splash but before the lesson opens, so the rounds build
    // their sentences in Spanish from the start.
    ASSERT_TRUE(foundation::LanguageController::SetLanguage(engine::SystemLanguage::Spanish));
    OnlyRow(kFive, {.numberObjects = "1-3", .areas = "2", .specialCase = "Tap"});
    OpenLesson(kFive);
    // Keyed by the name of the drawn thing's template root. A thing that is not listed makes at()
    // throw, so a new thing in the box template needs its phrase here.
    const std::map<std::string, std::string> named = {{"Apple", "una manzana"}, {"Pear", "una pera"}, {"Ball", "una pelota"},
                                                      {"Chick", "un pollito"},  {"Fish", "un pez"},   {"Teddy", "un osito"}};
    for (int round = 0; round < 3; ++round) {
        auto* g = NextRound<OneMoreLessTapGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        // The round is played to its end first, because the sentence read below belongs to the
        // second part.
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        const std::string thing = g->objToFillContainers->root->name();
        const std::string text = g->textInstruction2->GetComponent<engine::ui::RichTextLabel>()->text;
        // A pear with one more gives "Toca la caja con una pera más."
        EXPECT_EQ(text, "Toca la caja con " + named.at(thing) + (g->caseMoreOrLess == 0 ? " más." : " menos.")) << thing;
        EXPECT_EQ(g->variableTextIndexes.size(), 2u);
        // The last text index carries the agreement: 544 goes with feminine things ("una"), 543
        // with masculine ones ("un").
        EXPECT_EQ(g->variableTextIndexes.back(), named.at(thing).starts_with("una") ? 544 : 543);
    }
}

TEST_F(OneMoreLess, TheBoxTemplatesThingsStayInTheirOrderWhateverTheRoundsDraw) {
    auto names = [&] {
        // The template is loaded through the engine's resources on each call, so the list read is
        // the one the rounds share, not the copy in a round's scene.
        auto box = eng_->resources().Load<engine::Template>("Templates/Counting/OneMoreLess/Box");
        std::vector<std::string> out;
        for (auto& t : box->root->GetComponent<lesson::RelatedObject>()->relatedObjects) out.push_back(t->path);
        return out;
    };
    OpenWithRow(kFive, {.numberObjects = "1-3", .areas = "2", .specialCase = "Tap"});
    const std::vector<std::string> before = names();
    std::set<std::string> drawn;
    for (int round = 0; round < 4; ++round) {
        auto* g = NextRound<OneMoreLessTapGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        drawn.insert(g->objToFillContainers->path);
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
    EXPECT_EQ(names(), before);
    // Without this, rounds that always took the first thing would pass the order check and prove
    // nothing.
    EXPECT_GT(drawn.size(), 1u) << "the rounds still draw different things";
}

TEST_F(OneMoreLess, MoreBoxesThanCountsStillMakeARoundAndAreReported) {
    // The range 1-3 gives q 2 and so only the counts 1, 2 and 3; the fourth box is left without
    // one.
    OneMoreLessTapGame* g = SecondPart("1-3", "4");
    ASSERT_NE(g, nullptr) << robot_->problem;
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Areas at most 3"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "no count left for box 4"));
    log_.Clear();
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
}

TEST_F(OneMoreLess, FramesAskForTheSecondFrameBetweenTheEndsOfTheRange) {
    for (int round = 0; round < 2; ++round) {
        OneMoreLessFramesTapGame* g = Frames("2-4");
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_EQ(g->questionNumber, 3) << "both ends of the range are left out";
        // From q 3, one more is 4 and one less is 2, so the answer may be an end of the range
        // though the question may not.
        EXPECT_EQ(g->answer, g->caseMoreOrLess == 0 ? 4 : 2);
        EXPECT_EQ(g->questionText->GetText(), "3");
        EXPECT_EQ(g->answerText->GetText(), "?");
        const std::string which = g->caseMoreOrLess == 0 ? "more" : "less";
        // The noun varies with the round, so it is cut out of the sentence: "There are 3 " is 12
        // characters long, and the noun runs from there to " here". This holds only while the
        // number has one digit.
        const std::string thing = Asked().substr(12, Asked().find(" here") - 12);
        EXPECT_EQ(Asked(), "There are 3 " + thing + " here and one " + which + " in the next frame. How many are in it?");
        StopEngine();
        StartEngine();
    }
}

TEST_F(OneMoreLess, FramesJudgeTheFirstDigitAndAnEraseBeforeItChangesNothing) {
    OneMoreLessFramesTapGame* g = Frames("1-5");
    ASSERT_NE(g, nullptr) << robot_->problem;
    // Key(-1) is the erase key.
    ASSERT_TRUE(player_->Tap(*g->Key(-1)));
    eng_->RunSeconds(0.3, 0.05);
    EXPECT_TRUE(g->canPlay) << "an erase before any digit is not an answer";
    EXPECT_EQ(g->answerText->GetText(), "?");
    ASSERT_TRUE(player_->Tap(*g->Key(robot::WrongNumberLike(g->answer))));
    eng_->RunSeconds(0.2, 0.05);
    EXPECT_TRUE(g->roundEnded()) << "the first digit is the answer";
    EXPECT_EQ(Progress()->currentStarRound(), 0);
    // The lost round left the star at 0; the robot wins the next one, which shows that the lesson
    // goes on after a wrong digit.
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Progress()->currentStarRound(), 1);
}

TEST_F(OneMoreLess, EachFrameIsCountedOnItsOwn) {
    OneMoreLessFramesTapGame* g = Frames("1-5");
    ASSERT_NE(g, nullptr) << robot_->problem;
    auto number = [](engine::GameObject& thing) {
        return lesson::DirectChild(thing, "Number")->GetComponent<engine::ui::RichTextLabel>()->text;
    };
    // The first q things stand in the first frame and index q is the first thing of the second.
    // With q 3, tapping indexes 0 to 2 shows 1, 2, 3, and index 3 must show 1 again, not 4.
    const size_t q = size_t(g->questionNumber);
    ASSERT_GE(g->tapeableObjects.size(), q + 1);
    for (size_t i = 0; i < q; ++i) ASSERT_TRUE(player_->Tap(*g->tapeableObjects[i]));
    ASSERT_TRUE(player_->Tap(*g->tapeableObjects[q]));
    EXPECT_EQ(number(*g->tapeableObjects[q - 1]), std::to_string(q));
    EXPECT_EQ(number(*g->tapeableObjects[q]), "1") << "the second frame counts from 1";
    EXPECT_TRUE(g->canPlay) << "counting is not answering";
}

}  // namespace
}  // namespace minigames::testing
