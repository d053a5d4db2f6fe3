/*
 * Lays out a label's text on demand and turns the resulting glyph quads into textured triangles.
 * Drawing, height queries and link tests go through layout(), which finds the pixel scale and
 * hands it to LayoutFor; there a Key of the current inputs decides whether the last layout can be
 * reused. The preferred width has a separate cache, because it ignores wrapping and the label's
 * rect. These const queries update mutable caches, so a reference to the layout is good only until
 * an input changes and the next query replaces it.
 */
#include "engine/text/text_label.hpp"

#include <cmath>

#include "engine/registry.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {
namespace {

// Scales differing only by float noise must not lay the text out again each frame.
float QuantisePpu(float ppu) {
    if (!(ppu > 0) || !std::isfinite(ppu)) return 1;
    return std::max(1.0f / 64, std::round(ppu * 64) / 64);
}

}  // namespace

float Text::PixelsPerUnit() const {
    const RectTransform* rt = RectOf(gameObject());
    if (!rt || !rt->canvas()) return 1;
    auto c = rt->GetScreenCorners();  // lower-left, upper-left, upper-right, lower-right
    Rect r = rt->rect();
    // A rect 200 units wide whose lower edge spans 300 pixels gives 1.5. Measuring between corners
    // also works for rotated labels; a rect without width falls back to its height.
    if (r.width > 0) return QuantisePpu((c[3] - c[0]).Length() / r.width);
    if (r.height > 0) return QuantisePpu((c[1] - c[0]).Length() / r.height);
    return 1;
}

// Every input that affects the layout must be copied here, or a change to it would leave a stale
// layout. The label's colour is left out because OnDraw applies it, so recolouring costs no new
// layout.
Text::Key Text::CurrentKey(float ppu) const {
    Key k;
    k.text = text;
    k.rich = ReadsMarkup();
    k.bold = bold, k.italic = italic, k.wrap = wrap, k.bestFit = bestFit;
    k.fontSize = fontSize, k.lineSpacing = lineSpacing, k.minFontSize = minFontSize, k.ppu = ppu;
    k.h = alignment, k.v = verticalAlignment;
    const RectTransform* rt = RectOf(gameObject());
    k.area = rt ? rt->rect() : Rect{};
    return k;
}

text::RichText Text::Runs(const Key& k) const {
    text::TextStyle style;
    style.size = k.fontSize > 0 ? k.fontSize : 1;
    style.bold = k.bold;
    style.italic = k.italic;
    return k.rich ? text::ParseRichText(k.text, style) : text::PlainRichText(k.text, style);
}

const text::TextLayout& Text::LayoutFor(float ppu) const {
    Key k = CurrentKey(ppu);
    if (laidOut_ && k == key_) return layout_;
    text::RichText runs = Runs(k);
    text::LayoutSettings s;
    s.area = k.area;
    s.wrap = wrap;
    s.horizontal = alignment;
    s.vertical = verticalAlignment;
    s.lineSpacing = lineSpacing;
    s.pixelsPerUnit = ppu;
    s.bestFit = bestFit;
    s.bestFitMinSize = minFontSize;
    text::TextLayout fresh = text::LayoutText(runs, s);
    // A move or a resize keeps the hover colours; new text starts clean.
    if (laidOut_ && k.text == key_.text && k.rich == key_.rich) fresh.TakeOverridesFrom(layout_);
    layout_ = std::move(fresh);
    key_ = std::move(k);
    laidOut_ = true;
    return layout_;
}

const text::TextLayout& Text::layout() const { return LayoutFor(PixelsPerUnit()); }

LayoutSizes Text::GetLayoutSizes(Axis axis) const {
    LayoutSizes sizes;
    // The height depends on wrapping at the present width, so the width must be settled before
    // this is asked.
    if (axis == Axis::Vertical) {
        sizes.preferred = layout().bounds.height;
        return sizes;
    }
    Key k = CurrentKey(PixelsPerUnit());
    // Clearing the rect and best fit keeps moves and resizes from invalidating the measured width,
    // and avoids the width depending on the rect it helps to choose. A negative unwrappedWidth_
    // means nothing has been measured yet.
    k.area = {};
    k.bestFit = false;
    if (unwrappedWidth_ < 0 || !(k == unwrappedKey_)) {
        text::LayoutSettings s;
        s.wrap = false;
        s.quads = false;  // a width is all the layout group asks for
        s.pixelsPerUnit = k.ppu;
        s.lineSpacing = k.lineSpacing;
        unwrappedWidth_ = text::LayoutText(Runs(k), s).bounds.width;
        unwrappedKey_ = std::move(k);
    }
    sizes.preferred = unwrappedWidth_;
    return sizes;
}

int Text::LinkAtScreenPoint(Vec2 screen) const {
    const RectTransform* rt = RectOf(gameObject());
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocal(screen, local)) return -1;
    return LinkAtLocalPoint(local);
}

void Text::OnDraw(GraphicDrawContext& ctx) {
    const Vec2 origin = ctx.ToScreen({0, 0});
    const Vec2 ax = ctx.ToScreen({1, 0}) - origin, ay = ctx.ToScreen({0, 1}) - origin;
    // A label scaled to nothing on either axis leaves before any layout or glyph work.
    if (ax.Length() == 0 || ay.Length() == 0) return;
    const text::TextLayout& l = layout();
    if (l.quads.empty()) return;

    // Unrotated labels snap each glyph to whole pixels so the atlas maps texel to pixel.
    const bool upright = ax.y == 0 && ay.x == 0 && ax.x > 0 && ay.y > 0;
    const Color tint = this->tint();
    const float alpha = ctx.alpha();

    struct Batch {
        const render::Texture* texture;
        std::vector<render::Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    for (const text::GlyphQuad& q : l.quads) {
        const render::Texture* tex = q.font ? q.font->PageTexture(q.page) : nullptr;
        if (!tex) continue;
        Batch* b = nullptr;
        // Glyphs may lie on different atlas pages, and each draw takes one texture, so quads are
        // grouped by texture in order of first use.
        for (auto& x : batches)
            if (x.texture == tex) b = &x;
        if (!b) b = &batches.emplace_back(Batch{tex, {}, {}});

        Color c = text::TextLayout::QuadColor(q, color) * tint;
        c.a *= alpha;
        Vec2 p[4];
        if (upright) {
            Vec2 ll = ctx.ToScreen({q.rect.x, q.rect.y});
            Vec2 ur = ctx.ToScreen({q.rect.x + q.rect.width, q.rect.y + q.rect.height});
            // The size is rounded apart from the position, so a glyph does not change size as it
            // moves. From x 10.4 to 18.6 gives width 8 at x 10; from y 40.3 to 50.7 gives height
            // 10 with the top at 51, so y is 41.
            float w = std::round(ur.x - ll.x), h = std::round(ur.y - ll.y);
            float x = std::round(ll.x), y = std::round(ur.y) - h;  // keep the top (cap line) on a pixel
            p[0] = {x, y}, p[1] = {x + w, y}, p[2] = {x + w, y + h}, p[3] = {x, y + h};
        } else {
            p[0] = ctx.ToScreen({q.rect.x, q.rect.y});
            p[1] = ctx.ToScreen({q.rect.x + q.rect.width, q.rect.y});
            p[2] = ctx.ToScreen({q.rect.x + q.rect.width, q.rect.y + q.rect.height});
            p[3] = ctx.ToScreen({q.rect.x, q.rect.y + q.rect.height});
        }
        const Rect& uv = q.uv;
        // The texture corners must follow the same order as p: lower-left, lower-right,
        // upper-right, upper-left.
        const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height},
                           {uv.x, uv.y + uv.height}};
        // Indices count from the batch's own first vertex, so the second glyph of a batch uses 4,
        // 5, 6 and 4, 6, 7.
        int base = int(b->vertices.size());
        for (int i = 0; i < 4; ++i) b->vertices.push_back(render::Vertex{p[i], c, t[i]});
        for (int i : {0, 1, 2, 0, 2, 3}) b->indices.push_back(base + i);
    }
    for (auto& b : batches) ctx.list().Triangles(b.texture, b.vertices, b.indices);
}

}  // namespace engine::ui
