// Popups and tab strips of the menus and the parents' area. PopupAnimated gives a popup panel a
// small scale animation when it opens and when it closes; PopupOpen is the button that shows a
// popup; TabSystem shows, for a strip of tab toggles, the body of the tab whose toggle is on.
#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/motion/tween.hpp"
#include "engine/registry.hpp"
#include "foundation/component_base.hpp"

namespace engine::ui {
class Toggle;
}

namespace learners {

// On the popup panel itself. The popup's normal scale is the x scale it has when it is first
// enabled (as placed in the scene), used for all three axes.
class PopupAnimated : public foundation::core::MonoBehaviourBase {
public:
    static constexpr float kClosedScale = 0.8f;

    // The popup's own transform, taken each time the popup is enabled.
    engine::Handle<engine::Transform> PopupRect;
    float AnimationTime = 0.3f;  // seconds (scaled) of the opening and of the closing

    // Enabled: grows to the normal scale (a popup shown for the first time is there already and
    // does not move; one shown again after ClosePopup grows from 0.8).
    void OnEnable() override;

    // A scale tween of PopupRect to targetScale over AnimationTime: ease-out quadratic when
    // opening, ease-in quadratic when closing. Replaces the popup's running open or close.
    engine::TweenRef AnimatePopupScale(engine::Vec3 targetScale, bool open);
    // Shrinks to 0.8 and then hides the popup object. A second call while closing does nothing.
    void ClosePopup();
    // Grows back to the normal scale; called again while closing, it cancels the close, so a
    // popup asked to show during its closing stays open.
    void Open();

    float normalScale() const { return normalScale_; }
    bool closing() const { return closing_; }

private:
    engine::TweenRef tween_;
    float normalScale_ = 1;
    bool normalKnown_ = false;
    bool closing_ = false;
};

// A button-side component: a click on the button of its object shows `Popup`.
class PopupOpen : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::GameObject> Popup;

    void Awake() override;  // listens to the button on its object, if any
    // Activates the popup (its PopupAnimated plays the opening); a popup still closing is kept.
    void Show();
};

// One tab of a strip: its toggle and the object shown while the toggle is on (may be empty).
struct Tab {
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::GameObject> body;
    static void Describe(engine::FieldList<Tab>& f);
};

class TabSystem : public engine::Component {
public:
    std::vector<Tab> tabs;

    // Listens to the value change of every tab toggle (TabClick).
    void Awake() override;
    // Enabled: each tab's body is active exactly when its toggle is on; tabs without a body are
    // skipped.
    void OnEnable() override;
    // A toggle changed: on false nothing happens (a toggle turned off alone leaves the bodies);
    // on true every body follows its toggle.
    void TabClick(bool on);

private:
    void ShowBodies();
};

}  // namespace learners
