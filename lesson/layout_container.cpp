/*
 * Starts an exercise from its loader template and deals one layout per round.
 * GameLoader::SetLoader runs at creation, picks the template from the current grade and level row,
 * and instantiates it; the LayoutContainer on its root then shuffles its decks and deals the first
 * layout in Start. For each round SetNewLayout clears the old layout, reads the family from the
 * level row, deals from that family's deck and links the new Game back to the container. Steps
 * that cannot go on end in ReturnToExerciseSelection and usually return null.
 */
#include "lesson/layout_container.hpp"

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resource_field.hpp"
#include "engine/resources.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/grade_level_controller.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/template_check.hpp"

namespace lesson {

namespace {
engine::Routine LeaveNextFrame() {
    co_await engine::NextFrame();
    // The loader is looked up after the wait, so no pointer to it is held across the frame change.
    if (foundation::SceneLoader* loader = foundation::SceneLoader::Ref())
        loader->GoToScene(foundation::SceneType::EXERCISE_SELECTION, false);
    else
        engine::Log::Error("no SceneLoader on \"GameManager\" to leave the lesson with");
}
}  // namespace

void ReturnToExerciseSelection(engine::Component& host, const std::string& reason) {
    if (!reason.empty()) engine::Log::Error(reason + "; returning to the exercise selection");
    // The routine takes no arguments, so it keeps no reference to `host` or `reason`.
    host.StartRoutine(LeaveNextFrame());
}

namespace {
learners::GradeLevelController* FindLevelController() { return learners::GradeLevelController::OnGameManager(); }
}  // namespace

// ---- LayoutContainer ----

LayoutContainer::TypeGameLayout LayoutContainer::FamilyOf(std::string_view specialCase) {
    // The match is exact and case-sensitive: "Tap" gives Tap, while "tap" or an empty text falls
    // through to Other.
    if (specialCase == "DragAndDrop") return TypeGameLayout::DragAndDrop;
    if (specialCase == "Tap") return TypeGameLayout::Tap;
    if (specialCase == "Matrix") return TypeGameLayout::Matrix;
    return TypeGameLayout::Other;
}

std::string_view LayoutContainer::FamilyName(TypeGameLayout family) { return engine::EnumToString(family); }

// Returns the member itself, not a copy, so ShuffleLists and Deal change the family's own deck.
// LayoutsIndex must pair each family with the index of the same deck; a family without a case here
// shares the Other deck.
TemplateList& LayoutContainer::Layouts(TypeGameLayout family) {
    switch (family) {
        case TypeGameLayout::Tap: return tapGameLayouts;
        case TypeGameLayout::DragAndDrop: return dragAndDropGameLayouts;
        case TypeGameLayout::Matrix: return matrixGameLayouts;
        default: return otherGameLayouts;
    }
}

int& LayoutContainer::LayoutsIndex(TypeGameLayout family) {
    switch (family) {
        case TypeGameLayout::Tap: return tapGameLayoutsIndex;
        case TypeGameLayout::DragAndDrop: return dragAndDropGameLayoutsIndex;
        case TypeGameLayout::Matrix: return matrixGameLayoutsIndex;
        default: return otherGameLayoutsIndex;
    }
}

// The order matters: SetNewLayout needs the handles found by GetVariables, and the decks must be
// shuffled before the first deal.
void LayoutContainer::Start() {
    GetVariables();
    ShuffleLists();
    SetNewLayout();
}

void LayoutContainer::GetVariables() {
    if (engine::GameObject* o = gameObject().world()->Find(Game::kLayoutContainerName))
        gameLayoutContainer = engine::Handle<engine::Transform>(&o->transform());
    gradeLevelController = FindLevelController();
}

void LayoutContainer::ShuffleLists() {
    // A family left out of this list would be dealt in the order of its template list.
    for (auto family : {TypeGameLayout::Tap, TypeGameLayout::DragAndDrop, TypeGameLayout::Matrix,
                        TypeGameLayout::Other}) {
        Layouts(family) = DeckSystem::GetShuffleList(Layouts(family));
        LayoutsIndex(family) = 0;
    }
}

// On failure typeGameLayout keeps its former value, so callers must test the result before
// dealing.
bool LayoutContainer::SetTypeOfGameLayout() {
    learners::GradeLevelController* levels = gradeLevelController.Get();
    if (!levels) {
        engine::Log::Error("LayoutContainer on '" + gameObject().path() +
                           "': no GradeLevelController on \"GameManager\" to choose the layout family");
        return false;
    }
    auto row = levels->GetActualGame();
    if (!row) return false;
    typeGameLayout = FamilyOf(row->specialCase());
    return true;
}

TemplateRef LayoutContainer::Deal(TypeGameLayout family) {
    TemplateList& deck = Layouts(family);
    int& index = LayoutsIndex(family);
    if (deck.empty()) {
        engine::Log::Error("LayoutContainer on '" + gameObject().path() + "': the " + std::string(FamilyName(family)) +
                           " family has no layout templates");
        return nullptr;
    }
    // Brings a stray index back to the start of the deck: with three templates, -1 or 3 becomes 0.
    // `index` and `deck` refer to the members, so the position reached is kept for the next round.
    if (index < 0 || index >= int(deck.size())) index = 0;
    return DeckSystem::GetNextElementInListWithShuffle(index, index, deck, deck);
}

TemplateRef LayoutContainer::GetTapGameLayout() { return Deal(TypeGameLayout::Tap); }
TemplateRef LayoutContainer::GetDragAndDropGameLayout() { return Deal(TypeGameLayout::DragAndDrop); }
TemplateRef LayoutContainer::GetMatrixGameLayouts() { return Deal(TypeGameLayout::Matrix); }
TemplateRef LayoutContainer::GetOtherGameLayouts() { return Deal(TypeGameLayout::Other); }

// The container is checked before anything is destroyed, so without it the old layout is left
// alone. The later failures come after the old layout has been given up, and leave `layout` empty
// unless an instance was made.
engine::GameObject* LayoutContainer::SetNewLayout() {
    engine::World& world = *gameObject().world();
    engine::Transform* parent = gameLayoutContainer.Get();
    if (!parent) {
        ReturnToExerciseSelection(*this, "LayoutContainer on '" + gameObject().path() + "': the lesson scene has no \"" +
                                  Game::kLayoutContainerName + "\" object to hold the round's layout");
        return nullptr;
    }
    if (engine::GameObject* old = layout.Get()) {
        // The old layout stays until the end of the frame; its mascot must not be found by tag
        // by the new round meanwhile.
        std::vector<engine::GameObject*> stack{old};
        // Walks the whole old layout with an explicit stack, since the mascot may sit at any
        // depth; the order of the visit does not matter.
        while (!stack.empty()) {
            engine::GameObject* o = stack.back();
            stack.pop_back();
            if (o->CompareTag(Game::kMascotTag)) o->SetTag("Untagged");
            for (auto& ch : o->children()) stack.push_back(ch.get());
        }
        // Clears every child of the container, not only the old layout. Counting down keeps the
        // remaining indices valid even if a child were removed at once.
        for (int i = parent->childCount() - 1; i >= 0; --i) world.Destroy(&parent->GetChild(i).gameObject());
        layout.Reset();
    }
    if (!SetTypeOfGameLayout()) {
        ReturnToExerciseSelection(*this, "");  // the level controller has said why
        return nullptr;
    }

    TemplateRef next = Deal(typeGameLayout);
    // Covers both an empty family, which Deal has already logged, and a dealt template that has no
    // root object.
    if (!next || !next->root) {
        ReturnToExerciseSelection(*this, "LayoutContainer on '" + gameObject().path() + "': no layout to deal for the " +
                                  std::string(FamilyName(typeGameLayout)) +
                                  " family (add layout templates to its list in the loader template)");
        return nullptr;
    }
    engine::GameObject* instance = world.Instantiate(*next->root, parent);
    if (!instance) return nullptr;
    // Stored before the Game check, so a layout without a Game is still known as the current one
    // and is returned while the lesson is being left.
    layout = instance->handle();
    instance->transform().SetAsFirstSibling();
    Game* game = instance->GetComponent<Game>();
    if (!game) {
        ReturnToExerciseSelection(*this, "layout template '" + next->path + "' has no Game component on its root");
        return instance;
    }
    // These links are set after Instantiate, so code that runs during the instantiation cannot
    // rely on them yet.
    game->layoutContainerScript = handle<LayoutContainer>();
    game->gameLayout = instance->handle();
    return instance;
}

// ---- GameLoader ----

std::string GameLoader::LoaderPath(learners::Grade grade, learners::GameKey key) {
    return learners::GradeFolder(grade) + "/GameLoaders/" + std::string(learners::GameKeyName(key)) + "_Loader";
}

void GameLoader::Awake() {
    GetVariables();
    SetLoader();
}

void GameLoader::GetVariables() { gradeLevelController = FindLevelController(); }

engine::GameObject* GameLoader::SetLoader() {
    // The state shared between lessons is reset before the first check that can fail, so even a
    // lesson that does not start leaves nothing of the earlier one behind.
    ObjectsContainer::lastLayout.clear();
    learners::GradeLevelController::actualGameKeyRandomStar() = -1;
    learners::GradeLevelController* levels = gradeLevelController.Get();
    if (!levels) {
        ReturnToExerciseSelection(*this, "GameLoader: no GradeLevelController on \"GameManager\" says which exercise to play");
        return nullptr;
    }
    auto row = levels->GetActualGame();
    if (!row) {
        ReturnToExerciseSelection(*this, "");  // the level controller has said why
        return nullptr;
    }
    std::string path = LoaderPath(levels->grade, row->gameKey());
    auto& resources = engine::Engine::Current().resources();
    std::shared_ptr<engine::Template> loader;
    // Load is called only for a path that Find knows; otherwise `loader` stays null and the check
    // below reports the missing template.
    if (resources.Find(path, {".json"})) loader = resources.Load<engine::Template>(path);
    if (!loader || !loader->root) {
        ReturnToExerciseSelection(*this, "GameLoader: no loader template \"" + path + "\" for " +
                                  std::string(learners::GameKeyName(row->gameKey())) +
                                  " (add it under data/ with a LayoutContainer listing the exercise's layouts)");
        return nullptr;
    }
    // The problems found are logged one by one but do not stop the lesson; only a root without a
    // LayoutContainer does.
    auto problems = CheckLoaderTemplate(*loader, levels, row->gameKey());
    for (auto& p : problems) engine::Log::Error(p);
    if (!loader->root->GetComponent<LayoutContainer>()) {
        ReturnToExerciseSelection(*this, "loader template '" + path + "' cannot start a lesson");
        return nullptr;
    }
    // From here the LayoutContainer on the new instance takes over: its Start deals the first
    // round.
    return gameObject().world()->Instantiate(*loader->root, nullptr);
}

// The registered fields are those an exercise's loader template supplies. The deck indices and
// handles are left out because ShuffleLists and GetVariables set them at run time, and GameLoader
// needs no fields because Awake finds its controller.
void RegisterLayoutTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<LayoutContainer>("LayoutContainer", [](engine::TypeBuilder<LayoutContainer>& b) {
        b.Field("typeGameLayout", &LayoutContainer::typeGameLayout)
            .Field("tapGameLayouts", &LayoutContainer::tapGameLayouts)
            .Field("dragAndDropGameLayouts", &LayoutContainer::dragAndDropGameLayouts)
            .Field("matrixGameLayouts", &LayoutContainer::matrixGameLayouts)
            .Field("otherGameLayouts", &LayoutContainer::otherGameLayouts);
    });
    reg.Register<GameLoader>("GameLoader");
}

}  // namespace lesson
