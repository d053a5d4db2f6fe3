// Fewer, more or the same: three ways of comparing how many things there are.
//  - FewerMoreSameTapGame: two or three containers hold different numbers of things (or show
//    them as pictures of dots); the child taps the container with the most, or the fewest.
//  - FewerMoreSameTap2Game: things of two or three kinds lie mixed; the child taps the answer
//    button of the kind there are the most, or the fewest, of.
//  - FewerMoreSameMatrixGame: things of two kinds lie mixed; the child answers yes or no to
//    whether there are fewer, more or as many of the second kind as of the first.
// Counts that come out equal are judged as equal: every container or kind button whose count is
// the most (or the fewest) is a right answer. A round whose data cannot be played (no kind to
// fill the containers, a count without a picture, no word for the sentence) is logged as an
// error and the lesson goes back to the exercise selection instead of showing a broken round.
//
// Where a count is drawn "with the maximum excluded" (the loose things of Tap2 and Matrix), a
// range whose maximum is not above its minimum gives its minimum.
//
// Layout templates: a root with the game and an ObjectsContainer; "GameAreas" with the six
// areas (things or containers in "TapNormalArea", answer buttons in "ResponseArea") and a mascot
// tagged "Mascot". FewerMoreSameTapGame deals its containers from the tap pool (up to five
// things each) or the auxiliary pool (more than five); a container carries a LoadText (its
// noun), a RelatedObject listing the things that may fill it, numbered slots "0", "1", ... under
// its child "container" and, for pictures of counts, a child "cambiable" with an image.
// The other two deal their things from the tap pool; each thing carries a LoadText.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lesson/game.hpp"

namespace engine::render {
class Sprite;
}

namespace minigames {

// The count of a drawn range "with the maximum excluded": min..max-1, or min when that is empty.
int DrawExcludingMax(int min, int max);
// Which entries of `counts` are the most (question 0) or the fewest (question 1): all the
// entries that share the extreme count.
std::vector<bool> ExtremeCounts(const std::vector<int>& counts, int question);

class FewerMoreSameTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the containers, in the (shuffled) order the counts are given
    float objectScale = 1;               // template data: scale of each thing placed in a container
    bool randomPosition = false;         // template data: things go into random free slots
    int generalTextIndex = -1;           // template data: the things' noun in the sentence (one kind: its own)
    bool useAllObjectTypesForChildren = false;  // template data: five kinds, mixed in every container
    bool randomRotation = false;         // template data: each container turned at random
    int newNumberObjectsMin = -1;        // template data: replaces the row's count minimum when not -1
    int newNumberObjectsMax = -1;        // template data: replaces the row's count maximum when not -1
    bool hasTwoContainers = false;       // template data: one dealt template holds "container" and "container2"
    // Template data: when not empty, a container holding n shows entry n-1 on its "cambiable" child.
    std::vector<std::shared_ptr<engine::render::Sprite>> spritesToChangeInsteadInstantiateObjects;

    int question = 0;             // 0: the most, 1: the fewest
    std::vector<int> counts;      // parallel to tapeableObjects
    lesson::TemplateList kinds;   // the kinds chosen to fill the containers

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // The container swells a little; right: won with a sparkle in it; wrong: lost, it shakes.
    void CheckAnswer(engine::GameObject* container, bool correctAnswer) override;
    // [the container's noun, 162, the things' noun (plural)].
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    std::vector<std::string> CheckLayout() const override;

private:
    bool ChooseKinds(int wanted);
    void Fill(engine::GameObject& container, int count, size_t index);
    int drawnKinds_ = 0;  // the kinds the row asked for this round (before any was refused)
};

class FewerMoreSameTap2Game : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the loose things, in the order shown
    lesson::ObjectList answerButtons;    // one button per kind, in kind order
    float objectScale = 1;               // template data
    int generalTextId = -1;              // template data: the one variable word of the sentence
    lesson::TemplateRef objButton;       // template data: an answer button

    int question = 0;             // 0: the most, 1: the fewest
    lesson::TemplateList kinds;   // the kinds dealt, in kind order
    std::vector<int> counts;      // parallel to kinds

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // Right: won with a sparkle on the button; wrong: lost, the button shakes.
    void CheckAnswer(engine::GameObject* button, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    std::vector<std::string> CheckLayout() const override;
};

class FewerMoreSameMatrixGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;           // the things, in the order shown
    float objectScale = 1;                        // template data
    lesson::TemplateRef goodButton;               // template data: yes, right when the comparison holds
    lesson::TemplateRef badButton;                // template data: no, right when it does not
    lesson::TemplateList objsTypesToInstantiate;  // the round's two kinds: first A, then B
    lesson::ObjectList buttons;                   // the round's yes and no buttons

    int question = 0;  // 0: fewer B than A, 1: more B than A, 2: as many
    int countA = 0, countB = 0;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckAnswer(engine::GameObject* button, bool correctAnswer) override;
    // [162, A (plural), B (plural)].
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    std::vector<std::string> CheckLayout() const override;
};

}  // namespace minigames
