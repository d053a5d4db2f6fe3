// Game: the base of every minigame. One instance lives on the root of one layout instance, and
// one layout instance is one round. The base gives the round its collaborators (found by fixed
// object names when the layout is created), its level parameters (the level row's copy, inherited
// from GameRoundParams), the per-round lists of the instruction sentence, and the virtual hooks
// through which the interaction components report the child's taps, drops and answers.
//
// The interaction components (Tapeable, Draggable, ResponseButton, ResponseObject, SendButton)
// call the hooks with the object concerned; a minigame overrides the hooks it needs. A minigame
// that overrides one CheckAnswer overload should write `using Game::CheckAnswer;` so the other
// two stay visible.
//
// What a minigame does on its first frame, in this order: log ToString(),
// ResetGeneralGameVariables(), ResetVariables(), SetUpGame() (see StartRound()).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/routine.hpp"
#include "lesson/game_params.hpp"

namespace engine {
struct Template;
class World;
}
namespace foundation {
class LoadText;
}
namespace learners {
class GradeLevelController;
}

namespace lesson {

class ObjectsContainer;
class LayoutContainer;
class GameProgressUI;
class Mascot;
class ResponseObject;

using ObjectRef = engine::Handle<engine::GameObject>;
using ObjectList = std::vector<ObjectRef>;
using TemplateRef = std::shared_ptr<engine::Template>;
using TemplateList = std::vector<TemplateRef>;
// Cells of a matrix, [row][column]; each cell object holds at most one element.
using CellMatrix = std::vector<std::vector<ObjectRef>>;

class Game : public engine::Component, public GameRoundParams {
public:
    // Which of the game's text-id lists forms the sentence.
    enum class GameTextType { Instruction = 0, Help = 1, Question = 2, Auxiliar = 3 };
    // The pool a template comes from and the interaction component an instance receives.
    enum class TypeOfElement { Tapeable = 0, Draggable = 1, DropZone = 2, Matrix = 3, Auxiliar = 4, Nothing = 5 };

    // Names the framework finds in the lesson scene and in layouts.
    static constexpr const char* kLayoutContainerName = "GameLayoutContainer";
    static constexpr const char* kCanvasGameName = "Canvas_Game";
    static constexpr const char* kGameManagerName = "GameManager";
    static constexpr const char* kGameTextName = "GameText";
    static constexpr const char* kGameAreasName = "GameAreas";
    static constexpr const char* kMascotTag = "Mascot";
    static constexpr const char* kAreaNames[6] = {"TapNormalArea", "ResponseArea", "DropArea",
                                                  "DragArea",      "MatrixArea",   "SendButtonArea"};

    // ---- Template data (set on the layout template) ----
    bool countOnTapElements = false;  // a tap counts the element aloud (Tapeable)
    TemplateRef sparkleEffect;        // sparkle instantiated on a correct element
    std::vector<int> gameTextInstructionIds;
    std::vector<int> gameTextHelpIds;
    std::vector<int> gameTextQuestionIds;
    std::vector<int> gameTextAuxiliarIds;
    // Lists that replace the contents of the four above when a round starts in Spanish, for
    // minigames whose Spanish sentences are worded apart (an empty list keeps the common one).
    // A minigame reads and edits the four common lists only; it never declares these again.
    std::vector<int> gameTextInstructionIdsSpanish;
    std::vector<int> gameTextHelpIdsSpanish;
    std::vector<int> gameTextQuestionIdsSpanish;
    std::vector<int> gameTextAuxiliarIdsSpanish;

    // ---- The round's sentence, filled by the minigame before SetText ----
    std::vector<int> variableTextIndexes;     // text ids of the variable elements (nouns)
    std::vector<bool> pluralVariables;        // plural flag of each variable element
    std::vector<std::string> specificVariables;  // texts put in place of "%VARIABLE%"

    // ---- Collaborators ----
    engine::Handle<engine::Transform> gameLayoutContainer;  // found: "GameLayoutContainer"
    ObjectRef gameLayout;                                   // set by the layout container
    ObjectList buttonsResponse;                             // this round's answer buttons
    engine::Handle<ObjectsContainer> objectsContainer;      // the layout's pools, set by the minigame
    engine::Handle<GameProgressUI> gameProgressUI;          // found on "Canvas_Game"
    engine::Handle<learners::GradeLevelController> gradeLevelController;  // found on "GameManager"
    engine::Handle<Mascot> mascot;                          // found by FindAreas (tag "Mascot")
    engine::Handle<foundation::LoadText> gameTextLoadText;  // found on "GameText"
    engine::Handle<LayoutContainer> layoutContainerScript;  // set by the layout container

    // The level parameters (gameKey ... specialCase, exist) come from GameRoundParams.

    int correctObjects = 0;  // correct answer objects of the round, set by the minigame

    // The layout's areas, children of its "GameAreas"; set by the minigame (FindAreas does it).
    ObjectRef tapNormalArea, responseArea, dropArea, dragArea, matrixArea, sendButtonArea;

    bool canPlay = true;  // the round accepts answers; GameEnd sets it to false

    // The genders queued for the spoken "1"s of the latest composed sentence (Spanish), in
    // order; emptied by every SetText, read by the speech routine.
    static inline std::vector<std::string> oneGenderSpanishText;

    Game() = default;
    explicit Game(const GameParams& game) { Clone(game); }
    ~Game() override = default;

    // ---- Virtual hooks, empty in the base except ToString ----
    // The level parameters on one line (written to the log when a round starts).
    virtual std::string ToString() const { return GameRoundParams::ToString(); }
    // Builds the round: find the areas, draw the values, deal objects and buttons, show and
    // speak the sentence.
    virtual void SetUpGame() {}
    // Clears the minigame's own per-round state; runs before SetUpGame.
    virtual void ResetVariables() {}
    virtual void ResetVariablesWithTime(float time) {}
    // Reveals the hidden answer buttons once the counting part of the round is complete.
    virtual void CheckHideResponse(engine::GameObject* obj) {}
    // A tapped element (Tapeable), an element dropped into a zone (Draggable), CheckObjectEffect.
    virtual void ObjectEffect(engine::GameObject* obj) {}
    // The send button: judge the arrangement the child made.
    virtual void CheckAnswer(engine::GameObject* obj) {}
    // A number button, with the number its "ValueTag" shows.
    virtual void CheckAnswer(engine::GameObject* obj, int answer) {}
    // A tapped answer object.
    virtual void CheckAnswer(engine::GameObject* obj, bool correctAnswer) {}
    // Shows the right answer and hides the buttons not chosen; GameEnd calls it.
    virtual void ShowResponse() {}
    // Fills variableTextIndexes, pluralVariables, specificVariables for the kind asked and
    // calls SetText.
    virtual void SetGameText(GameTextType gameTextType) {}

    // ---- Data checks (run when a lesson loads, and by the data tests) ----
    // Problems of this minigame's own fields as set on its layout template, and of a level row
    // that plays it in the round's family: each one line naming the field or the level-table
    // column and the limit it breaks. Empty in the base; a minigame with limits overrides them.
    virtual std::vector<std::string> CheckLayout() const { return {}; }
    virtual std::vector<std::string> CheckLevelRow(const GameRoundParams& row) const { return {}; }

    // ---- Small public operations ----
    // The public entry to ObjectEffect for components that are not interaction components;
    // like every input hook, it does nothing once the round has ended (canPlay false).
    void CheckObjectEffect(engine::GameObject* obj) {
        if (canPlay) ObjectEffect(obj);
    }
    // Whether obj and all its descendants receive pointer hits: each object through its image,
    // or lacking one its plain text label (rich-text labels are left alone).
    static void ActivateRaycaster(engine::GameObject& obj, bool active);

    // ---- Round life cycle ----
    // Creation runs Inicialization: finds the collaborators by name, reseeds the shared random
    // generator, copies the level row to play.
    void Awake() override;
    virtual void Inicialization();
    // The common first-frame sequence: log ToString(), the Spanish text lists in place (in
    // Spanish), ResetGeneralGameVariables(), ResetVariables(), SetUpGame(). Minigames call it
    // from Start (or a late-start routine).
    void StartRound();
    // In Spanish, copies each non-empty gameText*IdsSpanish list over its common list.
    void UseSpanishTextLists();
    // The per-round reset of shared state (answer buttons, tap counts, colours, sentence lists).
    virtual void ResetGeneralGameVariables();
    // Ends the round: closes it, shows the response, records it on the progress bar, keeps the
    // decks and chooses what comes next, `time` seconds later: the next round, a replay of the
    // exercise at a new random star, the mission screen, or (all ten stars earned) the exercise
    // selection at the first tap after 4 s. It acts once per round: a later call (a second
    // answer, a late drop, a developer key) records nothing and is logged as a warning.
    virtual void GameEnd(bool success, float time);
    void GameEnd(bool success) { GameEnd(success, 3.0f); }
    // Timed routine: waits timeBeforeGameEnd seconds, then GameEnd(success, timeAfterGameEnd).
    [[nodiscard]] engine::Routine GameEnd(bool success, float timeBeforeGameEnd, float timeAfterGameEnd);
    // Timed routine: the next round after `time` seconds (the layout container replaces this
    // layout, and this game with it).
    [[nodiscard]] engine::Routine ReloadGame(float time);
    // Timed routines of the other continuations, and two for minigames (nothing here starts
    // them): each waits `time` seconds of game time first.
    // The lesson scene afresh: a replayed complete exercise draws a new random star.
    [[nodiscard]] engine::Routine LoadSameGameRandomStar(float time);
    [[nodiscard]] engine::Routine GoToMissionMenu(float time);
    // After the wait, the first press of the primary pointer (checked from that frame on) leaves
    // for the exercise selection; presses during the wait do nothing.
    [[nodiscard]] engine::Routine GoToSkillsMenuAfterTap(float timeWait);
    [[nodiscard]] engine::Routine GoToSkillsMenu(float time);
    // obj (when still alive) becomes active or inactive.
    [[nodiscard]] engine::Routine SetActive(ObjectRef obj, bool active, float time);
    // Whether GameEnd has acted for this round.
    bool roundEnded() const { return roundEnded_; }
    // The lesson's sentence line: the "GameText" below "Canvas_Game"; lacking that canvas, one
    // outside "GameLayoutContainer". A label of that name in a layout is never taken.
    static engine::GameObject* FindLessonText(const engine::World& world);
    // Finds the six areas under the layout's "GameAreas", the mascot by its tag and the
    // layout's ObjectsContainer; what is missing is logged with the layout's name.
    void FindAreas();

    // ---- Round set-up: dealing, placing, answers ----
    // `numberOfElements` templates from the pool of that type (Nothing, or a count of 0 or
    // less: an empty list). An empty pool is logged and gives an empty list.
    TemplateList GetElementsListToInstantiate(int numberOfElements, TypeOfElement typeOfElement);
    // Deals `objectTypes` kinds and places `numberOfElements` instances under parent, each of a
    // random kind, then reveals them 0.15 s apart.
    void InstantiateElements(int numberOfElements, int objectTypes, ObjectList& objectListContainer,
                             engine::Transform& parent, TypeOfElement typeOfElement, float scale,
                             bool firstSibling);
    void InstantiateElementsWithoutAnimation(int numberOfElements, int objectTypes, ObjectList& objectListContainer,
                                             engine::Transform& parent, TypeOfElement typeOfElement, float scale,
                                             bool firstSibling);
    // Like InstantiateElements, but instance i takes kind i modulo the kinds dealt.
    void InstantiateElementsInOrder(int numberOfElements, int objectTypes, ObjectList& objectListContainer,
                                    engine::Transform& parent, TypeOfElement typeOfElement, float scale,
                                    bool firstSibling, bool animation);
    // Places instances of templates drawn at random from elementsList (no reveal).
    void InstantiateRandomElementsFromList(int numberOfElements, ObjectList& objectListContainer,
                                           const TemplateList& elementsList, engine::Transform& parent, float scale,
                                           bool firstSibling);
    // Places instances of elementsList in order, wrapping around (no reveal).
    void InstantiateElementsFromListInOrder(int numberOfElements, ObjectList& objectListContainer,
                                            const TemplateList& elementsList, engine::Transform& parent, float scale,
                                            bool firstSibling);
    // Places elements in free random cells (101 tries each; an element that finds none is left
    // out). The first form scales each element by its template's Scales.MatrixRandomScale.
    void InstantiateElementsInMatrix(int numberOfElements, int objectTypes, const CellMatrix& matrix,
                                     TypeOfElement typeOfElement, ObjectList& answerObjects);
    void InstantiateElementsInMatrix(int numberOfElements, int objectTypes, const CellMatrix& matrix,
                                     TypeOfElement typeOfElement, float scale, ObjectList& answerObjects);
    // The object's answer component bound to this game, added when it has none (a template may
    // carry one already: two would answer twice).
    ResponseObject& AnswerOf(engine::GameObject& obj);
    // Makes the objects answer objects, `correctObjects` of them (chosen at random) correct.
    void SetResponseObjects(const ObjectList& objectListContainer, int correctObjectsState, int incorrectObjectsState);
    // Adds the interaction component of the type, bound to this game (DropZone, Draggable,
    // Tapeable; other types nothing).
    void SetTypeScript(engine::GameObject& obj, TypeOfElement typeOfElement);
    void SetTypeScript(const ObjectList& goList, TypeOfElement typeOfElement);
    // The round's number buttons in responseArea, labels consecutive around `answer`.
    void InstantiateResponseButtonsWithAnswers(int answer);
    // The labels InstantiateResponseButtonsWithAnswers writes: `count` consecutive candidates
    // of numberObjectsMin..numberObjectsMax that include `answer`.
    static std::vector<int> ResponseButtonLabels(int answer, int count, int numberObjectsMin, int numberObjectsMax);
    // Destroys the direct children of obj that carry no DontDestroyOnReset marker.
    static void EmptyElement(engine::GameObject& obj);
    // EmptyElement on tapNormalArea, responseArea, dropArea, dragArea and sendButtonArea.
    void EmptyGame();
    // Timed routine: hides the images and labels of every object's children, then shows the
    // objects one after another, timeBetweenObjects seconds apart. Start it on the game.
    [[nodiscard]] engine::Routine ShowElementsInOrderByTime(ObjectList objectList, float timeBetweenObjects);

    // ---- The sentence ----
    // Composes the sentence from the text-id list of the kind, shows it on "GameText" and
    // starts speaking it on this component.
    void SetText(const std::vector<int>& variablesTextIds, const std::vector<bool>& pluralVariables,
                 GameTextType gameTextType, const std::vector<std::string>& specificVariables);
    // The text-id list SetText reads for a kind (Question for any other value).
    const std::vector<int>& TextIdsFor(GameTextType gameTextType) const;

    // The composition rule of SetText on texts already localised: elementTexts are the texts
    // of the variable elements ("F_flor|flores"), pieceTexts those of the sentence's list.
    // With `spanish`, every word "1" of a specific text queues the gender of the element its
    // piece follows. Problems of the data (a missing specific text or plural flag, a
    // "%VARIABLE%" with no piece before it) are listed, and the sentence is still made.
    struct ComposedSentence {
        std::string sentence;
        std::vector<std::string> oneGenders;
        std::vector<std::string> problems;
    };
    static ComposedSentence ComposeSentence(const std::vector<std::string>& elementTexts,
                                            const std::vector<bool>& pluralVariables,
                                            const std::vector<std::string>& pieceTexts,
                                            const std::vector<std::string>& specificVariables, bool spanish);

protected:
    // The shared random generator reseeded from the millisecond of the current time.
    static void ReseedFromClock();
    // The level row this round plays, from the level controller; nullopt without one (logged).
    virtual std::optional<GameParams> ActualGame() const;

private:
    bool roundEnded_ = false;
    std::string rowProblem_;  // why the level row could not be copied (empty: already reported)
};

// Registers Game's fields under "Game" (subclasses take them with .Base("Game")).
void RegisterGameType();

}  // namespace lesson

EM_ENUM_NAMES(lesson::Game::GameTextType, {"Instruction", lesson::Game::GameTextType::Instruction},
              {"Help", lesson::Game::GameTextType::Help}, {"Question", lesson::Game::GameTextType::Question},
              {"Auxiliar", lesson::Game::GameTextType::Auxiliar});
EM_ENUM_NAMES(lesson::Game::TypeOfElement, {"Tapeable", lesson::Game::TypeOfElement::Tapeable},
              {"Draggable", lesson::Game::TypeOfElement::Draggable},
              {"DropZone", lesson::Game::TypeOfElement::DropZone}, {"Matrix", lesson::Game::TypeOfElement::Matrix},
              {"Auxiliar", lesson::Game::TypeOfElement::Auxiliar},
              {"Nothing", lesson::Game::TypeOfElement::Nothing});
