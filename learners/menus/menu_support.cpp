/*
 * Gives the menu screens their shared helpers: language subscriptions, trimming of typed names,
 * rebuilding of row containers, and the opening and closing of panels. A language subscription is
 * remembered by its id alone, so Subscribe and Reset work as a pair on that one field. A panel
 * with a PopupAnimated is handed to it for the animation; other panels are simply switched on or
 * off.
 */
#include "learners/menus/menu_support.hpp"

#include <stdexcept>
#include <vector>

#include "engine/document.hpp"
#include "engine/text/utf8.hpp"
#include "engine/world.hpp"
#include "foundation/language_controller.hpp"
#include "learners/menus/popups.hpp"

namespace learners {

void LanguageSubscription::Subscribe(engine::Component& owner, std::function<void()> refresh) {
    // Without this, the new id would overwrite the old one and the earlier handler could no longer
    // be unsubscribed.
    Reset();
    id_ = foundation::LanguageController::LanguageUpdatedEvent().Subscribe(std::move(refresh),
                                                                          engine::Handle<engine::Object>(&owner));
}

void LanguageSubscription::Reset() {
    if (id_) foundation::LanguageController::LanguageUpdatedEvent().Unsubscribe(id_);
    id_ = 0;
}

}  // namespace learners

namespace learners::menus {
namespace {

bool IsBlank(char32_t c) {
    switch (c) {
        case U' ': case U'\t': case U'\n': case U'\r': case U'\v': case U'\f':
        case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F:
        case 0x3000: case 0xFEFF:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200B;  // the typographic spaces and the zero-width space
    }
}

}  // namespace

std::string TrimBlanks(std::string_view typed) {
    std::u32string points = engine::text::ToCodePoints(typed);
    // The kept range runs from first up to but not including last: for " Ana " it ends as 1 to 4.
    // With blanks only, first reaches last and the result is an empty string.
    size_t first = 0, last = points.size();
    while (first < last && IsBlank(points[first])) ++first;
    while (last > first && IsBlank(points[last - 1])) --last;
    std::string out;
    for (size_t i = first; i < last; ++i) engine::text::AppendUtf8(out, points[i]);
    return out;
}

size_t NameLength(std::string_view typed) { return engine::text::Utf8Length(TrimBlanks(typed)); }

void ClearChildren(engine::Transform& container) {
    // Children are gathered first, so the loop that deactivates and destroys them does not depend
    // on the container's child list staying unchanged.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < container.childCount(); ++i) children.push_back(&container.GetChild(i).gameObject());
    for (auto* child : children) {
        child->SetActive(false);
        child->world()->Destroy(child);
    }
}

engine::GameObject& MakeChild(const std::shared_ptr<engine::Template>& rowTemplate, engine::Transform& container,
                              const engine::Component& owner, const char* field) {
    if (!rowTemplate || !rowTemplate->root)
        throw std::logic_error(owner.TypeName() + " on '" + owner.gameObject().path() + "': no template in '" + field +
                               "'; set it in the scene");
    return *container.gameObject().world()->Instantiate(*rowTemplate->root, &container);
}

void ClosePanel(engine::GameObject& panel) {
    // A popup under an inactive parent is not on screen, so it skips the animation and is switched
    // off at once.
    if (auto* popup = panel.GetComponent<PopupAnimated>(); popup && panel.activeInHierarchy())
        popup->ClosePopup();
    else
        panel.SetActive(false);
}

void OpenPanel(engine::GameObject& panel) {
    auto* popup = panel.GetComponent<PopupAnimated>();
    if (popup && panel.activeSelf())
        popup->Open();  // still showing, perhaps closing: grow back instead of vanishing
    else
        panel.SetActive(true);
}

}  // namespace learners::menus
