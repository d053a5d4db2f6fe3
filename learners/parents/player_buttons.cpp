/*
 * Two button components attach their click action when they awake: one displays the costume popup,
 * the other closes a panel that is either set or found above the button.
 */
#include "learners/parents/player_buttons.hpp"

#include <stdexcept>

#include "engine/ui/selectable.hpp"
#include "learners/menus/costume_chooser.hpp"
#include "learners/menus/popups.hpp"
#include "learners/parents/report_panels.hpp"

namespace learners {

void CostumeChooserButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Open(); }, this);
}

void CostumeChooserButton::Open() {
    auto* popup = chooser.Get();
    if (!popup) throw std::logic_error("CostumeChooserButton: no costume chooser to open");
    popup->Display();
}

void ClosePanelButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Close(); }, this);
}

void ClosePanelButton::Close() {
    engine::GameObject* target = panel.Get();
    if (!target)
        if (auto* popup = gameObject().GetComponentInParent<PopupAnimated>()) target = &popup->gameObject();
    // Reached only when no panel is set and no PopupAnimated is found above, so a popup wins even
    // over a nearer skill panel.
    if (!target)
        if (auto* skill = gameObject().GetComponentInParent<SkillProgressPanel>()) target = &skill->gameObject();
    if (!target) throw std::logic_error("ClosePanelButton: no panel to close");
    if (auto* popup = target->GetComponent<PopupAnimated>())
        popup->ClosePopup();
    else
        target->SetActive(false);
}

}  // namespace learners
