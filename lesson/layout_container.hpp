// Loading an exercise into the lesson scene and dealing its layouts. GameLoader, placed in the
// lesson scene, loads the exercise's loader template ("<grade folder>/GameLoaders/<key>_Loader")
// and instantiates it. The loader template carries a LayoutContainer: the exercise's layout
// templates in four families (tap, drag-and-drop, matrix, other), each dealt as a deck. One
// layout instance is one round; every round destroys the previous layout and creates the next
// one under the scene object "GameLayoutContainer", choosing the family from the special case of
// the level row being played.
//
// A lesson that cannot be played (no loader template, a family without layouts, a layout
// without a Game) is reported with the template's path and returns to the exercise selection;
// it never stays on a blank screen.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "lesson/game.hpp"
#include "learners/game_key.hpp"

namespace lesson {

class LayoutContainer : public engine::Component {
public:
    enum class TypeGameLayout { Tap = 0, DragAndDrop = 1, Matrix = 2, Other = 3 };

    TypeGameLayout typeGameLayout = TypeGameLayout::Tap;
    TemplateList tapGameLayouts;
    int tapGameLayoutsIndex = 0;
    TemplateList dragAndDropGameLayouts;
    int dragAndDropGameLayoutsIndex = 0;
    TemplateList matrixGameLayouts;
    int matrixGameLayoutsIndex = 0;
    TemplateList otherGameLayouts;
    int otherGameLayoutsIndex = 0;
    engine::Handle<engine::Transform> gameLayoutContainer;  // found: "GameLayoutContainer"
    ObjectRef layout;                                       // the current layout instance
    engine::Handle<learners::GradeLevelController> gradeLevelController;  // found on "GameManager"

    // First frame: GetVariables, ShuffleLists, SetNewLayout (the lesson's first round).
    void Start() override;

    void GetVariables();
    // Each family's list becomes a shuffled copy of itself.
    void ShuffleLists();
    // typeGameLayout from the special case of the row to play; false when there is no row
    // (the level controller has already logged it and left the lesson).
    bool SetTypeOfGameLayout();
    // Destroys the current layout (at the end of the frame), deals the next template of the
    // family and instantiates it under "GameLayoutContainer" as its first child, linked to its
    // Game. Returns the new layout, or null when none could be made (logged; the lesson returns
    // to the exercise selection).
    engine::GameObject* SetNewLayout();

    // Deal the next template of a family's deck (null, logged, for an empty family).
    TemplateRef GetTapGameLayout();
    TemplateRef GetDragAndDropGameLayout();
    TemplateRef GetMatrixGameLayouts();
    TemplateRef GetOtherGameLayouts();

    // "DragAndDrop", "Tap" and "Matrix" choose their family; any other text the other family.
    static TypeGameLayout FamilyOf(std::string_view specialCase);
    static std::string_view FamilyName(TypeGameLayout family);
    TemplateList& Layouts(TypeGameLayout family);
    const TemplateList& Layouts(TypeGameLayout family) const {
        return const_cast<LayoutContainer*>(this)->Layouts(family);
    }
    int& LayoutsIndex(TypeGameLayout family);

private:
    TemplateRef Deal(TypeGameLayout family);
};

class GameLoader : public engine::Component {
public:
    engine::Handle<learners::GradeLevelController> gradeLevelController;  // found on "GameManager"

    // Creation: GetVariables, then SetLoader.
    void Awake() override;
    void GetVariables();
    // Starts a lesson: no decks carried over from an earlier lesson, a new replay star, then the
    // exercise's loader template instantiated at the scene root (checked first: what the
    // framework will look up in it and in its layouts is reported with the template's path).
    // Returns the instance, or null (logged; back to the exercise selection).
    engine::GameObject* SetLoader();

    // "1_K/GameLoaders/K_2j_CountToFillTenFrame10_Loader"
    static std::string LoaderPath(learners::Grade grade, learners::GameKey key);
};

// Leaves a lesson that cannot be played for the exercise selection, with the reason logged
// (none when empty). The request is made on the host's next frame: while the lesson scene is
// still loading, the switch that opened it is under way and would drop a request made now.
void ReturnToExerciseSelection(engine::Component& host, const std::string& reason);

// Registers LayoutContainer and GameLoader.
void RegisterLayoutTypes();

}  // namespace lesson

EM_ENUM_NAMES(lesson::LayoutContainer::TypeGameLayout, {"Tap", lesson::LayoutContainer::TypeGameLayout::Tap},
              {"DragAndDrop", lesson::LayoutContainer::TypeGameLayout::DragAndDrop},
              {"Matrix", lesson::LayoutContainer::TypeGameLayout::Matrix},
              {"Other", lesson::LayoutContainer::TypeGameLayout::Other});
