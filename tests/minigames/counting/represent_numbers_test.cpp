// Representing numbers, played by the robot child: one holder holds N and the others hold other
// counts; a row with no other count; kinds told apart by their names; and the layout options:
// pictures instead of items, a selection button with items to count, mixed kinds, turned cards.
#include "counting_families_fixture.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "lesson/round_rules.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;

// The items a holder holds (in its slots), and those of them shown.
std::pair<int, int> Items(GameObject& holder) {
    int all = 0, shown = 0;
    if (GameObject* slots = lesson::DirectChild(holder, "container"))
        for (auto& slot : slots->children())
            for (auto& item : slot->children()) {
                ++all;
                auto* image = item->transform().Find("body") ? item->transform().Find("body")->gameObject().GetComponent<engine::ui::Image>() : nullptr;
                shown += image && image->enabled();
            }
    return {all, shown};
}

TEST(RepresentNumbersKinds, TwoKindsDifferInTheFirstPartOfTheirNamesAndInTheSecondWhenBothHaveTwo) {
    struct Case {
        const char* a;
        const char* b;
        bool differ;
    } cases[] = {{"Apple", "Pear", true},      {"A_B", "C_B", false}, {"A_B", "A_C", false},
                 {"A_B", "C_D", true},         {"A_B_C", "D_B_E", true}, {"A_B", "C", true}};
    for (const Case& c : cases)
        EXPECT_EQ(RepresentNumbersTapGame::KindsDiffer(c.a, c.b), c.differ) << c.a << " / " << c.b;
}

class RepresentingNumbers : public FamilyLesson {};

TEST_F(RepresentingNumbers, OneHolderHoldsTheNumberTheOthersOtherCountsAndOnlyItIsRight) {
    OpenWithRow(GameKey::PreK_1f_RepresentNumbers5, {.objects = "3-5", .areas = "3"});
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = NextRound<RepresentNumbersTapGame>();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->tapeableObjects.size(), 3u);
        for (size_t h = 0; h < 3; ++h) {
            GameObject& holder = *g->tapeableObjects[h];
            const int count = g->CountOf(holder);
            EXPECT_EQ(Items(holder).first, count);
            EXPECT_EQ(count == g->answer, h == 0) << "only the right holder holds " << g->answer;
            EXPECT_EQ(holder.GetComponent<lesson::ResponseObject>()->isCorrectAnswer, h == 0);
            // Items of each holder are named apart, so they are counted and coloured apart.
            for (auto& slot : lesson::DirectChild(holder, "container")->children())
                for (auto& item : slot->children()) EXPECT_EQ(item->name().front(), char('0' + h));
        }
        const std::string number = lesson::SentenceNumber(g->answer, "#4D86D7", lesson::NumberTags::ColourOutside);
        EXPECT_NE(robot_->Sentence().find("Tap the tray with " + number + " "), std::string::npos) << robot_->Sentence();
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
    }
}

TEST_F(RepresentingNumbers, ARowWithNoOtherCountIsReportedAndTheOtherHoldersStillDiffer) {
    OpenWithRow(GameKey::PreK_1f_RepresentNumbers5, {.objects = "4", .areas = "3"});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'NumberObjects': only 4, and with more than one holder"));
    auto* g = NextRound<RepresentNumbersTapGame>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "gives no count besides 4 in 100 draws"));
    for (size_t h = 1; h < 3; ++h) EXPECT_NE(g->CountOf(*g->tapeableObjects[h]), 4);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    log_.Clear();
}

TEST_F(RepresentingNumbers, TheLayoutOptionsPicturesSelectionButtonsMixedKindsAndTurnedCards) {
    // The five exercise's "Other" family deals the die cards and the mixed trays in turn; the twenty
    // exercise's trays have selection buttons.
    OpenWithRow(GameKey::K_1f_RepresentNumbers5, {.objects = "3-5", .kinds = "1", .areas = "3", .family = "Other"});
    bool dice = false, mixed = false;
    for (int round = 0; round < 2; ++round) {
        auto* g = NextRound<RepresentNumbersTapGame>();
        ASSERT_NE(g, nullptr);
        if (!g->spritesToChangeInsteadInstantiateObjects.empty()) {
            dice = true;
            EXPECT_TRUE(g->randomRotation);
            for (auto& h : g->tapeableObjects) {
                auto* picture = lesson::DirectChild(*h, "cambiable")->GetComponent<engine::ui::Image>();
                EXPECT_EQ(picture->sprite->name(), "dice_" + std::to_string(g->CountOf(*h)));
            }
        } else {
            mixed = true;
            ASSERT_TRUE(g->useAllObjectTypesForChildren);
            std::set<std::string> kinds;
            for (auto& h : g->tapeableObjects)
                for (auto& slot : lesson::DirectChild(*h, "container")->children())
                    for (auto& item : slot->children()) kinds.insert(lesson::BaseName(item->name()).substr(1));
            EXPECT_GE(kinds.size(), 2u) << "items of several kinds";
            EXPECT_NE(robot_->Sentence().find("thing"), std::string::npos) << "named by generalTextIndex";
        }
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
    EXPECT_TRUE(dice && mixed);

    StopEngine();
    StartEngine();
    OpenWithRow(GameKey::K_3d_RepresentNumbers20, {.objects = "8-15", .areas = "3"});
    auto* g = NextRound<RepresentNumbersTapGame>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->useSelectionButton);
    for (auto& h : g->tapeableObjects) {
        GameObject* button = lesson::DirectChild(*h, "botonSeleccion");
        ASSERT_NE(button->GetComponent<lesson::ResponseObject>(), nullptr) << "the button takes the answer";
        EXPECT_EQ(h->GetComponent<lesson::ResponseObject>(), nullptr);
        const int count = g->CountOf(*h);
        // Up to ten items a holder fills eleven places, the spare ones invisible.
        EXPECT_EQ(Items(*h), std::make_pair(std::max(count, 11), count));
    }
    // The items can be tapped to count them; a tap is not an answer.
    GameObject& holder = *g->tapeableObjects.back();
    GameObject* item = lesson::DirectChild(holder, "container")->children().front()->children().front().get();
    ASSERT_TRUE(Listen());
    ASSERT_TRUE(player_->Tap(*item));
    EXPECT_TRUE(item->GetComponent<lesson::Tapeable>()->tapped);
    EXPECT_FALSE(g->roundEnded());
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
}

}  // namespace
}  // namespace minigames::testing
