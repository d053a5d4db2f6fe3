/*
 * Runs the scale animation of popups, the buttons that show them and the tab strips. Opening and
 * closing share one tween, and a flag tells whether a close is under way; ClosePopup deactivates
 * the object once the shrink completes. Tab bodies are recomputed together from the states of
 * their toggles.
 */
#include "learners/menus/popups.hpp"

#include "engine/ui/selectable.hpp"
#include "engine/world.hpp"
#include "learners/menus/menu_support.hpp"

namespace learners {

// ---- PopupAnimated ----

void PopupAnimated::OnEnable() {
    PopupRect = engine::Handle<engine::Transform>(&transform());
    // Measured once only: after a close the scale is 0.8, and reading it again would make 0.8 the
    // normal size.
    if (!normalKnown_) {
        normalScale_ = transform().localScale().x;
        normalKnown_ = true;
    }
    Open();
}

engine::TweenRef PopupAnimated::AnimatePopupScale(engine::Vec3 targetScale, bool open) {
    tween_.Kill();
    engine::Transform& rect = PopupRect ? *PopupRect : transform();
    tween_ = engine::tween::Scale(rect, targetScale, AnimationTime)
                 .SetEase(open ? engine::Ease::OutQuad : engine::Ease::InQuad);
    return tween_;
}

void PopupAnimated::ClosePopup() {
    if (closing_) return;
    closing_ = true;
    // The popup may be destroyed before the tween ends, so the callback holds a handle and checks
    // it instead of capturing this.
    engine::Handle<PopupAnimated> self(this);
    AnimatePopupScale({kClosedScale, kClosedScale, kClosedScale}, false).OnComplete([self] {
        if (PopupAnimated* popup = self.Get()) {
            popup->closing_ = false;
            popup->gameObject().SetActive(false);
        }
    });
}

void PopupAnimated::Open() {
    closing_ = false;
    AnimatePopupScale({normalScale_, normalScale_, normalScale_}, true);
}

// ---- PopupOpen ----

void PopupOpen::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Show(); }, this);
}

void PopupOpen::Show() {
    if (engine::GameObject* popup = Popup.Get()) menus::OpenPanel(*popup);
}

// ---- TabSystem ----

void Tab::Describe(engine::FieldList<Tab>& f) { f.Field("toggle", &Tab::toggle).Field("body", &Tab::body); }

void TabSystem::Awake() {
    for (auto& tab : tabs)
        if (auto* toggle = tab.toggle.Get()) toggle->onValueChanged.AddListener([this](bool on) { TabClick(on); }, this);
}

void TabSystem::OnEnable() { ShowBodies(); }

void TabSystem::TabClick(bool on) {
    // Reacting to on is enough for a switch of tabs, as the pass also hides bodies whose toggles
    // are off.
    if (on) ShowBodies();
}

void TabSystem::ShowBodies() {
    for (auto& tab : tabs) {
        engine::GameObject* body = tab.body.Get();
        engine::ui::Toggle* toggle = tab.toggle.Get();
        if (body && toggle) body->SetActive(toggle->isOn);
    }
}

}  // namespace learners
