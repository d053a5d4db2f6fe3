/*
 * Colours the link under the pointer in a text label and opens a link that is clicked. Each
 * LateUpdate compares the link now under the pointer with the highlighted one, ends the old
 * highlight through Restore and begins a new one through SetLinkToColor. They share pCurrentLink
 * (-1 for none), the text the highlight was made on, and the saved colours with a flag for each.
 * Clicks take their own path through OnPointerClick and do not depend on the hover state.
 */
#include "foundation/consent/hyperlinks.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/services/external_links.hpp"

namespace foundation {

namespace {
// Rounds to the nearest of the 256 levels of an 8-bit channel, with ties going to the even level:
// 0.5 gives 127.5, and as 127 is odd the result is 128/255. Values outside 0 to 1 are clamped
// first.
float Channel8(float c) {
    float v = std::clamp(c, 0.f, 1.f) * 255.f;
    float f = std::floor(v);
    float rest = v - f;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(f, 2.f) != 0)) f += 1;
    return f / 255.f;
}
}  // namespace

engine::Color OpenHyperlinks::HoverColor8() const {
    return {Channel8(hoverColor.r), Channel8(hoverColor.g), Channel8(hoverColor.b), Channel8(hoverColor.a)};
}

void OpenHyperlinks::Awake() {
    pTextLabel = engine::Handle<engine::ui::Text>(GetComponent<engine::ui::Text>());
    auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    pCanvas = engine::Handle<engine::ui::Canvas>(canvas);
    pCamera = engine::Handle<engine::render::Camera>(canvas ? canvas->rootCanvas()->activeCamera() : nullptr);
    // Only logged, not fatal: the methods that use the label each test the handle and do nothing
    // without it.
    if (!pTextLabel)
        engine::Log::Error(TypeName() + " on " + gameObject().path() + ": no label on the object; its links cannot work");
}

// Follows pointer 0 only. Returns -1 when there is no label, event system or pointer, as well as
// when no link is hit.
int OpenHyperlinks::LinkUnderPointer() const {
    engine::ui::Text* label = pTextLabel.Get();
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!label || !events) return -1;
    const engine::ui::PointerEventData* p = events->pointer(0);
    if (!p) return -1;
    // Over the label means the label is in the chain under the pointer, so a panel drawn over
    // the text (the parental gate) takes the hover away.
    bool over = false;
    for (auto& h : p->hovered)
        if (h.Get() == &gameObject()) over = true;
    return over ? label->LinkAtScreenPoint(p->position) : -1;
}

// Returns the former colours by position within the link, and fills overridden_ in step with them.
// Characters that are not visible get an entry too, so that both lists line up with the link in
// Restore. The function f receives that same position, not the index in the label.
std::vector<engine::Color> OpenHyperlinks::SetLinkToColor(int linkIndex, const std::function<engine::Color(int)>& f) {
    engine::ui::Text* label = pTextLabel.Get();
    std::vector<engine::Color> saved;
    overridden_.clear();
    if (!label) return saved;
    const engine::text::TextLayout& layout = label->layout();
    if (linkIndex < 0 || linkIndex >= int(layout.links.size())) return saved;
    const engine::text::LinkSpan& link = layout.links[size_t(linkIndex)];
    for (int i = 0; i < link.characterCount; ++i) {
        const int c = link.firstCharacter + i;
        if (c < 0 || c >= int(layout.characters.size())) break;
        const engine::text::LaidOutChar& ch = layout.characters[size_t(c)];
        saved.push_back(label->CharacterColor(c));
        // Has to be read before the new colour is set, or the highlight itself would pass for the
        // character's own colour. The quad serves as an index only when the character is visible.
        overridden_.push_back(ch.visible() && layout.quads[size_t(ch.quad)].override.has_value());
        if (ch.visible()) label->SetCharacterColor(c, f(i));
    }
    return saved;
}

// Puts colours back only if the label still shows the text they were saved from, but clears the
// highlight state in every case, so LateUpdate can start afresh.
void OpenHyperlinks::Restore() {
    engine::ui::Text* label = pTextLabel.Get();
    // The text changed since the highlight began: its colours went with the old layout.
    if (label && label->GetText() == highlightedText_ && pCurrentLink >= 0 &&
        pCurrentLink < int(label->links().size())) {
        const engine::text::LinkSpan link = label->links()[size_t(pCurrentLink)];
        // With colouring on hover switched off nothing was saved, so the loop ends at once and
        // only the state is reset.
        for (int i = 0; i < link.characterCount && i < int(pOriginalVertexColors.size()); ++i) {
            const int c = link.firstCharacter + i;
            if (c >= label->characterCount()) break;
            // A character that had no colour of its own gets none back, so it follows the
            // label's colour again (fades included).
            if (i < int(overridden_.size()) && overridden_[size_t(i)])
                label->SetCharacterColor(c, pOriginalVertexColors[size_t(i)]);
            else
                label->ClearCharacterColor(c);
        }
    }
    pOriginalVertexColors.clear();
    overridden_.clear();
    pCurrentLink = -1;
}

void OpenHyperlinks::LateUpdate() {
    engine::ui::Text* label = pTextLabel.Get();
    if (!label) return;
    // Needed besides the index test below: a new text may have a link with the same index under
    // the pointer, and the index alone would not show the change.
    if (pCurrentLink != -1 && label->GetText() != highlightedText_) Restore();  // drops the old text's colours
    const int l = LinkUnderPointer();
    // Restore sets pCurrentLink to -1, so when the pointer goes from link 0 straight to link 1,
    // the old highlight ends and the new one begins in the same frame.
    if (pCurrentLink != -1 && l != pCurrentLink) Restore();
    if (l != -1 && l != pCurrentLink) {
        pCurrentLink = l;
        // Recorded even when no colour changes, since the text test above relies on it whenever a
        // link is current.
        highlightedText_ = label->GetText();
        if (doesColorChangeOnHover) {
            const engine::Color hover = HoverColor8();
            pOriginalVertexColors = SetLinkToColor(l, [hover](int) { return hover; });
        }
    }
}

void OpenHyperlinks::OnPointerClick(engine::ui::PointerEventData& e) {
    engine::ui::Text* label = pTextLabel.Get();
    if (!label) return;
    // Uses the position of the click, not pCurrentLink, so a tap with no hover before it works
    // too.
    const int l = label->LinkAtScreenPoint(e.position);
    if (l == -1) return;
    ExternalLinks::Open(label->layout().LinkId(l), *this);
}

void RegisterHyperlinkTypes() {
    auto& reg = engine::TypeRegistry::Get();
    // A generic lambda, because the two builders are of different types but take the same fields.
    auto fields = [](auto& b) {
        b.Field("doesColorChangeOnHover", &OpenHyperlinks::doesColorChangeOnHover).Field("hoverColor", &OpenHyperlinks::hoverColor);
    };
    reg.Register<OpenHyperlinks>("OpenHyperlinks", [&](engine::TypeBuilder<OpenHyperlinks>& b) { fields(b); });
    reg.Register<OpenHyperlinksParental>("OpenHyperlinksParental",
                                         [&](engine::TypeBuilder<OpenHyperlinksParental>& b) { fields(b); });
}

}  // namespace foundation
