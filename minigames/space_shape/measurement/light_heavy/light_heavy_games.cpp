/*
 * Runs two rounds about weight, in which a thing's class is read from its copy's name and decides
 * the scale it is drawn at. Set-up draws the case, takes things from the light and heavy pools,
 * mixes the odd one in at a random place and marks it right; input is then judged by that mark and
 * no weight is compared again. The tap game keeps the mark in the answer object, the drag game in
 * an Identifier component. The layout checks apply the same name rule to the templates.
 */
#include "minigames/space_shape/measurement/light_heavy/light_heavy_games.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/balanza.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/measurement/common/measure_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using namespace measurement;

namespace {

// A copy of the template under `parent` at its position, scaled by its weight class.
GameObject* PlaceWeighed(lesson::Game& game, const lesson::TemplateRef& t, GameObject& parent, float light, float heavy) {
    if (!t || !t->root) return nullptr;
    GameObject* o = game.gameObject().world()->Instantiate(*t->root, &parent.transform());
    o->transform().SetPosition(parent.transform().position());
    // The class comes from the copy's name, not from the pool it was drawn from. With the default
    // fields "Pesa_1(Clone)" has a "P" before its "_" and gets factor 1, while "Hoja_P(Clone)" has
    // it after and gets 0.75.
    ScaleBy(*o, IsHeavy(o->name()) ? heavy : light);
    return o;
}

// The light pool is the tap pool, the heavy pool the auxiliary one: every template's copy must
// be classed as its pool says.
void CheckWeightPools(Limits& limits, const lesson::Game& game, bool named) {
    const lesson::ObjectsContainer* pools = PoolsOf(game);
    if (!pools) return limits.Problem("no ObjectsContainer");
    const std::pair<const char*, const lesson::TemplateList*> decks[] = {{"tap", &pools->tapElements},
                                                                         {"auxiliar", &pools->auxiliarElements}};
    for (auto [pool, templates] : decks) {
        const bool heavyPool = templates == &pools->auxiliarElements;
        if (named)
            NeedNamedTemplates(limits, pool, *templates);
        else if (templates->empty())
            limits.Problem(std::string("the ") + pool + " pool is empty");
        for (auto& t : *templates) {
            if (!t || !t->root) continue;
            // The name is tested as a copy will carry it, because PlaceWeighed classes the copy. A
            // tap template called "Pluma_1" would be drawn at the heavy scale, so it is reported
            // here.
            const std::string copy = InstanceName(t->root->name());
            if (IsHeavy(copy) != heavyPool)
                limits.Problem(std::string(pool) + " template '" + t->path + "': a copy is named \"" + copy +
                               "\", which reads as " + (heavyPool ? "light" : "heavy") + "; the " + pool +
                               " pool holds " + (heavyPool ? "heavy" : "light") +
                               " things only (heavy: a capital \"P\" before the first \"_\")");
        }
    }
}

// A null start gives null, so set-up can look up both plates before it tests whether the balance
// itself was found.
GameObject* ChildPath(GameObject* from, const char* path) {
    engine::Transform* t = from ? from->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

std::vector<std::string> CheckBalance(const GameObject& dropArea) {
    std::vector<std::string> problems;
    // A missing balance is the sole problem returned, as its parts cannot be looked up. Set-up
    // refuses a round for the two drop areas, but not for a missing "aguja" or "bien".
    GameObject* balance = lesson::DirectChild(dropArea, "Balanza");
    if (!balance) return {"no \"Balanza\" under \"" + dropArea.name() + "\"; place Templates/Lesson/Elements/Balanza there"};
    for (const char* part : {"izquierda/dropAreaIzquierda", "derecha/dropAreaDerecha", "aguja", "bien"})
        if (!balance->transform().Find(part))
            problems.push_back("the balance has no \"" + std::string(part) + "\"");
    return problems;
}

// ---- LightHeavyTapGame -------------------------------------------------------------------------

void LightHeavyTapGame::Start() { StartRoutine(LateStart()); }

engine::Routine LightHeavyTapGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

// SetUpGame appends to this list, so it must be empty before a round is built.
void LightHeavyTapGame::ResetVariables() { tapeableObjects.clear(); }

void LightHeavyTapGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"TapNormalArea\" or pools; the round cannot be set up");
        return;
    }
    // Both ends can be drawn, and the odd thing counts among n: with n = 4 and case 0 the row gets
    // three light things and one heavy, which can land at place 0 to 3.
    const int n = RandomBetween(numberObjectsMin, numberObjectsMax);
    gameCase = RandomBetween(0, 1);
    const TypeOfElement majority = gameCase == 0 ? TypeOfElement::Tapeable : TypeOfElement::Auxiliar;
    lesson::TemplateList row = lesson::DeckSystem::GetShuffleList(GetElementsListToInstantiate(n - 1, majority));
    lesson::TemplateList odd =
        GetElementsListToInstantiate(1, gameCase == 0 ? TypeOfElement::Auxiliar : TypeOfElement::Tapeable);
    const int at = RandomBetween(0, int(row.size()));
    if (!odd.empty()) row.insert(row.begin() + at, odd.front());
    for (size_t i = 0; i < row.size(); ++i) {
        GameObject* thing = PlaceWeighed(*this, row[i], *tapNormalArea, lightObjectScale, heavyObjectScale);
        // The mark compares places in row, not in tapeableObjects, so a template left out here
        // does not shift it onto a neighbour.
        if (!thing) continue;
        tapeableObjects.push_back(thing->handle());
        SetTypeScript(*thing, TypeOfElement::Tapeable);
        // SetTypeScript must come first: the Tapeable is fetched here without a null test.
        thing->GetComponent<lesson::Tapeable>()->tapped = true;
        lesson::ResponseObject* answer = &AnswerOf(*thing);
        answer->isCorrectAnswer = !odd.empty() && int(i) == at;
    }
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void LightHeavyTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

void LightHeavyTapGame::SetGameText(GameTextType gameTextType) { Say(*this, {}, gameTextType); }

std::vector<std::string> LightHeavyTapGame::CheckLayout() const {
    Limits limits;
    if (lightObjectScale <= 0 || heavyObjectScale <= 0)
        limits.Problem("fields 'lightObjectScale' and 'heavyObjectScale': both must be above 0");
    // The tap sentence is said without variables, so these templates need no LoadText.
    CheckWeightPools(limits, *this, false);
    NeedSentence(limits, "gameTextInstructionIds", gameTextInstructionIds);
    NeedSentence(limits, "gameTextAuxiliarIds", gameTextAuxiliarIds);
    return limits.take();
}

std::vector<std::string> LightHeavyTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, 5);
    return limits.take();
}

// ---- LightHeavyDragAndDropGame -----------------------------------------------------------------

void LightHeavyDragAndDropGame::Start() { StartRoutine(LateStart()); }

engine::Routine LightHeavyDragAndDropGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

void LightHeavyDragAndDropGame::ResetVariables() {
    drageableObjects.clear();
    leftObject.Reset();
    // With -1, Say puts its empty id in the noun's place, so a left thing without a name does not
    // inherit the noun of an earlier round.
    leftObjectTextIndex = -1;
}

void LightHeavyDragAndDropGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea || !dropArea || !dragArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    // Looked up while dropArea is still the area holding the balance; further down it is pointed
    // at the right plate.
    GameObject* balance = lesson::DirectChild(*dropArea, "Balanza");
    GameObject* left = ChildPath(balance, "izquierda/dropAreaIzquierda");
    GameObject* right = ChildPath(balance, "derecha/dropAreaDerecha");
    if (!balance || !left || !right) {
        engine::Log::Error(Where(*this) + ": no balance with its plates' drop areas under \"DropArea\"; the round "
                           "cannot be set up");
        return;
    }
    balanza = balance->handle();
    leftArea = left->handle();
    // From here on dropArea means the right plate, where ObjectEffect puts a released thing.
    dropArea = right->handle();
    if (!balance->GetComponent<lesson::Balanza>()) balance->AddComponent<lesson::Balanza>();
    SetTypeScript(*right, TypeOfElement::DropZone);

    gameCase = RandomBetween(0, 1);
    const TypeOfElement same = gameCase == 0 ? TypeOfElement::Tapeable : TypeOfElement::Auxiliar;
    const TypeOfElement other = gameCase == 0 ? TypeOfElement::Auxiliar : TypeOfElement::Tapeable;
    lesson::TemplateList fixed = GetElementsListToInstantiate(1, same);
    if (GameObject* thing = fixed.empty() ? nullptr
                                          : PlaceWeighed(*this, fixed.front(), *tapNormalArea, lightObjectScale,
                                                         heavyObjectScale)) {
        // The thing is made under tapNormalArea and then handed to the plate, so that it moves
        // along when the balance tips.
        thing->transform().SetParent(&left->transform(), true);
        thing->transform().SetPosition(left->transform().position());
        leftObject = thing->handle();
        leftObjectTextIndex = NounOf(*this, thing);
    }
    // One more thing of the left one's class and one of the other. In case 0 a light thing lies on
    // the left, a light and a heavy one wait below, and the heavy one is right.
    lesson::TemplateList pair = lesson::DeckSystem::GetShuffleList(GetElementsListToInstantiate(1, same));
    lesson::TemplateList odd = GetElementsListToInstantiate(1, other);
    const int at = RandomBetween(0, int(pair.size()));
    if (!odd.empty()) pair.insert(pair.begin() + at, odd.front());
    for (size_t i = 0; i < pair.size(); ++i) {
        GameObject* thing = PlaceWeighed(*this, pair[i], *dragArea, lightObjectScale, heavyObjectScale);
        if (!thing) continue;
        drageableObjects.push_back(thing->handle());
        // The Identifier is the whole record of the right answer: ObjectEffect tests for its
        // presence and nothing else.
        if (!odd.empty() && int(i) == at) thing->AddComponent<lesson::Identifier>();
    }
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    // This comes after the left thing is placed, because the sentence reads leftObjectTextIndex.
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void LightHeavyDragAndDropGame::ObjectEffect(GameObject* obj) {
    // A release over nothing is no answer: it is neither moved to the plate nor judged.
    if (!canPlay || !obj || !lesson::Draggable::underObject) return;
    CheckHideResponse(obj);
    // Done before judging, so a wrong thing comes to rest on the plate as well.
    if (GameObject* plate = dropArea.Get()) {
        obj->transform().SetParent(&plate->transform(), true);
        obj->transform().SetPosition(plate->transform().position());
    }
    CheckAnswer(obj, obj->GetComponent<lesson::Identifier>() != nullptr);
}

void LightHeavyDragAndDropGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (!correctAnswer) {
        // The balance stays level: the child sees that this one does not settle the question.
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    // The first argument is true when the light thing lies on the left. Without the component the
    // tipping is skipped, but the answer is still judged right.
    if (auto* scale = balanza ? balanza->GetComponent<lesson::Balanza>() : nullptr)
        StartRoutine(scale->Weigh(gameCase == 0, 2, true));
    lesson::JudgeAnswer(*this, obj, true);
}

void LightHeavyDragAndDropGame::SetGameText(GameTextType gameTextType) {
    // The noun is the sentence's third variable; the two before it hold the empty id to keep its
    // position.
    Say(*this, {162, 162, leftObjectTextIndex}, gameTextType);
}

std::vector<std::string> LightHeavyDragAndDropGame::CheckLayout() const {
    Limits limits;
    if (lightObjectScale <= 0 || heavyObjectScale <= 0)
        limits.Problem("fields 'lightObjectScale' and 'heavyObjectScale': both must be above 0");
    // The heavy pool needs names too: in case 1 a heavy thing lies on the left and is the one the
    // sentence names.
    CheckWeightPools(limits, *this, true);
    // Searched by path, since the dropArea field points at the right plate once a round is set up.
    engine::Transform* area = gameObject().transform().Find(std::string(kGameAreasName) + "/" + kAreaNames[2]);
    if (!area)
        limits.Problem("no \"GameAreas/DropArea\" holding the balance");
    else
        for (auto& p : CheckBalance(area->gameObject())) limits.Problem(p);
    NeedSentence(limits, "gameTextInstructionIds", gameTextInstructionIds);
    NeedSentence(limits, "gameTextAuxiliarIds", gameTextAuxiliarIds);
    return limits.take();
}

}  // namespace minigames
