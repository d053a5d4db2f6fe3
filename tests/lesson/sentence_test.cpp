// The round's sentence: pieces from the game's text-id list joined with the round's nouns, the
// gender ("$") and plural ("|") choices, specific texts in place of "%VARIABLE%", the number
// markup, and the Spanish queue of genders for every spoken "1".
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "lesson_fixture.hpp"

using namespace lesson;
using namespace lesson::testing;
using engine::SystemLanguage;

namespace {

const std::string kBlueOne = "<color=#4D86D7><size=40>1</size></color>";

class Sentences : public LessonFixture {
protected:
    void SetUp() override {
        LessonFixture::SetUp();
        engine::GameObject* text = world().CreateObject(Game::kGameTextName);
        label = text->AddComponent<engine::ui::RichTextLabel>();
        auto* load = text->AddComponent<foundation::LoadText>();
        load->autoSetText = false;
        game = world().CreateObject("Round")->AddComponent<Game>();
    }
    engine::ui::RichTextLabel* label = nullptr;
    Game* game = nullptr;
};

}  // namespace

TEST_F(Sentences, ComposeFromTheTableInEnglishAndSpanish) {
    struct Case {
        std::vector<int> pieces, nouns;
        std::vector<bool> plural;
        std::vector<std::string> specifics;
        std::string english;
        std::string spanish;
        std::vector<std::string> spanishGenders;
    } cases[] = {
        // A question about a plural feminine noun; the closing "?" sticks to the word before it.
        {{1, 2, 3}, {0}, {true}, {}, "How many apples are there?", "¿Cuántas manzanas hay?", {}},
        // A number joins the piece before it; the spoken "1" counts a masculine noun.
        {{4, 5}, {6}, {false}, {"1"}, "Tap 1 tree", "Toca 1 árbol", {"M"}},
        // ... also inside the number markup; a feminine noun.
        {{4, 5}, {0}, {false}, {kBlueOne}, "Tap " + kBlueOne + " apple", "Toca " + kBlueOne + " manzana", {"F"}},
        // "12" is not a "1".
        {{4, 5}, {0}, {true}, {"12"}, "Tap 12 apples", "Toca 12 manzanas", {}},
        // The gender choice follows the noun of the piece's position.
        {{7, 9}, {0}, {false}, {}, "the apple into the box", "la manzana a la caja", {}},
        // Without nouns a "$" piece and a "|" piece show their first forms: no markup on screen.
        {{7, 1}, {}, {}, {}, "the How many", "el ¿Cuánto", {}},
        // Three specific texts in a row join the same piece; a noun without "_" is its own gender.
        {{4, 5, 5, 5}, {10}, {false}, {"1", "2", "3"}, "Tap 1 2 3 Cat", "Toca 1 2 3 Gato", {"Gato"}},
        // A noun with two "_" keeps its whole text; an empty word adds nothing.
        {{4}, {11}, {false}, {}, "Tap X_ball_red", "Toca X_pelota_roja", {}},
        {{4, 2}, {12}, {false}, {}, "Tap are there", "Toca hay", {}},
        // A "?" that is not the last piece is spaced like any other.
        {{3, 4}, {}, {}, {}, "? Tap", "? Toca", {}},
    };
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Spanish}) {
        SetLanguage(language);
        for (auto& c : cases) {
            game->gameTextInstructionIds = c.pieces;
            game->SetText(c.nouns, c.plural, Game::GameTextType::Instruction, c.specifics);
            bool es = language == SystemLanguage::Spanish;
            EXPECT_EQ(label->text, es ? c.spanish : c.english);
            EXPECT_EQ(Game::oneGenderSpanishText, es ? c.spanishGenders : std::vector<std::string>{}) << label->text;
            EXPECT_EQ(foundation::AudioController::lastSentenceRead, label->text) << "the sentence is spoken";
            EXPECT_EQ(foundation::AudioController::OneGenderQueue(), Game::oneGenderSpanishText);
        }
    }
}

TEST_F(Sentences, EachKindReadsItsOwnListAndAnyOtherValueTheQuestion) {
    game->gameTextInstructionIds = {4};
    game->gameTextHelpIds = {8};
    game->gameTextQuestionIds = {1};
    game->gameTextAuxiliarIds = {2};
    struct {
        Game::GameTextType kind;
        const char* sentence;
    } cases[] = {{Game::GameTextType::Instruction, "Tap"},
                 {Game::GameTextType::Help, "Drag"},
                 {Game::GameTextType::Question, "How many"},
                 {Game::GameTextType::Auxiliar, "are there"},
                 {Game::GameTextType(9), "How many"}};
    for (auto& c : cases) {
        game->SetText({}, {}, c.kind, {});
        EXPECT_EQ(label->text, c.sentence);
    }
}

TEST_F(Sentences, SpanishListsReplaceTheCommonOnesWhenARoundStartsInSpanish) {
    game->gameTextInstructionIds = {4};
    game->gameTextInstructionIdsSpanish = {8};
    game->gameTextQuestionIds = {1};  // no Spanish list: the common one serves
    SetLanguage(SystemLanguage::English);
    game->UseSpanishTextLists();
    game->SetText({}, {}, Game::GameTextType::Instruction, {});
    EXPECT_EQ(label->text, "Tap");
    SetLanguage(SystemLanguage::Spanish);
    game->UseSpanishTextLists();
    EXPECT_EQ(game->gameTextInstructionIds, std::vector<int>{8}) << "the round reads and edits the common list";
    game->SetText({}, {}, Game::GameTextType::Instruction, {});
    EXPECT_EQ(label->text, "Arrastra");
    game->SetText({}, {}, Game::GameTextType::Question, {});
    EXPECT_EQ(label->text, "¿Cuánto");
}

TEST_F(Sentences, MissingDataIsReportedAndTheSentenceStillShows) {
    SetLanguage(SystemLanguage::Spanish);
    engine::LogCapture log;
    // No plural flag for the noun, one "%VARIABLE%" too many, an id outside the table.
    game->gameTextInstructionIds = {1, 5, 5, 400};
    game->SetText({0}, {}, Game::GameTextType::Instruction, {"1"});
    EXPECT_EQ(label->text, "¿Cuánta 1 manzana");
    EXPECT_EQ(Game::oneGenderSpanishText, std::vector<std::string>{"F"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no plural flag"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no specific text"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "text id 400"));

    // A "%VARIABLE%" opening the list starts the first piece instead of being lost.
    log.Clear();
    game->gameTextInstructionIds = {5, 2};
    game->SetText({}, {}, Game::GameTextType::Instruction, {"3"});
    EXPECT_EQ(label->text, "3 hay");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "opens the sentence"));
}

TEST_F(Sentences, ALabelOfTheSameNameInALayoutNeverTakesTheSentence) {
    // The lesson's line lies on "Canvas_Game"; a layout (under "GameLayoutContainer") and a card
    // in it carry labels named "GameText" too, one created before the line and one after it.
    engine::World& w = world();
    engine::GameObject* layouts = w.CreateObject(Game::kLayoutContainerName);
    engine::GameObject* layout = w.CreateObject("Layout", &layouts->transform());
    w.CreateObject(Game::kGameTextName, &layout->transform())->AddComponent<foundation::LoadText>();
    engine::GameObject* canvas = w.CreateObject(Game::kCanvasGameName);
    engine::GameObject* panel = w.CreateObject("GameTextPanel", &canvas->transform());
    engine::GameObject* line = w.CreateObject(Game::kGameTextName, &panel->transform());
    line->AddComponent<foundation::LoadText>()->autoSetText = false;
    engine::GameObject* card = w.CreateObject("Card", &layout->transform());
    w.CreateObject(Game::kGameTextName, &card->transform())->AddComponent<foundation::LoadText>();

    EXPECT_EQ(Game::FindLessonText(w), line);
    Game* round = w.CreateObject("Round", &layout->transform())->AddComponent<Game>();
    EXPECT_EQ(round->gameTextLoadText.Get(), line->GetComponent<foundation::LoadText>());
    // Without the canvas: the line outside the layouts (this bench's own), never one inside.
    w.DestroyImmediate(canvas);
    EXPECT_EQ(Game::FindLessonText(w), label->gameObject().handle().Get());
    w.DestroyImmediate(&label->gameObject());
    EXPECT_EQ(Game::FindLessonText(w), nullptr);
}
