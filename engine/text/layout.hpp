// Text layout: places the characters of styled runs in a local rectangle (y up), wrapping at
// its width, aligning horizontally and vertically, and yields one textured quad per visible
// character. The result also answers hit tests (which character, which link is under a local
// point) and takes per-character colour overrides (link hover) without a new layout.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/registry.hpp"
#include "engine/text/rich_text.hpp"

namespace engine::text {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct LayoutSettings {
    Rect area;                 // local rectangle the text is placed in
    bool wrap = true;          // break lines at the area's width
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1;     // multiplier of each line's height
    float pixelsPerUnit = 1;   // raster pixels per local unit (the canvas scale), for crisp glyphs
    bool bestFit = false;      // shrink all sizes (down to bestFitMinSize) until the text fits
    float bestFitMinSize = 10;
    bool quads = true;         // false: measure only (sizes and lines, no glyph rasterised)
};

struct LaidOutChar {
    char32_t codepoint = 0;
    int run = 0;
    int link = -1;      // innermost link holding the character, -1 for none
    int line = 0;
    Rect box;           // the character's advance cell on its line: hit tests use it
    int quad = -1;      // index into quads, -1 when the character draws nothing (blank)
    bool visible() const { return quad >= 0; }
};

struct GlyphQuad {
    Rect rect;          // local units
    Rect uv;            // texture coordinates in the font's atlas page
    Font* font = nullptr;
    int page = 0;
    Color color;        // the run's colour (meaningful when `tagged`)
    bool tagged = false;  // coloured by a tag; otherwise the label's colour applies
    std::optional<Color> override;  // per-character colour set after layout (link hover)
    int character = 0;
};

struct TextLine {
    int firstCharacter = 0;
    int characterCount = 0;  // line break character included
    float width = 0;         // without trailing blanks
    float top = 0, baseline = 0, bottom = 0;
};

class TextLayout {
public:
    std::vector<LaidOutChar> characters;  // one per code point of the text, "\n" included
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    std::vector<LinkSpan> links;
    // The faces the quads draw from: the layout keeps them alive, whatever the font cache lets go.
    std::vector<std::shared_ptr<Font>> fonts;
    Rect bounds;          // the lines' extent (local units)
    float sizeScale = 1;  // below 1 when best fit shrank the text
    bool fits = true;     // the text stays within the area

    // The character whose cell holds the point, or -1.
    int CharacterAt(Vec2 local) const;
    // The innermost link under the point, or -1.
    int LinkAt(Vec2 local) const;
    // The id of a link; throws std::out_of_range for a bad index.
    const std::string& LinkId(int link) const;

    // The colour a quad draws with for a label colour: the override when set, else the tag's
    // colour with its alpha times the label's, else the label's colour.
    static Color QuadColor(const GlyphQuad& q, Color labelColor);

    // Per-character colour overrides (link hover); they replace the character's colour until
    // cleared. A character without a quad (a blank) ignores them and reads Color::Clear(). An
    // index out of range throws std::out_of_range.
    void SetCharacterColor(int character, Color color);
    void ClearCharacterColor(int character);
    void ClearCharacterColors();
    Color CharacterColor(int character, Color labelColor) const;
    // Copies the overrides of another layout of the same text (same character count).
    void TakeOverridesFrom(const TextLayout& previous);

    // The visible text, one string per line (trailing blanks and breaks removed): tests and
    // tools read wrapping through it.
    std::vector<std::string> LineTexts() const;
};

TextLayout LayoutText(const RichText& text, const LayoutSettings& settings);

}  // namespace engine::text

EM_ENUM_NAMES(engine::text::HorizontalAlign, {"Left", engine::text::HorizontalAlign::Left},
              {"Center", engine::text::HorizontalAlign::Center}, {"Right", engine::text::HorizontalAlign::Right});
EM_ENUM_NAMES(engine::text::VerticalAlign, {"Top", engine::text::VerticalAlign::Top},
              {"Middle", engine::text::VerticalAlign::Middle}, {"Bottom", engine::text::VerticalAlign::Bottom});
