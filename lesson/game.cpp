/*
 * Prepares a lesson round and starts it. Awake looks up the scene's fixed objects, reseeds the
 * random generator and copies the current level row into this object. StartRound later goes by the
 * exist flag: it either runs the reset and set-up steps or ends the round at once, using the
 * problem text noted during Awake. FindAreas is separate, because it takes its references from the
 * layout, or from this object when there is no layout.
 */
#include "lesson/game.hpp"

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/resource_field.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "learners/grade_level_controller.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/game_progress_ui.hpp"
#include "lesson/progress/mascot.hpp"

namespace lesson {

void Game::Awake() { Inicialization(); }

// A missing object is logged and the set-up goes on, so one pass reports every gap it meets. The
// level controller has to be looked up before ActualGame, which reads it through the stored
// handle.
void Game::Inicialization() {
    engine::World& world = *gameObject().world();
    auto missing = [this](const char* what) {
        engine::Log::Error("Game on '" + gameObject().path() + "': the lesson scene has no " + what);
    };
    if (engine::GameObject* o = world.Find(kLayoutContainerName))
        gameLayoutContainer = engine::Handle<engine::Transform>(&o->transform());
    else
        missing("\"GameLayoutContainer\" object");
    engine::GameObject* canvas = world.Find(kCanvasGameName);
    // A missing canvas and a canvas without a GameProgressUI both end in the same message.
    if (GameProgressUI* progress = canvas ? canvas->GetComponent<GameProgressUI>() : nullptr)
        gameProgressUI = progress;
    else
        missing("\"Canvas_Game\" object with a GameProgressUI (the round is not recorded)");
    gradeLevelController = learners::GradeLevelController::OnGameManager();
    if (!gradeLevelController) missing("GradeLevelController on \"GameManager\"");
    engine::GameObject* text = FindLessonText(world);
    foundation::LoadText* label = text ? text->GetComponent<foundation::LoadText>() : nullptr;
    if (label)
        gameTextLoadText = label;
    else
        missing("\"GameText\" object with a LoadText");
    // Reseeding comes before the row is copied, so whatever is drawn from here on follows the new
    // seed.
    ReseedFromClock();
    if (auto row = ActualGame()) {
        if (!Clone(*row)) rowProblem_ = "the level row of " + std::string(learners::GameKeyName(row->gameKey())) +
                                        " holds a range that does not read";
    } else {
        // The level controller has logged the missing row and is leaving for the selection.
        rowProblem_ = gradeLevelController ? "" : "no level row to play";
    }
}

namespace {
// The first live "GameText" below root, not inside `skip` and not about to be destroyed.
engine::GameObject* FindTextBelow(const engine::GameObject& root, const engine::GameObject* skip) {
    // The search goes depth first, and a skipped, dead or dying child hides its whole subtree. The
    // root's own name is not tested, so callers that accept the root check it themselves.
    for (auto& child : root.children()) {
        if (!child->Alive() || child->destroyPending() || child.get() == skip) continue;
        if (child->name() == Game::kGameTextName) return child.get();
        if (engine::GameObject* found = FindTextBelow(*child, skip)) return found;
    }
    return nullptr;
}
}  // namespace

engine::GameObject* Game::FindLessonText(const engine::World& world) {
    // The lesson's own sentence line lies on its canvas; a layout or a card may carry a label
    // of the same name, which must never take the round's sentence.
    if (engine::GameObject* canvas = world.Find(kCanvasGameName))
        if (engine::GameObject* text = FindTextBelow(*canvas, nullptr)) return text;
    // The layout container is excluded twice: as a root by the test below, and as a nested object
    // by being passed on as the subtree to skip. When there is none, the null pointer matches
    // nothing and every live root is searched.
    const engine::GameObject* layouts = world.Find(kLayoutContainerName);
    for (auto& root : world.roots())
        if (root->Alive() && !root->destroyPending() && root.get() != layouts) {
            if (root->name() == kGameTextName) return root.get();
            if (engine::GameObject* text = FindTextBelow(*root, layouts)) return text;
        }
    return nullptr;
}

void Game::StartRound() {
    if (!exist) {
        // A round built from a row that was not read would be played with zero values: it
        // never starts, records nothing, and the lesson goes back to the exercise selection.
        if (roundEnded_) return;
        // Marking the round as ended makes a second StartRound call return above, so the return to
        // the selection is not requested twice.
        roundEnded_ = true;
        canPlay = false;
        std::string why = rowProblem_.empty() ? "" : "Game on '" + gameObject().path() + "': " + rowProblem_ +
                                                         "; the round cannot start";
        // An empty reason with a controller present means that the controller is already leaving
        // the lesson, so no second request is made. Without a controller nobody else would leave,
        // so the request is made here.
        if (!why.empty() || !gradeLevelController) ReturnToExerciseSelection(*this, why);
        return;
    }
    engine::Log::Info(ToString());
    // The lists are switched before the resets and SetUpGame, so set-up code that reads them
    // already gets the Spanish ids.
    UseSpanishTextLists();
    ResetGeneralGameVariables();
    ResetVariables();
    SetUpGame();
}

void Game::UseSpanishTextLists() {
    bool spanish = false;
    // If asking for the language throws, the flag stays false and the round goes on with the
    // common lists.
    try {
        spanish = foundation::LanguageController::CurrentLanguage() == engine::SystemLanguage::Spanish;
    } catch (const std::exception&) {
    }
    if (!spanish) return;
    // The round's lists become the Spanish ones the template gives (an empty one keeps its list).
    std::pair<std::vector<int>*, const std::vector<int>*> lists[] = {
        {&gameTextInstructionIds, &gameTextInstructionIdsSpanish},
        {&gameTextHelpIds, &gameTextHelpIdsSpanish},
        {&gameTextQuestionIds, &gameTextQuestionIdsSpanish},
        {&gameTextAuxiliarIds, &gameTextAuxiliarIdsSpanish}};
    // With help ids {4, 5}, a Spanish list {9} turns them into {9}, while an empty one leaves {4,
    // 5}. The Spanish lists themselves stay unchanged, so running this again gives the same
    // result.
    for (auto& [common, own] : lists)
        if (!own->empty()) *common = *own;
}

// An empty result means either no controller or no row; Inicialization tells the two apart by
// testing the handle.
std::optional<GameParams> Game::ActualGame() const {
    learners::GradeLevelController* levels = gradeLevelController.Get();
    if (!levels) return std::nullopt;
    return levels->GetActualGame();
}

void Game::ReseedFromClock() {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    // The seed is just the millisecond part of the engine clock's time, or 0 when no engine is
    // current.
    int ms = eng ? eng->clock().Now().millisecond : 0;
    engine::Random::Shared().InitState(uint32_t(ms));
}

// Switches one graphic per object: the Image if there is one, otherwise the first Text that is not
// a RichTextLabel. The break ends the label search for this object only, and the children are
// visited in either case.
void Game::ActivateRaycaster(engine::GameObject& obj, bool active) {
    if (auto* image = obj.GetComponent<engine::ui::Image>()) {
        image->raycastTarget = active;
    } else {
        for (auto* label : obj.GetComponents<engine::ui::Text>())
            if (!dynamic_cast<engine::ui::RichTextLabel*>(label)) {
                label->raycastTarget = active;
                break;
            }
    }
    for (auto& child : obj.children()) ActivateRaycaster(*child, active);
}

namespace {
// The first active object below root (root included) carrying the tag.
engine::GameObject* FindTagged(engine::GameObject& root, std::string_view tag) {
    if (root.activeInHierarchy() && root.CompareTag(tag)) return &root;
    for (auto& ch : root.children())
        if (ch->Alive())
            if (engine::GameObject* found = FindTagged(*ch, tag)) return found;
    return nullptr;
}
}  // namespace

void Game::FindAreas() {
    // Without a layout, this object itself serves as the root and must carry the container and the
    // areas.
    engine::GameObject* root = gameLayout ? gameLayout.Get() : &gameObject();
    // The mascot of this layout first, else any in the scene.
    engine::GameObject* tagged = FindTagged(*root, kMascotTag);
    if (!tagged) tagged = gameObject().world()->FindWithTag(kMascotTag);
    mascot = tagged ? tagged->GetComponent<Mascot>() : nullptr;
    objectsContainer = root->GetComponent<ObjectsContainer>();
    if (!objectsContainer)
        engine::Log::Error("layout '" + root->path() + "': no ObjectsContainer on the root; nothing can be dealt");
    engine::Transform* areas = root->transform().Find(kGameAreasName);
    // Fields and kAreaNames are paired by index, so both must keep the same order. An area that is
    // not found clears its field, which leaves no reference from an earlier layout behind.
    ObjectRef* fields[6] = {&tapNormalArea, &responseArea, &dropArea, &dragArea, &matrixArea, &sendButtonArea};
    for (int i = 0; i < 6; ++i) {
        engine::Transform* area = areas ? areas->Find(kAreaNames[i]) : nullptr;
        *fields[i] = area ? area->gameObject().handle() : ObjectRef();
    }
    if (!areas)
        engine::Log::Error("layout '" + root->path() + "': no child \"GameAreas\" holding the round's areas");
}

// Returns a reference to the live list, so the ids are the Spanish ones once UseSpanishTextLists
// has replaced them. Types without a case of their own get the question ids.
const std::vector<int>& Game::TextIdsFor(GameTextType t) const {
    switch (t) {
        case GameTextType::Instruction: return gameTextInstructionIds;
        case GameTextType::Help: return gameTextHelpIds;
        case GameTextType::Auxiliar: return gameTextAuxiliarIds;
        default: return gameTextQuestionIds;
    }
}

// The common and Spanish lists are bound under separate names. A new pair needs its fields here,
// an entry in UseSpanishTextLists and a case in TextIdsFor.
void RegisterGameType() {
    engine::TypeRegistry::Get().Register<Game>("Game", [](engine::TypeBuilder<Game>& b) {
        b.Field("countOnTapElements", &Game::countOnTapElements)
            .Field("sparkleEffect", &Game::sparkleEffect)
            .Field("gameTextInstructionIds", &Game::gameTextInstructionIds)
            .Field("gameTextHelpIds", &Game::gameTextHelpIds)
            .Field("gameTextQuestionIds", &Game::gameTextQuestionIds)
            .Field("gameTextAuxiliarIds", &Game::gameTextAuxiliarIds)
            .Field("gameTextInstructionIdsSpanish", &Game::gameTextInstructionIdsSpanish)
            .Field("gameTextHelpIdsSpanish", &Game::gameTextHelpIdsSpanish)
            .Field("gameTextQuestionIdsSpanish", &Game::gameTextQuestionIdsSpanish)
            .Field("gameTextAuxiliarIdsSpanish", &Game::gameTextAuxiliarIdsSpanish);
    });
}

}  // namespace lesson
