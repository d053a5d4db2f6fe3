// SDL2_ttf behind the font cache. The only file of the text layer that sees SDL.
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/log.hpp"
#include "engine/text/font.hpp"

namespace engine::text {
namespace {

// A face's first page is small (most sizes show a title's or a button's few letters); later
// pages are large.
constexpr int kFirstPageSize = 256;
constexpr int kPageSize = 512;
constexpr int kPadding = 1;  // empty texels around each cell so filtering never bleeds

const char* StyleName(bool bold, bool italic) {
    return bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
}

}  // namespace

// Tries the exact Andika file, then Andika Regular, then the same two steps in DejaVu. Andika
// Regular therefore wins over a true DejaVu bold: with only Andika-Regular.ttf and
// DejaVuSans-Bold.ttf present, a bold request gives the former with synthesize set. With none of
// the four present the path stays empty, which GetFont reads as no font.
FontFiles::Choice FontFiles::For(bool bold, bool italic) {
    namespace fs = std::filesystem;
    const std::string style = StyleName(bold, italic);
    const fs::path andika = fs::path(kAndikaDir) / ("Andika-" + style + ".ttf");
    const fs::path andikaRegular = fs::path(kAndikaDir) / "Andika-Regular.ttf";
    std::string dejavuSuffix = bold ? (italic ? "-BoldOblique" : "-Bold") : (italic ? "-Oblique" : "");
    const fs::path dejavu = fs::path(kFallbackDir) / ("DejaVuSans" + dejavuSuffix + ".ttf");
    const fs::path dejavuRegular = fs::path(kFallbackDir) / "DejaVuSans.ttf";
    // Passing an error code keeps exists from throwing; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (fs::exists(andika, ec)) return {andika, false, false};
    if (fs::exists(andikaRegular, ec)) return {andikaRegular, bold || italic, false};
    if (fs::exists(dejavu, ec)) return {dejavu, false, true};
    if (fs::exists(dejavuRegular, ec)) return {dejavuRegular, bold || italic, true};
    return {};
}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    // SDL_ttf needs no video subsystem, so this works headless.
    if (TTF_WasInit() || TTF_Init() == 0)
        ready_ = true;
    else
        Log::Error(std::string("text: could not start the font rasteriser: ") + TTF_GetError());
}

// The order matters: byKey_ holds iterators into fonts_, so it goes first, and the faces are
// closed before TTF_Quit shuts the library down. TTF_WasInit guards against closing a face after
// SDL_ttf has already been shut down elsewhere.
FontLibrary::~FontLibrary() {
    byKey_.clear();
    fonts_.clear();
    for (auto& [style, face] : faces_)
        if (face.ttf && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(face.ttf));
    faces_.clear();
    if (ready_) TTF_Quit();
}

int FontLibrary::pageCount() const {
    int pages = 0;
    for (const auto& [key, font] : fonts_) pages += int(font->pages().size());
    return pages;
}

// Evicts from the back of the list, where the least recently used fonts are, until both limits
// hold. `keep` is skipped, so the cache may stay over the page limit when that font alone exceeds
// it. Eviction drops the library's reference only; other holders of the shared_ptr keep their
// font.
void FontLibrary::Trim(const Font* keep) {
    auto it = fonts_.end();
    while ((fonts_.size() > kMaxFonts || pageCount() > kMaxPages) && it != fonts_.begin()) {
        --it;  // from the least recently used
        if (it->second.get() == keep) continue;
        byKey_.erase(it->first);
        // erase returns the following element, so the next --it lands on the more recently used
        // neighbour: in A, B, C, erasing C gives end() and the step back gives B.
        it = fonts_.erase(it);
    }
}

Font::~Font() = default;

// All sizes of a style share one TTF_Font, so its current size may belong to another Font. Glyph
// calls must get the face from here: after a 48 px font was used, a 24 px one first sets the size
// back, and the shared *faceSize_ records it.
void* Font::Face() {
    if (ttf_ && *faceSize_ != pixelSize_) {
        TTF_SetFontSize(static_cast<TTF_Font*>(ttf_), pixelSize_);
        *faceSize_ = pixelSize_;
    }
    return ttf_;
}

// Returns the cached font or builds one; null when the rasteriser is not running or the style has
// no usable file. Sizes are clamped before the key is made, so requests for 600 and 512 share one
// font.
std::shared_ptr<Font> FontLibrary::GetFont(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        // splice moves the node without invalidating iterators, so the entry in byKey_ stays
        // correct while the font becomes the most recent.
        fonts_.splice(fonts_.begin(), fonts_, it->second);
        std::shared_ptr<Font> font = fonts_.front().second;
        // A face whose atlas alone outgrew the cache (huge glyphs, many scripts) starts over
        // with an empty atlas; texts laid out with the old one keep it while they live.
        if (int(font->pages().size()) <= kMaxPages) {
            // Fonts gain pages as glyphs are drawn, after they were cached, so the limits are
            // checked on a hit as well as on creation.
            Trim(font.get());
            return font;
        }
        byKey_.erase(it);
        fonts_.pop_front();
    }
    if (!ready_ || failed_.count({bold, italic})) return nullptr;

    Face& face = faces_[{bold, italic}];
    FontFiles::Choice file = FontFiles::For(bold, italic);
    if (!face.ttf && !file.path.empty()) {
        face.ttf = TTF_OpenFont(file.path.string().c_str(), pixelSize);
        face.size = pixelSize;
    }
    TTF_Font* ttf = static_cast<TTF_Font*>(face.ttf);
    if (!ttf) {
        // Remembering the failure makes later requests for this style return early, without trying
        // the disk or logging again.
        failed_[{bold, italic}] = true;
        Log::Error(std::string("text: no font for style ") + StyleName(bold, italic) + " (looked in " +
                   FontFiles::kAndikaDir + " and " + FontFiles::kFallbackDir +
                   "); install fonts-sil-andika with tools/deps.sh" +
                   (file.path.empty() ? "" : std::string(": ") + TTF_GetError()));
        return nullptr;
    }
    static bool warned = false;
    if (file.fallback && !warned) {
        warned = true;
        Log::Warning(std::string("text: Andika not found in ") + FontFiles::kAndikaDir +
                     ", using DejaVu Sans; install fonts-sil-andika with tools/deps.sh");
    }
    if (file.synthesize) TTF_SetFontStyle(ttf, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    // A face opened earlier may stand at another size. It must be set before the ascent, descent
    // and line skip are read below, since those are for the current size.
    if (face.size != pixelSize) {
        TTF_SetFontSize(ttf, pixelSize);
        face.size = pixelSize;
    }

    auto font = std::shared_ptr<Font>(new Font());
    font->ttf_ = ttf;
    font->faceSize_ = &face.size;
    font->pixelSize_ = pixelSize;
    font->ascent_ = float(TTF_FontAscent(ttf));
    // SDL_ttf gives the descent as a negative offset from the baseline; it is kept here as a
    // positive distance.
    font->descent_ = float(-TTF_FontDescent(ttf));
    font->lineSkip_ = float(TTF_FontLineSkip(ttf));
    fonts_.emplace_front(key, font);
    byKey_[key] = fonts_.begin();
    Trim(font.get());
    return font;
}

float Font::Kerning(char32_t previous, char32_t c) {
    return float(TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(Face()), Uint32(previous), Uint32(c)));
}

// Measures without drawing, so layout can ask for widths without filling the atlas. The entry is
// cached without `rasterised` set, which makes GetGlyph complete it later.
float Font::Advance(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second.advance;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(static_cast<TTF_Font*>(Face()), Uint32(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = float(advance);
    return glyphs_.emplace(c, g).first->second.advance;
}

const Glyph& Font::GetGlyph(char32_t c) {
    auto known = glyphs_.find(c);
    if (known != glyphs_.end() && known->second.rasterised) return known->second;
    auto* ttf = static_cast<TTF_Font*>(Face());
    Glyph g;
    g.rasterised = true;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = float(advance);

    // The rendered surface spans the font height with the baseline `ascent` rows below its top
    // and starts min(0, minx) left of the pen. Keep only the inked box in the atlas.
    SDL_Surface* surface = nullptr;
    // Spaces, control characters and glyphs with an empty box get an advance but no atlas cell.
    if (c > U' ' && maxx > minx) surface = TTF_RenderGlyph32_Blended(ttf, Uint32(c), SDL_Color{255, 255, 255, 255});
    if (surface) {
        // A fixed 32-bit format puts alpha in the top byte, which the shifts by 24 below rely on.
        // If the conversion fails, surface is null and the glyph keeps only its advance.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    if (surface && SDL_LockSurface(surface) == 0) {
        auto pixel = [&](int x, int y) {
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
        };
        // The box starts inside out, so a surface without any ink leaves r below l and is skipped.
        int l = surface->w, r = -1, t = surface->h, b = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (pixel(x, y) >> 24) {
                    l = std::min(l, x), r = std::max(r, x);
                    t = std::min(t, y), b = std::max(b, y);
                }
        if (r >= l) {
            int w = r - l + 1, h = b - t + 1;
            std::vector<uint8_t> rgba(size_t(w) * h * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    Uint32 p = pixel(l + x, t + y);
                    uint8_t* o = &rgba[(size_t(y) * w + x) * 4];
                    // Texels are white with the coverage in alpha, so the vertex colour alone
                    // decides the colour of the text.
                    o[0] = 255, o[1] = 255, o[2] = 255, o[3] = uint8_t(p >> 24);
                }
            // With minx -2 and ink from column 0, left is -2; with minx 3 the surface starts at
            // the pen, ink begins at column 3 and left is 3. An ascent of 30 and a first inked row
            // of 5 put the top 25 above the baseline.
            g.left = float(std::min(0, minx) + l);
            g.top = ascent_ - float(t);
            Place(g, rgba, w, h);
        }
        SDL_UnlockSurface(surface);
    }
    if (surface) SDL_FreeSurface(surface);
    if (known != glyphs_.end()) return known->second = g;
    return glyphs_.emplace(c, g).first->second;
}

// Packs cells left to right on shelves, opening a new shelf below when a row is full. Only the
// last page is tried; earlier pages are not revisited. On a 256 page, a 20x30 cell goes to (1, 1)
// and the next starts at x 22; a cell too wide for the rest of that row moves to y 32 if 30 was
// the tallest.
void Font::Place(Glyph& g, const std::vector<uint8_t>& rgba, int w, int h) {
    // Works on copies of the shelf position, so a cell that does not fit leaves the page
    // unchanged.
    auto fits = [&](const AtlasPage& p) {
        int x = p.shelfX, y = p.shelfY, sh = p.shelfHeight;
        if (x + w + kPadding > p.texture->width()) x = kPadding, y += sh + kPadding, sh = 0;
        return y + h + kPadding <= p.texture->height();
    };
    if (pages_.empty() || !fits(pages_.back())) {
        const int base = pages_.empty() ? kFirstPageSize : kPageSize;
        // A glyph larger than the usual page gets a page of its own scale: 600 texels plus padding
        // is 602, rounded up to 1024. The cell therefore fits on the new page.
        int side = std::max(base, int(std::bit_ceil(unsigned(std::max(w, h) + 2 * kPadding))));
        AtlasPage page;
        page.texture = render::Texture::FromPixels(side, side, std::vector<uint8_t>(size_t(side) * side * 4, 0),
                                                   "font atlas " + std::to_string(pixelSize_) + "px");
        page.shelfX = page.shelfY = kPadding;
        pages_.push_back(std::move(page));
    }
    AtlasPage& p = pages_.back();
    if (p.shelfX + w + kPadding > p.texture->width()) {
        p.shelfX = kPadding;
        p.shelfY += p.shelfHeight + kPadding;
        p.shelfHeight = 0;
    }
    p.texture->Update(p.shelfX, p.shelfY, w, h, rgba);
    g.width = w;
    g.height = h;
    g.page = int(pages_.size()) - 1;
    g.uv = p.texture->UvOfPixels(p.shelfX, p.shelfY, w, h);
    p.shelfX += w + kPadding;
    p.shelfHeight = std::max(p.shelfHeight, h);
}

}  // namespace engine::text
