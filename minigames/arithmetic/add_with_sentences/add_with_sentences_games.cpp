/*
 * Builds rounds that show one operation both as a picture and as a sentence, with one right card
 * among wrong ones. DrawRound fills values and operations in the same card order, MakeCards makes
 * one card per value, and each game's SetUpGame then puts sentences or pictures on the cards by
 * index. The first picture built picks the two group colours, which later pictures and the
 * sentences share, so a picture has to be built before a sentence is written. A tap on a card's
 * button goes through ObjectEffect to CheckAnswer, which judges it.
 */
#include "minigames/arithmetic/add_with_sentences/add_with_sentences_games.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/language_controller.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using lesson::RandomBetween;
using GameTextType = lesson::Game::GameTextType;

namespace {

// An exception while reading the language counts as not Spanish, so the instruction is still set,
// just without its variable word.
bool Spanish() {
    try {
        return foundation::LanguageController::CurrentLanguage() == engine::SystemLanguage::Spanish;
    } catch (const std::exception&) {
        return false;
    }
}

// The colour list of an element's first coloured child ("apple#E53935_43A047_FDD835").
std::vector<std::string> ColourEntries(const engine::GameObject& element) {
    // Stops at the first coloured child, whose sprite name holds the list; without one the result
    // is empty. IsColoredChild has to vouch for the Image and its sprite, which are used here
    // without a null test.
    for (auto& child : element.children())
        if (lesson::ColorObject::IsColoredChild(*child))
            return lesson::ColorObject::ColorEntries(child->GetComponent<engine::ui::Image>()->sprite->name());
    return {};
}

// Prefers the rich label, since the sentences carry size and colour tags. Null in gives null out,
// so callers can pass the result of a child lookup straight in.
engine::ui::Text* LabelOf(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rich = obj->GetComponent<engine::ui::RichTextLabel>()) return rich;
    return obj->GetComponent<engine::ui::Text>();
}

}  // namespace

// ---- The round's values ------------------------------------------------------------------------

CardOperation AddWithSentencesGame::WrongCardOperation(int v, bool substract, int n1, int n2, int numberObjectsMax) {
    // For an addition v is the total, and the second operand is whatever the first leaves: v = 5
    // with a = 2 gives 2 + 3 = 5.
    if (!substract) {
        int a = RandomBetween(1, v - 1);
        return {a, v - a, v};
    }
    // For a subtraction v is the minuend, not the result. When v differs from n1 the first draw is
    // kept; otherwise b = n2 is refused, since the card would repeat the round's operation. In a
    // round of 5 - 2, a card with v = 5 may show 5 - 3 = 2.
    int m = v;
    int b = 0;
    auto draw = [&] { b = RandomBetween(1, v - 1); };
    auto other = [&] { return v != n1 || b != n2; };
    if (!lesson::RedrawUntil(draw, other)) {
        // v - n2 is the only subtraction of v: another minuend, within the row's maximum.
        if (v + 1 <= numberObjectsMax)
            m = v + 1;
        else
            b = v;
    }
    return {m, b, m - b};
}

// Draws the operands, then distinct card values, then one operation per value. RoundOperation and
// the builders read what is stored here, so this runs before any of them.
bool AddWithSentencesGame::DrawRound() {
    const arithmetic::Operands ops = arithmetic::DrawOperands(numberObjectsMin, numberObjectsMax, substract);
    n1 = ops.n1;
    n2 = ops.n2;
    answer = ops.answer;
    cards_ = RandomBetween(areasMin, areasMax);
    // The answer goes in first, so the test for taken values keeps it off the other cards and
    // exactly one card is right.
    values = {answer};
    for (int i = 1; i < cards_; ++i) {
        int v = 0;
        auto taken = [&](int x) { return std::find(values.begin(), values.end(), x) != values.end(); };
        auto draw = [&] { v = RandomBetween(numberObjectsMin, numberObjectsMax); };
        if (!lesson::RedrawUntil(draw, [&] { return !taken(v); })) {
            // Unlucky draws, or a range too narrow: the first value not yet on a card, if any.
            bool found = false;
            // Scans upwards, so a free value is found whenever one exists. With the range 1-3 and
            // cards already holding 2 and 1, this gives 3.
            for (int x = numberObjectsMin; x <= numberObjectsMax && !found; ++x)
                if (!taken(x)) {
                    v = x;
                    found = true;
                }
            // Stopping here keeps the values distinct at the price of fewer cards. Later steps go
            // by the size of values, not by cards_, so they follow the shorter list.
            if (!found) {
                engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': NumberObjects " +
                                   std::to_string(numberObjectsMin) + "-" + std::to_string(numberObjectsMax) +
                                   " has no value left for card " + std::to_string(i + 1) + " of " +
                                   std::to_string(cards_) + "; the round has " + std::to_string(i) + " cards");
                break;
            }
        }
        values.push_back(v);
    }
    // Shuffling has to come before the operations are made; shuffled afterwards, values and
    // operations would no longer match by index.
    values = lesson::DeckSystem::GetShuffleList(values);
    operations.clear();
    // Comparing with the answer is enough to find the right card because no value occurs twice. In
    // a subtraction the right card's value is the result, while a wrong card's value is its
    // minuend.
    for (int v : values)
        operations.push_back(v == answer ? RoundOperation()
                                         : WrongCardOperation(v, substract, n1, n2, numberObjectsMax));
    return true;
}

// ---- Pictures and sentences --------------------------------------------------------------------

std::optional<engine::Color> AddWithSentencesGame::VariantColor(int index) const {
    // Gives no colour without a template, for an index outside the list or for an unreadable
    // entry. The index -1, meaning not chosen yet, falls under the second case.
    if (!pictureTemplate || !pictureTemplate->root) return std::nullopt;
    std::vector<std::string> entries = ColourEntries(*pictureTemplate->root);
    if (index < 0 || index >= int(entries.size())) return std::nullopt;
    engine::Color c;
    if (!lesson::ColorObject::TryGetColorFromString(entries[size_t(index)], c)) return std::nullopt;
    return c;
}

// Needs the round's colour indices; before they are chosen both groups come out black.
std::string AddWithSentencesGame::SentenceOf(const CardOperation& op) const {
    const std::string c1 = arithmetic::ColorTag(VariantColor(firstColorIndex).value_or(engine::Color::Black()));
    const std::string c2 = arithmetic::ColorTag(VariantColor(secondColorIndex).value_or(engine::Color::Black()));
    const std::string a = std::to_string(op.a), b = std::to_string(op.b), r = std::to_string(op.result);
    // The minuend stays uncoloured because it covers both groups. In 5 - 2 = 3 the 2 has the
    // second colour, like the objects taken away, and the 3 has the first colour, like those that
    // remain.
    if (substract) return "<size=45>" + a + " - " + c2 + b + "</color> = " + c1 + r + "</color></size>";
    // Here the total is the number that covers both groups, so in 2 + 3 = 5 the 5 is left
    // uncoloured.
    return "<size=45>" + c1 + a + "</color> + " + c2 + b + "</color> = " + r + "</size>";
}

void AddWithSentencesGame::BuildPicture(const CardOperation& op, engine::GameObject& holder, const std::string& countName) {
    if (!pictureTemplate || !pictureTemplate->root) return;
    engine::World& world = *gameObject().world();
    // A subtraction draws only the minuend's objects, since those taken away are part of them. For
    // 5 - 2 that is five objects, the first three in the first group; for 2 + 3 it is also five,
    // with two in the first group.
    const int count = substract ? op.a : op.a + op.b;
    const int firstGroup = substract ? op.a - op.b : op.a;
    for (int j = 0; j < count; ++j) {
        engine::GameObject* obj = world.Instantiate(*pictureTemplate->root, &holder.transform());
        obj->transform().SetLocalScale(obj->transform().localScale() * objectScale);
        auto* look = obj->GetComponent<lesson::ColorObject>();
        // All copies come from one template, so a missing ColorObject would recur on each; the
        // loop ends at the first with a single log.
        if (!look) {
            engine::Log::Error(TypeName() + ": picture '" + pictureTemplate->path + "' has no ColorObject to colour its groups");
            return;
        }
        look->Inicialization();
        // Runs once per round, on the first object made, because ResetVariables sets the index to
        // -1. Later cards then reuse the same pair. The lower bound of 0 matters: a negative index
        // would look unset and the colours would be drawn again for the next object.
        if (firstColorIndex < 0) {
            // The round's two colours, from the first object made: its own, and another one.
            firstColorIndex = std::max(0, look->colorIndex);
            const int size = look->colorSize;
            if (size < 2) {
                engine::Log::Error(TypeName() + ": picture '" + pictureTemplate->path +
                                   "' has fewer than two colour variants; both groups show one colour");
                secondColorIndex = firstColorIndex;
            } else if (!lesson::RedrawUntil([&] { secondColorIndex = engine::Random::Shared().Range(0, size); },
                                            [&] { return secondColorIndex != firstColorIndex; })) {
                // Used when the redraws kept hitting the first colour. The next variant, wrapping
                // at the end, must differ because size is at least 2: with three variants and
                // first index 2 it is 0.
                secondColorIndex = (firstColorIndex + 1) % size;
            }
        }
        const bool first = j < firstGroup;
        look->SetColorElements(first ? firstColorIndex : secondColorIndex);
        // An object taken away is half faded and takes no input, nor does the cross laid over it.
        // Skipping the rest of the loop leaves it without the count name and the Tapeable, so only
        // the remaining objects can be counted by tapping.
        if (substract && !first) {
            ActivateRaycaster(*obj, false);
            obj->AddComponent<foundation::Fade>()->InstantAlphaChange(0.5f);
            if (substractionX && substractionX->root) {
                engine::GameObject* cross = world.Instantiate(*substractionX->root, &obj->transform());
                ActivateRaycaster(*cross, false);
            }
            continue;
        }
        // The caller picks the name: the single example picture uses a plain one, while pictures
        // on cards add the card's index, so objects of different cards can be told apart.
        obj->SetName(countName);
        SetTypeScript(*obj, TypeOfElement::Tapeable);
    }
}

void AddWithSentencesGame::MakeCards() {
    if (!containerObject || !containerObject->root) {
        engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': no card template (containerObject)");
        return;
    }
    // One card per value, in the order of values, so card i belongs to operations[i].
    for (size_t i = 0; i < values.size(); ++i) {
        engine::GameObject* card = gameObject().world()->Instantiate(*containerObject->root, &tapNormalArea->transform());
        // Stored before the button is looked for. A card without a button still takes its place in
        // the list, so the cards after it keep matching their operations.
        tapeableObjects.push_back(card->handle());
        engine::GameObject* button = lesson::DirectChild(*card, "botonSeleccion");
        if (!button) {
            engine::Log::Error(TypeName() + ": card '" + containerObject->path + "' has no \"botonSeleccion\" to tap");
            continue;
        }
        // Has to come first, since the next line uses the button's Tapeable without a null test.
        SetTypeScript(*button, TypeOfElement::Tapeable);
        button->GetComponent<lesson::Tapeable>()->tapped = true;  // only the answer component reacts
        auto* pick = button->GetComponent<lesson::ResponseObject>();
        // Reuses an answer component the card template already carries, so the button does not end
        // up with two.
        if (!pick) pick = button->AddComponent<lesson::ResponseObject>();
        pick->game = handle<Game>();
        pick->isCorrectAnswer = values[i] == answer;
    }
    // Fixed at one because the values are distinct and include the answer.
    correctObjects = 1;
}

// ---- Hooks -------------------------------------------------------------------------------------

void AddWithSentencesGame::Start() { StartRound(); }

void AddWithSentencesGame::ResetVariables() {
    tapeableObjects.clear();
    values.clear();
    operations.clear();
    // The value -1 marks the colours as not chosen, which makes the next BuildPicture pick a new
    // pair.
    firstColorIndex = secondColorIndex = -1;
}

void AddWithSentencesGame::ObjectEffect(engine::GameObject* obj) {
    if (!canPlay || !obj) return;
    // The verdict was settled in MakeCards and travels with the button, so nothing is recalculated
    // at the tap.
    if (auto* pick = obj->GetComponent<lesson::ResponseObject>()) CheckAnswer(obj, pick->isCorrectAnswer);
}

void AddWithSentencesGame::CheckAnswer(engine::GameObject* button, bool correct) {
    if (!canPlay || !button) return;
    // The animation is started by hand because MakeCards marked the button as already tapped. Only
    // a right answer gets it.
    if (correct)
        if (auto* tap = button->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    lesson::JudgeAnswer(*this, button, correct);
}

std::vector<std::string> AddWithSentencesGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (std::string p = arithmetic::OperandRangeProblem(row.numberObjectsMin, row.numberObjectsMax, substract); !p.empty())
        problems.push_back("column 'NumberObjects': " + p);
    if (row.areasMin < 2) problems.push_back("column 'Areas': a choice needs at least two cards");
    // Counts the whole numbers in the range, both ends included: 1-3 gives three, so a row
    // allowing four cards is reported. Such a row would make DrawRound run out of values.
    if (row.numberObjectsMax - row.numberObjectsMin + 1 < row.areasMax)
        problems.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "-" +
                           std::to_string(row.numberObjectsMax) + " cannot give " + std::to_string(row.areasMax) +
                           " cards different values");
    return problems;
}

std::vector<std::string> AddWithSentencesGame::CheckLayout() const {
    std::vector<std::string> problems;
    if (!containerObject || !containerObject->root) {
        problems.push_back("containerObject names no card template");
    } else {
        const engine::GameObject& card = *containerObject->root;
        if (!lesson::DirectChild(card, "botonSeleccion")) problems.push_back("the card has no \"botonSeleccion\" to tap");
        // Both games share this check, and the actual class decides which child a card must have:
        // the sentence's label or the picture's holder.
        const char* holds = dynamic_cast<const AddWithSentencesTap2Game*>(this) ? "GameText" : "container";
        if (!lesson::DirectChild(card, holds))
            problems.push_back(std::string("the card has no \"") + holds + "\" for its " +
                               (holds == std::string("GameText") ? "sentence" : "picture"));
    }
    if (substract && (!substractionX || !substractionX->root)) problems.push_back("substractionX names no cross template");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (!pools || pools->tapElements.empty()) problems.push_back("the tap pool holds no picture template");
    // Without a container the loop runs over an empty list, as that problem is already reported.
    // Two variants are required so that the two groups can differ in colour.
    for (const auto& t : pools ? pools->tapElements : lesson::TemplateList{})
        if (t && t->root && (!t->root->GetComponent<lesson::ColorObject>() || ColourEntries(*t->root).size() < 2))
            problems.push_back("picture '" + t->path + "' needs a ColorObject with two colour variants or more");
    return problems;
}

// ---- Tap2: the picture, and sentences on the cards ---------------------------------------------

void AddWithSentencesTap2Game::SetUpGame() {
    // The holder is looked up before anything is drawn, so an incomplete layout ends the set-up
    // with no half-made cards.
    engine::GameObject* root = gameLayout ? gameLayout.Get() : &gameObject();
    engine::Transform* example = root->transform().Find("GameAreas/containerexample");
    if (!GetRoundVariables(*this) || !tapNormalArea || !example) {
        engine::Log::Error("AddWithSentencesTap2Game on '" + gameObject().path() +
                           "': the layout lacks its areas, pools or \"containerexample\"; the round cannot be set up");
        return;
    }
    DrawRound();
    // Chosen before the picture is built, because BuildPicture returns silently without a template
    // and the sentences take their colours from the same one.
    pictureTemplate = objectsContainer->GetTapElement();
    // Comes before the sentences below: this call picks the two colours that SentenceOf writes
    // with.
    BuildPicture(RoundOperation(), example->gameObject(), "objectToCount");
    MakeCards();
    // Card i gets the sentence of operations[i]; a card without the label is passed over.
    for (size_t i = 0; i < tapeableObjects.size(); ++i)
        if (engine::ui::Text* label = LabelOf(lesson::DirectChild(*tapeableObjects[i], "GameText")))
            label->SetText(SentenceOf(operations[i]));
    SetGameText(GameTextType::Instruction);
}

void AddWithSentencesTap2Game::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    if (Spanish()) {
        variableTextIndexes = {544};
        pluralVariables = {false};
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// ---- Tap: the sentence, and pictures on the cards ----------------------------------------------

void AddWithSentencesTapGame::SetUpGame() {
    engine::GameObject* root = gameLayout ? gameLayout.Get() : &gameObject();
    engine::Transform* text = root->transform().Find("GameAreas/containertexto/GameText");
    if (!GetRoundVariables(*this) || !tapNormalArea || !text) {
        engine::Log::Error("AddWithSentencesTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas, pools or \"containertexto\"/\"GameText\"; the round cannot "
                           "be set up");
        return;
    }
    DrawRound();
    // The cards come before the pictures here, the reverse of the other game, because each picture
    // is built inside its card's holder.
    MakeCards();
    pictureTemplate = objectsContainer->GetTapElement();
    // The first card's picture picks the colours and the others follow it, so a group looks the
    // same on all cards.
    for (size_t i = 0; i < tapeableObjects.size(); ++i)
        if (engine::GameObject* holder = lesson::DirectChild(*tapeableObjects[i], "container"))
            BuildPicture(operations[i], *holder, "objectToCount" + std::to_string(i));
    // Written after the pictures, when the colours are known; earlier, its numbers would come out
    // black.
    if (engine::ui::Text* label = LabelOf(&text->gameObject())) label->SetText(SentenceOf(RoundOperation()));
    SetGameText(GameTextType::Instruction);
}

void AddWithSentencesTapGame::SetGameText(GameTextType gameTextType) {
    // The same variable is passed in each language, unlike in the other game, where it depends on
    // Spanish.
    variableTextIndexes = {306};
    pluralVariables = {false};
    specificVariables.clear();
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

}  // namespace minigames
