/*
 * Deals a random number of cubes and asks for that number on the buttons, in a plain form and in a
 * two-colour form that adds a sum line. Both set-ups draw the answer through PlaceCubes, deal the
 * cubes, call MakeButtons and then set the sentence; MakeButtons inspects the dealt cubes, so it
 * cannot come earlier. When the level row hides the buttons, ObjectEffect leads to
 * CheckHideResponse, and buttonsShown_ keeps them from being revealed twice. The layout and row
 * checks look for the same obstacles in the templates and level data.
 */
#include "minigames/counting/count_with_cubes/count_with_cubes_tap_game.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/image.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/counting/element_noun.hpp"

namespace minigames {

using engine::GameObject;
using lesson::ColorObject;
using lesson::RandomBetween;
using lesson::Tapeable;

void CountWithCubesTapGame::Start() { StartRound(); }

// Places no cube itself: it checks the layout and draws the answer, which the caller then deals as
// that many cubes. On false the caller must stop, since no answer was drawn; who only names the
// game in the log.
bool CountWithCubesTapGame::PlaceCubes(const char* who) {
    if (!GetRoundVariables(*this) || !tapNormalArea || !responseArea) {
        engine::Log::Error(std::string(who) + " on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return false;
    }
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    return true;
}

// Makes the buttons and, if they are hidden, makes sure that tapping can bring them back.
// Otherwise the round would have no way to be answered, so it shows them at once.
void CountWithCubesTapGame::MakeButtons() {
    InstantiateResponseButtonsWithAnswers(answer);
    buttonsShown_ = !hideResponse;
    if (!hideResponse) return;
    // The buttons wait for every cube to be tapped, so every cube must be able to take a tap.
    bool tappable = !tapeableObjects.empty();
    for (auto& c : tapeableObjects) {
        auto* tap = c ? c->GetComponent<Tapeable>() : nullptr;
        // One cube without a Tapeable is enough to give up on tapping, because CheckHideResponse
        // waits for all of them.
        if (!tap) {
            tappable = false;
            break;
        }
        // Gives the tap a game to report to; one that is already set is left alone.
        if (!tap->game) tap->game = handle<Game>();
    }
    if (tappable) return;
    engine::Log::Error(TypeName() + " on '" + gameObject().path() +
                       "': the level row hides the answers until every cube is tapped, but the cubes cannot be "
                       "tapped; the buttons are shown at once (set HideResponse false for this exercise)");
    // Set before the routine starts, so a later CheckHideResponse does not start it a second time.
    buttonsShown_ = true;
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void CountWithCubesTapGame::SetUpGame() {
    if (!PlaceCubes("CountWithCubesTapGame")) return;
    // The draws run in the order answer, kinds, correct objects; swapping them would change what a
    // given seed deals.
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    InstantiateElements(answer, kinds, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                        objectScale, false);
    MakeButtons();
    SetGameText(GameTextType::Instruction);
}

void CountWithCubesTapGame::ResetVariables() {
    tapeableObjects.clear();
    buttonsShown_ = false;
}

// Looks through the whole list on each call instead of counting taps, so a repeated tap on one
// cube changes nothing. With four cubes, the buttons appear once the fourth is marked as tapped.
void CountWithCubesTapGame::CheckHideResponse(GameObject*) {
    if (!hideResponse || buttonsShown_ || tapeableObjects.empty()) return;
    for (auto& c : tapeableObjects) {
        const Tapeable* tap = c ? c->GetComponent<Tapeable>() : nullptr;
        // A cube that has gone also keeps the buttons hidden.
        if (!tap || !tap->tapped) return;
    }
    buttonsShown_ = true;
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void CountWithCubesTapGame::ObjectEffect(GameObject* obj) {
    CheckHideResponse(obj);
    SetGameText(GameTextType::Help);
}

void CountWithCubesTapGame::CheckAnswer(GameObject* obj, int value) {
    // Kept for ShowResponse, which leaves the button with this number standing.
    userAnswer = value;
    lesson::JudgeAnswer(*this, obj, userAnswer == answer);
}

void CountWithCubesTapGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void CountWithCubesTapGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    // With no cubes dealt, AddNoun gets a null object together with the word "cube".
    AddNoun(*this, tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get(), true, "cube");
    SayRound(*this, gameTextType);
}

// ---- Two colours ----

void CountWithCubesTap2Game::SetUpGame() {
    if (!PlaceCubes("CountWithCubesTap2Game")) return;
    // An odd cube goes to the second group: 7 becomes 3 and 4. An answer of 1 becomes 0 and 1, and
    // then both colours are read from the same cube.
    const int first = answer / 2, second = answer - first;
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    // A static call, so it affects state shared between cubes; it has to come before the first one
    // is set up.
    ColorObject::ResetMonochromatic(true);
    InstantiateElements(answer, kinds, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                        objectScale, false);
    // Skips an index beyond the list, a missing cube and one without a ColorObject, so the loops
    // below can count up to the answer even if fewer cubes were dealt.
    auto setUp = [&](size_t i) {
        if (i >= tapeableObjects.size() || !tapeableObjects[i]) return;
        if (auto* look = tapeableObjects[i]->GetComponent<ColorObject>()) look->Inicialization();
    };
    for (int i = 0; i < first; ++i) setUp(size_t(i));
    // The kind's colour changes for the cubes set up from now on; the first ones keep theirs.
    if (!tapeableObjects.empty() && tapeableObjects.front())
        if (auto* look = tapeableObjects.front()->GetComponent<ColorObject>()) look->ChangeMonochromaticIndex();
    for (int i = first; i < answer; ++i) setUp(size_t(i));
    // Buttons and sentence come before the sum line, so a layout without its label still gives a
    // round that can be answered.
    MakeButtons();
    SetGameText(GameTextType::Instruction);

    GameObject* areas = gameObject().transform().Find(kGameAreasName) ? &gameObject().transform().Find(kGameAreasName)->gameObject() : nullptr;
    GameObject* line = areas ? lesson::DirectChild(*areas, kSumLineName) : nullptr;
    auto* text = line ? line->GetComponent<foundation::LoadText>() : nullptr;
    // The second colour is read at index first, so the list must reach past it: an answer of 7
    // needs at least four cubes.
    if (!text || tapeableObjects.empty() || size_t(first) >= tapeableObjects.size()) {
        engine::Log::Error("CountWithCubesTap2Game on '" + gameObject().path() + "': " +
                           (text ? "no cubes to colour the sum line after"
                                 : std::string("no label \"") + kSumLineName + "\" with a LoadText under \"GameAreas\"") +
                           "; the sum line is not shown");
        return;
    }
    // The colours are taken from the cubes after their set-up, so each number matches the group it
    // counts.
    text->SetText(SumLine(ShownColor(*tapeableObjects.front()), first, ShownColor(*tapeableObjects[size_t(first)]), second));
}

void CountWithCubesTap2Game::SetGameText(GameTextType gameTextType) {
    // Clearing comes before the test, so a Help request after a tap empties the sentence and says
    // nothing.
    ClearSentence(*this);
    if (gameTextType != GameTextType::Instruction) return;
    AddNoun(*this, tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get(), true, "cube");
    SayRound(*this, gameTextType);
}

// Clamps first, so each channel fits two digits: 0.5 becomes 127.5, rounds to 128 and is written
// "80".
std::string CountWithCubesTap2Game::HexDigits(engine::Color c) {
    auto channel = [](float v) {
        const double clamped = std::clamp(double(v), 0.0, 1.0);
        return int(std::nearbyint(clamped * 255.0));  // the default rounding: halves to even
    };
    // Six digits and the closing zero take seven of the eight bytes.
    char out[8];
    std::snprintf(out, sizeof out, "%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return out;
}

// Ends after the equals sign, because the sum is what the player has to find: 3 and 4 read as 3 +
// 4 = with nothing behind it.
std::string CountWithCubesTap2Game::SumLine(engine::Color c1, int a, engine::Color c2, int b) {
    return "<color=#" + HexDigits(c1) + ">" + std::to_string(a) + "</color> + <color=#" + HexDigits(c2) + ">" +
           std::to_string(b) + "</color> = ";
}

// Looks at the first child alone and falls back to white when there is no child or it has no
// Image.
engine::Color CountWithCubesTap2Game::ShownColor(const GameObject& cube) {
    if (cube.children().empty()) return engine::Color::White();
    const auto* image = cube.children().front()->GetComponent<engine::ui::Image>();
    return image ? image->color : engine::Color::White();
}

// ---- Row rules ----

namespace {
// The colour variants a cube template offers through its first child's picture.
int FirstChildVariants(const GameObject& cube) {
    // A missing child, image or sprite counts as no variants, which CheckLayout then reports as
    // fewer than two.
    if (cube.children().empty()) return 0;
    const auto* image = cube.children().front()->GetComponent<engine::ui::Image>();
    if (!image || !image->sprite) return 0;
    return int(ColorObject::ColorEntries(image->sprite->name()).size());
}
}  // namespace

std::vector<std::string> CountWithCubesTapGame::CheckLayout() const {
    std::vector<std::string> out;
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    // A missing container and an empty pool give the same message, as neither has a cube to deal.
    if (!pools || pools->tapElements.empty()) out.push_back("field 'tapElements': empty; the cubes are dealt from it");
    return out;
}

std::vector<std::string> CountWithCubesTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> out;
    if (row.numberObjectsMin < 1)
        out.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "; one cube at least");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    // Visible buttons need no taps, so the templates are examined only for rows that hide them.
    if (!row.hideResponse || !pools) return out;
    // The answers would wait for every cube to be tapped; without a Tapeable none can be.
    for (auto& t : pools->tapElements)
        if (t && t->root && !t->root->GetComponent<Tapeable>())
            out.push_back("column 'HideResponse': true hides the answers until every cube is tapped, but " +
                          TemplateName(*t) + " carries no Tapeable and the round could not be answered; false");
    return out;
}

std::vector<std::string> CountWithCubesTap2Game::CheckLayout() const {
    // Starts from the plain game's problems, so both sets are reported together.
    std::vector<std::string> out = CountWithCubesTapGame::CheckLayout();
    if (const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>())
        for (auto& t : pools->tapElements)
            if (t && t->root && FirstChildVariants(*t->root) < 2)
                out.push_back("field 'tapElements': " + TemplateName(*t) +
                              " needs a first child whose picture offers two colour variants or more "
                              "(\"cube#RRGGBB_RRGGBB\")");
    // The same label that SetUpGame looks up for the sum line, found here before a round is
    // played.
    const engine::Transform* line = gameObject().transform().Find(std::string(kGameAreasName) + "/" + kSumLineName);
    if (!line || !line->gameObject().GetComponent<foundation::LoadText>())
        out.push_back(std::string("no label \"") + kSumLineName + "\" with a LoadText under \"GameAreas\" for the sum line");
    return out;
}

std::vector<std::string> CountWithCubesTap2Game::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> out = CountWithCubesTapGame::CheckLevelRow(row);
    // Set-up switches the colour through the first cube only, so cubes of a second kind would not
    // change halfway.
    if (row.objectTypesMin != 1 || row.objectTypesMax != 1)
        out.push_back("column 'ObjectTypes': " + std::to_string(row.objectTypesMin) + "-" + std::to_string(row.objectTypesMax) +
                      ", but the two colours are held per kind of cube; exactly 1");
    return out;
}

}  // namespace minigames
