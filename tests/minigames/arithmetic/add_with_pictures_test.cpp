// Adding and taking away with pictures, played by the robot child through real taps, drags and
// presses: the sum built step by step on the balance (leaning, the first number said after the
// instruction, the second group in its own colour, number tiles that show their numbers, the
// levelling on the right tile), its tile values and sizes, a total of one, and the picture
// groups merged at the answer.
#include <array>
#include <set>

#include "adding_fixture.hpp"
#include "engine/random.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/language_controller.hpp"
#include "lesson/interaction/balanza.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames::testing {
namespace {

using arithmetic::ColorDigits;
using engine::GameObject;

std::string PictureHex(const GameObject& p) {
    return ColorDigits(arithmetic::GroupColor(p).value_or(engine::Color::Clear()));
}
// The pictures in the basket's slots.
std::vector<GameObject*> InBasket(const AddWithPicturesDragAndDropGame& g) {
    std::vector<GameObject*> out;
    for (auto& slot : g.basket->transform().Find("container")->gameObject().children())
        for (auto& ch : slot->children())
            if (ch->Alive()) out.push_back(ch.get());
    return out;
}
float PlateY(const lesson::Balanza& b, const engine::Handle<GameObject>& plate) {
    return plate->transform().localPosition().y;
}

class PictureRounds : public AddingLesson {
protected:
    std::string Label(const AddWithPicturesDragAndDropGame& g) { return g.gameText2->GetText(); }
};

TEST_F(PictureRounds, TheBalanceLeansUntilTheSumIsBuiltAndLevelsOnTheRightTile) {
    OpenWithRow(GameKey::PreK_11b_AddWithPictures5, "3-5", "3", /*hide=*/false, "DragAndDrop");
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right tile" : "wrong tile");
        const size_t heard = robot_->ear.heard.size();
        auto* g = NextRound<AddWithPicturesDragAndDropGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        lesson::Balanza& balance = *g->balance;
        // Leaning to the basket's side from the start, without its tick.
        EXPECT_FLOAT_EQ(PlateY(balance, balance.rightPlate) - PlateY(balance, balance.leftPlate), 100);
        EXPECT_NEAR(balance.aguja->transform().eulerAngles().z, 30, 1e-3);
        EXPECT_FALSE(balance.tick->activeSelf());
        std::vector<GameObject*> first = InBasket(*g);
        ASSERT_EQ(int(first.size()), g->n1);
        const std::string hex1 = PictureHex(*first.front());
        for (GameObject* p : first) EXPECT_EQ(PictureHex(*p), hex1);
        EXPECT_EQ(Label(*g), "");

        // A hasty tap on the basket while the instruction is said: the first number waits for it.
        ASSERT_TRUE(foundation::AudioController::readingText);
        ASSERT_TRUE(player_->Tap(*g->basket));
        const std::string number = std::to_string(g->n1) + "_English";
        while (foundation::AudioController::readingText) {
            ASSERT_FALSE(robot_->ear.HeardSince(heard, number)) << "the number over the instruction";
            eng_->Step(0.05);
        }
        ASSERT_TRUE(eng_->RunUntil([&] { return robot_->ear.HeardSince(heard, number); }, 0.5, 0.05));
        EXPECT_EQ(Label(*g), "<size=70><color=#" + hex1 + ">" + std::to_string(g->n1) + "</color></size>");

        // The second group comes in its own colour, and the label shows the sum.
        ASSERT_TRUE(eng_->RunUntil([&] { return robot::PictureToDrag(*g) != nullptr; }, 3, 0.05));
        ASSERT_EQ(int(g->drageableObjects.size()), g->n2);
        const std::string hex2 = PictureHex(*g->drageableObjects.front());
        EXPECT_NE(hex2, hex1);
        for (auto& p : g->drageableObjects) EXPECT_EQ(PictureHex(*p), hex2);
        EXPECT_EQ(Label(*g), "<size=70><color=#" + hex1 + ">" + std::to_string(g->n1) + "</color> + <color=#" + hex2 +
                                 ">" + std::to_string(g->n2) + "</color></size>");
        const std::string help = robot_->Sentence();
        EXPECT_EQ(help.find("Drag <size=40><color=#" + hex2 + ">" + std::to_string(g->n2) + "</color></size> "), 0u) << help;
        EXPECT_TRUE(help.ends_with(" into the basket.")) << help;
        // A picture let go on the empty plate goes back; the basket takes it.
        GameObject* picture = robot::PictureToDrag(*g);
        ASSERT_TRUE(player_->Drag(*picture, *g->rightArea));
        EXPECT_EQ(g->cont, 0);
        EXPECT_EQ(picture->transform().parent(), &g->dragArea->transform());
        while (GameObject* p = robot::PictureToDrag(*g)) ASSERT_TRUE(player_->Drag(*p, *g->basket));
        EXPECT_EQ(int(InBasket(*g).size()), g->answer);
        EXPECT_EQ(g->gameCase, 2);

        // The tiles, two seconds later, each showing its number and sized by it.
        ASSERT_TRUE(eng_->RunUntil([&] { return robot::Tile(*g, true) != nullptr; }, 3, 0.05));
        std::vector<int> values;
        for (auto& t : g->drageableObjects) {
            auto* look = t->GetComponent<lesson::ColorObject>();
            const int v = look->GetNumberText();
            values.push_back(v);
            EXPECT_TRUE(look->number->activeInHierarchy()) << "tile " << v << " shows its number";
            EXPECT_FLOAT_EQ(t->transform().localScale().x,
                            g->objectScale * AddWithPicturesDragAndDropGame::TileScale(v, g->numberObjectsMax));
        }
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_NE(std::find(values.begin(), values.end(), g->answer), values.end());
        EXPECT_EQ(robot_->Sentence().find("Well done! How many "), 0u) << robot_->Sentence();
        // A tile let go on the basket goes back: only the empty plate takes it.
        GameObject* tile = robot::Tile(*g, right);
        ASSERT_TRUE(player_->Drag(*tile, *g->basket));
        EXPECT_TRUE(g->canPlay);

        ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right})) << robot_->problem;
        EXPECT_EQ(tile->transform().parent(), &g->rightArea->transform());
        eng_->RunSeconds(2.1);
        if (right) {
            EXPECT_FLOAT_EQ(PlateY(balance, balance.rightPlate), PlateY(balance, balance.leftPlate)) << "level";
            EXPECT_NEAR(balance.aguja->transform().eulerAngles().z, 0, 1e-3);
            EXPECT_TRUE(balance.tick->activeSelf());
        } else {
            EXPECT_FLOAT_EQ(PlateY(balance, balance.rightPlate) - PlateY(balance, balance.leftPlate), 100) << "still leaning";
            EXPECT_NE(tile->GetComponent<foundation::Shaker>(), nullptr);
            EXPECT_FALSE(balance.tick->activeSelf());
        }
        EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
    }
}

TEST(BalanceTiles, TheAnswerAndOtherValuesOfTheRangeThenAOneThenNoMore) {
    struct Case {
        int answer, count, lo, hi;
        std::vector<int> exactly;  // empty: any values of the range, checked below
    } cases[] = {
        {4, 2, 4, 5, {4, 5}},
        {4, 3, 4, 5, {1, 4, 5}},        // the range is used up: a 1 comes in
        {4, 5, 4, 5, {1, 4, 5}},        // and any further tile is left out
        {1, 3, 1, 2, {1, 2}},           // 1 is there already: nothing more
        {7, 1, 2, 10, {7}},
        {7, 4, 2, 10, {}},
    };
    for (const Case& c : cases)
        for (uint32_t seed : {3u, 4u, 5u}) {
            engine::Random::Shared().InitState(seed);
            std::vector<int> v = AddWithPicturesDragAndDropGame::TileValues(c.answer, c.count, c.lo, c.hi);
            if (!c.exactly.empty()) {
                EXPECT_EQ(v, c.exactly) << c.answer << " of " << c.lo << "-" << c.hi << ", " << c.count << " tiles";
                continue;
            }
            ASSERT_EQ(int(v.size()), c.count);
            EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
            EXPECT_EQ(std::adjacent_find(v.begin(), v.end()), v.end()) << "no value twice";
            EXPECT_NE(std::find(v.begin(), v.end(), c.answer), v.end());
            for (int x : v) EXPECT_TRUE(x >= c.lo && x <= c.hi) << x;
        }
    // Sizes: a range up to 5 grows from 0.8 (1) to 1.0 (5); a range of 6 or more from 0.55 to 1.0 (10).
    const std::array<std::array<float, 3>, 4> sizes = {{{4, 5, 0.95f}, {1, 5, 0.8f}, {10, 10, 1.0f}, {1, 10, 0.55f}}};
    for (auto [v, max, factor] : sizes)
        EXPECT_FLOAT_EQ(AddWithPicturesDragAndDropGame::TileScale(int(v), int(max)), factor) << v << " of " << max;
}

TEST_F(PictureRounds, ABalanceRowWithATotalOfOneIsReportedAndItsRoundsStillEnd) {
    OpenWithRow(GameKey::PreK_11b_AddWithPictures5, "1", "2", /*hide=*/false, "DragAndDrop");
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "leaves no second group to drag into the basket"));
    auto* g = NextRound<AddWithPicturesDragAndDropGame>();
    ASSERT_NE(g, nullptr) << robot_->problem;
    EXPECT_EQ((std::array{g->n1, g->n2}), (std::array{1, 0}));
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem << " (no second group to drag: the tiles come anyway)";
    log_.Clear();
}

TEST_F(PictureRounds, PictureGroupsMergeIntoTheResultAtTheAnswerRightOrWrong) {
    for (GameKey key : {GameKey::PreK_12b_AddWithPictures10, GameKey::PreK_14b_SubstractWithPictures10}) {
        SCOPED_TRACE(learners::GameKeyName(key));
        OpenWithRow(key, "5-10", "3", /*hide=*/false, "Tap");
        for (bool right : {true, false}) {
            auto* g = NextRound<AddWithPicturesTapGame>();
            ASSERT_NE(g, nullptr) << robot_->problem;
            engine::Transform* areas = g->gameLayout->transform().Find("GameAreas");
            auto label = [&](const char* name) {
                return areas->Find(name)->gameObject().GetComponent<engine::ui::RichTextLabel>()->text;
            };
            EXPECT_EQ(int(g->leftPart->transform().childCount()), g->n1);
            EXPECT_EQ(int(g->rightPart->transform().childCount()), g->n2);
            EXPECT_EQ(label("n1Text"), std::to_string(g->n1));
            EXPECT_EQ(label("n2Text"), std::to_string(g->n2));
            EXPECT_EQ(ActiveButtons(*g).size(), 3u);
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;

            // One group in the middle holding the result, labelled with it, whatever was pressed.
            int shown = 0;
            for (auto& p : g->tapeableObjects) {
                EXPECT_EQ(p->transform().parent(), &g->leftPart->transform());
                shown += p->activeSelf();
            }
            EXPECT_EQ(shown, g->answer);
            EXPECT_NEAR(g->leftPart->transform().position().x, areas->position().x, 0.01);
            EXPECT_NEAR(areas->Find("n1Text")->position().x, areas->position().x, 0.01);
            EXPECT_NEAR(areas->Find("Back1")->position().x, areas->position().x, 0.01);
            EXPECT_EQ(label("n1Text"), std::to_string(g->answer));
            for (const char* gone : {"n2Text", "Back2", "TapNormalArea/RightPart", "TapNormalArea/Sign"})
                EXPECT_FALSE(areas->Find(gone)->gameObject().activeSelf()) << gone;
            EXPECT_EQ(ActiveButtons(*g).size(), 1u);
            EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(PictureRounds, SpanishSentencesAgreeWithThePictures) {
    struct Case {
        GameKey key;
        const char* family;
        const char* feminine;   // with apples ("manzanas")
        const char* noun;       // a masculine noun of the layout's pictures
        const char* masculine;  // with it
    } cases[] = {
        {GameKey::PreK_12b_AddWithPictures10, "Tap", "Junta las manzanas de los dos grupos. ¿Cuántas manzanas hay en total?",
         "pollitos", "Junta los pollitos de los dos grupos. ¿Cuántos pollitos hay en total?"},
        {GameKey::PreK_14b_SubstractWithPictures10, "Tap",
         "De las manzanas de la izquierda, quita el número de la derecha. ¿Cuántas manzanas quedan?", "pollitos",
         "De los pollitos de la izquierda, quita el número de la derecha. ¿Cuántos pollitos quedan?"},
        {GameKey::PreK_12b_AddWithPictures10, "DragAndDrop", "Toca la cesta para contar las manzanas", "peces",
         "Toca la cesta para contar los peces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(learners::GameKeyName(c.key)) + " " + c.family);
        OpenWithRow(c.key, "5-10", "3", false, c.family);
        foundation::LanguageController::SetLanguage(engine::SystemLanguage::Spanish);
        std::set<std::string> seen;
        for (int round = 0; round < 12 && seen.size() < 2; ++round) {
            lesson::Game* g = robot_->WaitForRound();
            ASSERT_NE(g, nullptr) << robot_->problem;
            const std::string s = robot_->Sentence();
            if (s.find("manzanas") != std::string::npos) {
                EXPECT_EQ(s, c.feminine);
                seen.insert("F");
            } else if (s.find(c.noun) != std::string::npos) {
                EXPECT_EQ(s, c.masculine);
                seen.insert("M");
            }
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        EXPECT_EQ(seen.size(), 2u) << "both an apple round and a round of " << c.noun << " came";
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
