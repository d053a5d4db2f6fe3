// Labels: graphics that show text inside a canvas. `Text` is the plain label (markup off unless
// `richText` is set); `RichTextLabel` reads markup always and is the label localised texts and
// instruction sentences go to. Both lay out lazily: setting a property (or a data file setting a
// field) marks nothing; the next draw or query compares the inputs with the last layout's and
// lays out again only when they differ. Links are hit-tested in screen or local points, and
// characters can be recoloured (link hover) until the text changes.
#pragma once
#include <string>
#include <vector>

#include "engine/text/layout.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    // Fields (data files set them by these names).
    std::string text;
    bool richText = false;
    float fontSize = 36;  // canvas units
    bool bold = false;
    bool italic = false;
    text::HorizontalAlign alignment = text::HorizontalAlign::Left;
    text::VerticalAlign verticalAlignment = text::VerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minFontSize = 10;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // The layout for the current fields and rect (laid out now if anything changed).
    const text::TextLayout& layout() const;
    int characterCount() const { return int(layout().characters.size()); }
    const std::vector<text::LinkSpan>& links() const { return layout().links; }

    // The link under a point, or -1 (also when the label has no canvas).
    int LinkAtScreenPoint(Vec2 screen) const;
    int LinkAtLocalPoint(Vec2 local) const { return layout().LinkAt(local); }

    // Per-character colours (see TextLayout); they last until the text or style changes.
    // CharacterColor is what the character draws with, before tint and canvas-group alpha.
    void SetCharacterColor(int character, Color c) { Mutable().SetCharacterColor(character, c); }
    void ClearCharacterColor(int character) { Mutable().ClearCharacterColor(character); }
    void ClearCharacterColors() { Mutable().ClearCharacterColors(); }
    Color CharacterColor(int character) const { return layout().CharacterColor(character, color); }

    // Screen pixels per canvas unit of this label (glyphs are rasterised at that scale).
    float PixelsPerUnit() const;

    void OnDraw(GraphicDrawContext& ctx) override;
    // Layout groups and size fitters: the preferred width is the text's width on one line per
    // break (no wrapping); the preferred height is the height of the text at the current width.
    LayoutSizes GetLayoutSizes(Axis axis) const override;

protected:
    virtual bool ReadsMarkup() const { return richText; }

private:
    struct Key {
        std::string text;
        bool rich = false, bold = false, italic = false, wrap = true, bestFit = false;
        float fontSize = 0, lineSpacing = 0, minFontSize = 0, ppu = 0;
        text::HorizontalAlign h{};
        text::VerticalAlign v{};
        Rect area;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(float ppu) const;
    const text::TextLayout& LayoutFor(float ppu) const;
    text::RichText Runs(const Key& k) const;
    text::TextLayout& Mutable() { return const_cast<text::TextLayout&>(layout()); }

    mutable text::TextLayout layout_;
    mutable Key key_;
    mutable bool laidOut_ = false;
    mutable Key unwrappedKey_;
    mutable float unwrappedWidth_ = -1;
};

// The rich-text label: markup always on.
class RichTextLabel : public Text {
public:
    RichTextLabel() { richText = true; }

protected:
    bool ReadsMarkup() const override { return true; }
};

// Registers Text, RichTextLabel and InputField with the type registry.
void RegisterTextTypes();

}  // namespace engine::ui
