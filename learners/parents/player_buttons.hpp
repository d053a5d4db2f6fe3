// Buttons of the grown-ups' screens: one opens the costume chooser on the current learner, one
// closes a panel or popup (with the popup's closing animation when it has one).
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace learners {

class CostumeSelectionPopup;

class CostumeChooserButton : public engine::Component {
public:
    engine::Handle<CostumeSelectionPopup> chooser;

    void Awake() override;  // listens to the button on its object
    void Open();
};

// Closes `panel`, or the nearest popup or panel above the button when none is set.
class ClosePanelButton : public engine::Component {
public:
    engine::Handle<engine::GameObject> panel;

    void Awake() override;  // listens to the button on its object
    void Close();
};

}  // namespace learners
