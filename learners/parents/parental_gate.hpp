// The parental gate keeps young children out of the grown-ups' area: before it opens, the user
// types a four-digit year of birth on an on-screen keypad, and only a year that makes the typist
// 18 to 100 years old this calendar year lets them through. Any fourth digit decides: a year
// that passes opens the area, any other closes the gate, and the next try starts empty.
//
// ParentalController sits on the gate panel itself; its digit keys (ParentalGateKey) call
// PutChar, the button that shows it (ParentalGateButton) starts it empty and ParentalGateClose
// closes it undecided. On a pass the base component switches to the parents' scene, opened on
// the panel the button asked for (the reports, or the learner screens behind the main menu's
// player button); ParentalGateUnlockExercise shows an object instead.
#pragma once
#include <memory>
#include <string>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "learners/menus/learner_screens.hpp"

namespace engine {
struct Template;
class Animator;
namespace ui {
class Text;
}
}  // namespace engine

namespace learners {

class ParentalController : public engine::Component {
public:
    static constexpr int kMinAge = 18;
    static constexpr int kMaxAge = 100;
    static constexpr double kCloseDelay = 0.2;  // scaled seconds between the closing look and hiding

    // The label showing the digits typed so far; its text is the gate's whole state.
    engine::Handle<engine::ui::Text> solution;
    // Optional: the keypad panel's animator, told "CloseTrigger" when the gate closes.
    engine::Handle<engine::Animator> _animNumeros;
    bool isAdult = false;
    // The panel of the parents' area a pass opens on.
    StudentSubMenu parentsPanel = StudentSubMenu::activity;

    // Enabled: the label starts empty (text left in it by the scene would never parse).
    void OnEnable() override;

    // A digit key: appends the digit and judges the entry. Ignored while the gate closes.
    void PutChar(int i);
    // Judges the label's text (blanks ignored): "_" anywhere or fewer than four digits wait;
    // a year within the ages passes; anything else closes the gate.
    void CheckSolution();
    // Plays the closing look, empties the label and hides the gate 0.2 s later.
    void CloseNumeros();
    // Hides the gate's own object.
    void Disable();
    // Shows the gate from an empty entry.
    void Show();

    bool closing() const { return closing_; }

protected:
    // The gate was passed: in this component, the switch to the parents' scene.
    virtual void OnParentalGatePassed();

private:
    engine::Routine DisableLater();
    bool closing_ = false;
    engine::RoutineHandle closeRoutine_{};
};

// The same gate guarding one object of the current scene: a pass shows `activateOnGatePass`
// and switches no scene.
class ParentalGateUnlockExercise : public ParentalController {
public:
    engine::Handle<engine::GameObject> activateOnGatePass;

protected:
    void OnParentalGatePassed() override;
};

// The same gate in front of an address outside the app (the privacy policy, the other apps,
// the store): a pass opens `address` in the browser and switches no scene. ShowFor places a
// copy of the gate's template over the caller's screen, or reuses the one already there.
class ParentalGateOpenLink : public ParentalController {
public:
    static constexpr const char* kTemplatePath = "Templates/Parents/ParentalGate";
    std::string address;

    // Shows the gate for `address` over the canvas of `from`; null (logged) when `from` is not
    // on a canvas or the template cannot be loaded. The guard ExternalLinks uses.
    static ParentalGateOpenLink* ShowFor(const std::string& address, engine::Component& from);

protected:
    void OnParentalGatePassed() override;
};

// One key of the gate's keypad: a click types `digit` into `gate` (the gate above the key when
// none is set).
class ParentalGateKey : public engine::Component {
public:
    int digit = 0;
    engine::Handle<ParentalController> gate;

    void Awake() override;
    void Press();
};

// A button that closes the gate without a decision (a child who opened it by chance).
class ParentalGateClose : public engine::Component {
public:
    void Awake() override;
};

// The button that shows the gate: `gate` when the scene holds one, else a copy of
// `gateTemplate` made under the button's canvas on the first click. A click sounds like every
// menu button; a pass opens the parents' area on `parentsPanel`.
class ParentalGateButton : public engine::Component {
public:
    engine::Handle<ParentalController> gate;
    std::shared_ptr<engine::Template> gateTemplate;
    StudentSubMenu parentsPanel = StudentSubMenu::activity;

    void Awake() override;
    void Open();
};

}  // namespace learners
