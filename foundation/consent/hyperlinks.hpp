// Links inside a rich-text label that work: the link under the pointer takes a hover colour,
// and a click on a link opens the link's id as an address (through ExternalLinks, so behind the
// parental gate). The consent statement's privacy-policy link is one. OpenHyperlinksParental is
// the same component under the name the grown-ups' texts use.
//
// The hover colours are per-character overrides on the label. A change of the label's text
// (a language change, say) clears them with the old layout; the saved colours of the old text
// are then dropped, never written into the new one.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/events.hpp"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui
namespace engine::render {
class Camera;
}

namespace foundation {

class OpenHyperlinks : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    bool doesColorChangeOnHover = true;
    engine::Color hoverColor{60 / 255.f, 120 / 255.f, 1, 1};
    engine::Handle<engine::ui::Text> pTextLabel;
    engine::Handle<engine::ui::Canvas> pCanvas;
    engine::Handle<engine::render::Camera> pCamera;  // none for a screen-overlay canvas
    int pCurrentLink = -1;
    // The colours of the highlighted link's characters when the highlight began.
    std::vector<engine::Color> pOriginalVertexColors;

    bool isLinkHighlighted() const { return pCurrentLink != -1; }
    // The hover colour as the renderer stores it: 8 bits a channel, halves rounded to even.
    engine::Color HoverColor8() const;

    void Awake() override;
    // After the frame's updates: follows the pointer.
    void LateUpdate() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    // The link under the pointer when the pointer is over this label (nothing covers it), else -1.
    int LinkUnderPointer() const;
    // Recolours the link's visible characters with f(character of the link) and returns the
    // colours every character of the link had before.
    std::vector<engine::Color> SetLinkToColor(int linkIndex, const std::function<engine::Color(int)>& f);
    void Restore();
    std::string highlightedText_;
    std::vector<bool> overridden_;  // per saved colour: the character had a colour of its own
};

class OpenHyperlinksParental : public OpenHyperlinks {};

void RegisterHyperlinkTypes();

}  // namespace foundation
