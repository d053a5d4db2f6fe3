/*
 * Turns styled runs into positioned characters, lines and textured quads in three passes: Shape
 * decodes the runs into one flat array with advances, BreakLines cuts that array into lines by
 * index, and Place gives coordinates and makes the quads. An index into the array is also the
 * index into the finished layout's characters. Best fit repeats the passes at several scales
 * without quads, then once more at the scale chosen. The TextLayout methods read or recolour the
 * result without running the passes again.
 */
#include "engine/text/layout.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/text/font.hpp"
#include "engine/text/utf8.hpp"

namespace engine::text {
namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }
// Characters that take no room at all (carriage returns and other controls).
bool IsControl(char32_t c) { return c < 0x20 && c != U'\t' && c != U'\n'; }

// One entry per code point in text order, including breaks and controls, so that indices stay in
// step with the text.
struct Shaped {
    char32_t c;
    int run;
    int link;
    Font* font;      // null when no font could be opened
    float advance;   // local units, kerning with the previous character included
};

struct LineMetrics {
    float ascent = 0, descent = 0, height = 0;
};

// Holds references to the text and settings, so both must outlive it. Run may be called
// repeatedly: Shape and BreakLines empty their arrays first.
class Layouter {
public:
    Layouter(const RichText& text, const LayoutSettings& s) : text_(text), s_(s) {}

    // `quads` false: the sizes and lines only, with no glyph rasterised (a size being tried).
    TextLayout Run(float scale, bool quads) {
        // Later passes divide by this, so zero or a negative value counts as 1.
        const float ppu = s_.pixelsPerUnit > 0 ? s_.pixelsPerUnit : 1;
        Shape(scale, ppu);
        BreakLines();
        TextLayout out;
        out.sizeScale = scale;
        out.links = text_.links;
        Place(out, ppu, quads);
        out.fonts = std::move(fonts_);
        return out;
    }

private:
    void Shape(float scale, float ppu) {
        shaped_.clear();
        fonts_.clear();
        shaped_.reserve(size_t(text_.characterCount));
        auto& fonts = FontLibrary::Get();
        // The link of each character, innermost first: later spans open inside earlier ones.
        for (size_t r = 0; r < text_.runs.size(); ++r) {
            const TextRun& run = text_.runs[r];
            // Glyphs are rasterised at screen size and measured back in local units: size 24 at
            // scale 0.75 and 2 pixels per unit asks for a 36 pixel face, and its advances are then
            // divided by 2.
            int px = int(std::lround(run.style.size * scale * ppu));
            std::shared_ptr<Font> held = fonts.GetFont(std::max(px, 1), run.style.bold, run.style.italic);
            Font* font = held.get();
            // Runs sharing a face store it once. The raw pointer stays valid after the move
            // because fonts_ now owns the face.
            if (held && std::find(fonts_.begin(), fonts_.end(), held) == fonts_.end()) fonts_.push_back(std::move(held));
            for (size_t pos = 0; pos < run.text.size();) {
                char32_t c = DecodeUtf8(run.text, pos);
                float advance = 0;
                if (font && c != U'\n' && !IsControl(c)) {
                    // A tab is measured as a single space.
                    char32_t shapedAs = c == U'\t' ? U' ' : c;
                    advance = font->Advance(shapedAs);
                    // Kerning applies only between neighbours of the same face; across a change of
                    // style or size there is no common pair table.
                    if (!shaped_.empty() && shaped_.back().font == font) advance += font->Kerning(shaped_.back().c, shapedAs);
                    advance /= ppu;
                }
                shaped_.push_back(Shaped{c, int(r), run.link, font, advance});
            }
        }
    }

    // Greedy breaking: a line ends at "\n", or before the word that would cross the width
    // (blanks at the end of a line hang past it); a word wider than the whole line is cut
    // between characters.
    void BreakLines() {
        // Each entry is the exclusive end of a line and the start of the next, so the lines cover
        // the whole text without gaps.
        breaks_.clear();
        const float width = s_.area.width;
        size_t start = 0;
        float pen = 0;
        size_t lastBreak = 0;  // index after the latest blank of this line, 0 for none
        for (size_t i = 0; i < shaped_.size(); ++i) {
            const Shaped& ch = shaped_[i];
            if (ch.c == U'\n') {
                breaks_.push_back(i + 1);
                start = i + 1, pen = 0, lastBreak = 0;
                continue;
            }
            if (IsBlank(ch.c)) {
                pen += ch.advance;
                lastBreak = i + 1;
                continue;
            }
            // With width 50 and characters 10 wide, "ab cdef" reaches 50 after the d; the e would
            // make 60, so the line is cut after the blank. The test i > start leaves at least one
            // character on a line, so one wider than the area gives no empty line. The small
            // margin absorbs rounding.
            if (s_.wrap && i > start && pen + ch.advance > width + 1e-3f) {
                size_t cut = lastBreak > start ? lastBreak : i;
                breaks_.push_back(cut);
                start = cut, lastBreak = 0;
                pen = 0;
                // The part of the word already passed moves to the new line, so its advances are
                // summed again: in that example c and d give 20 before the e is added.
                for (size_t k = start; k < i; ++k) pen += shaped_[k].advance;
            }
            pen += ch.advance;
        }
        // Empty text still yields one line, and a final "\n" opens an empty one: "a\n" gives the
        // ends 2 and 2.
        if (breaks_.empty() || breaks_.back() != shaped_.size() || shaped_.empty() || shaped_.back().c == U'\n')
            breaks_.push_back(shaped_.size());
    }

    LineMetrics Metrics(size_t from, size_t to, float ppu) const {
        LineMetrics m;
        auto take = [&](Font* f) {
            if (!f) return;
            m.ascent = std::max(m.ascent, f->ascent() / ppu);
            m.descent = std::max(m.descent, f->descent() / ppu);
            m.height = std::max(m.height, f->lineSkip() / ppu);
        };
        for (size_t i = from; i < to; ++i)
            if (shaped_[i].c != U'\n') take(shaped_[i].font);
        // An empty line (or one holding only its break) takes the size of what ends it.
        if (m.height == 0) {
            // A line with only a break uses the break's own font. The empty line after a final
            // break starts past the last character and uses that character's font. Without any
            // font the height stays 0.
            if (from < shaped_.size())
                take(shaped_[from].font);
            else if (!shaped_.empty())
                take(shaped_.back().font);
        }
        // Spacing scales the height but not the ascent, so extra room falls below the baseline.
        m.height *= s_.lineSpacing;
        return m;
    }

    void Place(TextLayout& out, float ppu, bool quads) {
        out.characters.resize(shaped_.size());
        std::vector<LineMetrics> metrics;
        float total = 0;
        size_t from = 0;
        // All heights are summed before any line is placed, because middle and bottom alignment
        // need the total.
        for (size_t b : breaks_) {
            metrics.push_back(Metrics(from, b, ppu));
            total += metrics.back().height;
            from = b;
        }
        const Rect& a = s_.area;
        float top = a.y + a.height;
        // In an area 100 high, 60 of text starts 20 below the top edge. Text 140 high starts 20
        // above it and overflows equally at both ends.
        if (s_.vertical == VerticalAlign::Middle) top -= (a.height - total) / 2;
        if (s_.vertical == VerticalAlign::Bottom) top -= a.height - total;

        // Started at opposite edges, so the lines themselves determine the extent.
        float minX = a.x + a.width, maxX = a.x;
        out.fits = total <= a.height + 1e-3f;
        from = 0;
        for (size_t li = 0; li < breaks_.size(); ++li) {
            const size_t to = breaks_[li];
            const LineMetrics& m = metrics[li];
            TextLine line;
            line.firstCharacter = int(from);
            line.characterCount = int(to - from);
            line.top = top;
            line.baseline = top - m.ascent;
            line.bottom = top - m.height;
            size_t visibleEnd = to;
            // Trailing blanks and the break do not count towards the width, so centred and
            // right-aligned lines are placed by what is seen: "ab " at 10 per character is 20
            // wide.
            while (visibleEnd > from && (IsBlank(shaped_[visibleEnd - 1].c) || shaped_[visibleEnd - 1].c == U'\n'))
                --visibleEnd;
            for (size_t i = from; i < visibleEnd; ++i) line.width += shaped_[i].advance;
            // With wrapping off, this is what makes best fit shrink a line that is too long.
            if (line.width > a.width + 1e-3f) out.fits = false;

            float x = a.x;
            if (s_.horizontal == HorizontalAlign::Center) x += (a.width - line.width) / 2;
            if (s_.horizontal == HorizontalAlign::Right) x += a.width - line.width;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + line.width);

            // Runs to the end of the line, trailing blanks included, so that they also get a cell
            // and a line number.
            for (size_t i = from; i < to; ++i) {
                const Shaped& sh = shaped_[i];
                LaidOutChar& ch = out.characters[i];
                ch.codepoint = sh.c;
                ch.run = sh.run;
                ch.link = sh.link;
                ch.line = int(li);
                ch.box = Rect{x, line.bottom, sh.advance, m.height};
                if (quads && sh.font && !IsBlank(sh.c) && sh.c != U'\n' && !IsControl(sh.c)) {
                    const Glyph& g = sh.font->GetGlyph(sh.c);
                    if (g.width > 0) {
                        GlyphQuad q;
                        // The glyph's top is measured up from the baseline: top 14 and height 18
                        // at 2 pixels per unit put the lower edge 2 units below it.
                        q.rect = Rect{x + g.left / ppu, line.baseline + (g.top - g.height) / ppu, g.width / ppu,
                                      g.height / ppu};
                        q.uv = g.uv;
                        q.font = sh.font;
                        q.page = g.page;
                        q.color = text_.runs[size_t(sh.run)].style.color;
                        q.tagged = text_.runs[size_t(sh.run)].style.colorTagged;
                        q.character = int(i);
                        // Taken before the push, when the size equals the new quad's index.
                        // Character and quad thus refer to each other.
                        ch.quad = int(out.quads.size());
                        out.quads.push_back(q);
                    }
                }
                x += sh.advance;
            }
            out.lines.push_back(line);
            top = line.bottom;
            from = to;
        }
        // Links nest: the innermost span wins, which the run's link already is; spans are kept
        // as parsed for their extents.
        out.bounds = Rect{std::min(minX, maxX), top, std::max(0.0f, maxX - minX), total};
    }

    const RichText& text_;
    const LayoutSettings& s_;
    std::vector<Shaped> shaped_;
    std::vector<size_t> breaks_;  // end (exclusive) of each line
    std::vector<std::shared_ptr<Font>> fonts_;  // every face the text uses, kept alive with it
};

}  // namespace

TextLayout LayoutText(const RichText& text, const LayoutSettings& settings) {
    Layouter layouter(text, settings);
    if (!settings.bestFit) return layouter.Run(1, settings.quads);
    // Sizes are tried by measuring only; glyphs are rasterised for the size chosen.
    if (layouter.Run(1, false).fits) return layouter.Run(1, settings.quads);

    float largest = 0;
    for (auto& r : text.runs) largest = std::max(largest, r.style.size);
    if (largest <= 0) return layouter.Run(1, settings.quads);
    // One scale serves all runs and the minimum applies to the largest: sizes 40 and 20 with
    // minimum 10 give 0.25, so the smaller may go down to 5. The cap at 1 keeps text already below
    // the minimum from growing.
    float lo = std::min(1.0f, settings.bestFitMinSize / largest), hi = 1;
    // Even the smallest size overflows: the text is shown at that size.
    if (layouter.Run(lo, false).fits)
        for (int step = 0; step < 7; ++step) {
            // Scale lo is known to fit and hi is known not to, so ending on lo gives a size that
            // was measured to fit. Seven halvings of 0.25 to 1 leave a gap of about 0.006.
            float mid = (lo + hi) / 2;
            if (layouter.Run(mid, false).fits)
                lo = mid;
            else
                hi = mid;
        }
    return layouter.Run(lo, settings.quads);
}

int TextLayout::CharacterAt(Vec2 p) const {
    for (const TextLine& line : lines) {
        if (p.y < line.bottom || p.y > line.top) continue;
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i)
            if (characters[size_t(i)].box.Contains(p)) return i;
    }
    return -1;
}

int TextLayout::LinkAt(Vec2 p) const {
    int c = CharacterAt(p);
    return c < 0 ? -1 : characters[size_t(c)].link;
}

// The -1 that LinkAt returns for no link becomes a huge index here and throws, so callers must
// test for it first.
const std::string& TextLayout::LinkId(int link) const { return links.at(size_t(link)).id; }

Color TextLayout::QuadColor(const GlyphQuad& q, Color labelColor) {
    if (q.override) return *q.override;
    // A fading label fades tagged text too: tag alpha 0.5 under label alpha 0.5 draws at 0.25. An
    // override ignores the label's alpha.
    if (q.tagged) return Color(q.color.r, q.color.g, q.color.b, q.color.a * labelColor.a);
    return labelColor;
}

void TextLayout::SetCharacterColor(int character, Color color) {
    const LaidOutChar& ch = characters.at(size_t(character));
    if (ch.quad >= 0) quads[size_t(ch.quad)].override = color;
}

void TextLayout::ClearCharacterColor(int character) {
    const LaidOutChar& ch = characters.at(size_t(character));
    if (ch.quad >= 0) quads[size_t(ch.quad)].override.reset();
}

void TextLayout::ClearCharacterColors() {
    for (auto& q : quads) q.override.reset();
}

Color TextLayout::CharacterColor(int character, Color labelColor) const {
    const LaidOutChar& ch = characters.at(size_t(character));
    return ch.quad >= 0 ? QuadColor(quads[size_t(ch.quad)], labelColor) : Color::Clear();
}

void TextLayout::TakeOverridesFrom(const TextLayout& previous) {
    if (previous.characters.size() != characters.size()) return;
    for (size_t i = 0; i < characters.size(); ++i) {
        // Quads are matched through their characters, as quad numbers may differ between the
        // layouts. An unset override is copied as well and clears the one here.
        int from = previous.characters[i].quad, to = characters[i].quad;
        if (from >= 0 && to >= 0) quads[size_t(to)].override = previous.quads[size_t(from)].override;
    }
}

std::vector<std::string> TextLayout::LineTexts() const {
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
        std::string s;
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            char32_t c = characters[size_t(i)].codepoint;
            if (c != U'\n') AppendUtf8(s, c);
        }
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace engine::text
