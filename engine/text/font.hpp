// Fonts for labels: one font per (pixel size, bold, italic), drawn through SDL2_ttf from one
// opened face per style. Glyphs are rasterised once, when first drawn, into RGBA atlas pages
// (white, coverage in alpha) that the label tints per vertex; measuring needs no atlas. Works
// without a display.
// The cache is bounded: it keeps the faces used most recently, within a count of faces and of
// atlas pages; a face it lets go lives on only while a text laid out with it does.
// The font files live in one place (FontFiles); Andika is the face, DejaVu Sans the fallback.
#pragma once
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/render_system.hpp"

namespace engine::text {

// Where the faces come from. Andika (designed for beginning readers) from Debian's
// fonts-sil-andika; DejaVu Sans when it is missing.
struct FontFiles {
    static constexpr const char* kAndikaDir = "/usr/share/fonts/truetype/andika/";
    static constexpr const char* kFallbackDir = "/usr/share/fonts/truetype/dejavu/";

    struct Choice {
        std::filesystem::path path;  // empty when no file exists
        bool synthesize = false;     // the style file is missing: embolden/slant the regular one
        bool fallback = false;       // not Andika
    };
    // The file for a style: Andika's, else Andika Regular with a synthetic style, else the same
    // two steps with DejaVu Sans.
    static Choice For(bool bold, bool italic);
};

// Placement and atlas cell of one glyph, in pixels of its font. The bitmap's top-left corner
// sits at (pen + left, baseline + top), y up; `uv` is its cell in texture coordinates.
struct Glyph {
    float advance = 0;
    float left = 0, top = 0;
    int width = 0, height = 0;  // 0 for blank glyphs (spaces)
    int page = -1;
    Rect uv;
    bool rasterised = false;    // false: metrics only (Metrics), no atlas cell yet
};

// One page of a font's glyph atlas: a texture that grows glyph by glyph (Texture::Update),
// packed in shelves.
struct AtlasPage {
    std::shared_ptr<render::Texture> texture;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }     // above the baseline, positive
    float descent() const { return descent_; }   // below the baseline, positive
    float lineSkip() const { return lineSkip_; } // baseline to baseline

    // Metrics and atlas cell of a code point (rasterised on first use). A code point the
    // face lacks gets the face's missing-glyph box.
    const Glyph& GetGlyph(char32_t c);
    // The advance of a code point without rasterising it (measuring text, trying sizes).
    float Advance(char32_t c);
    float Kerning(char32_t previous, char32_t c);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const render::Texture* PageTexture(int page) const {
        return page >= 0 && page < int(pages_.size()) ? pages_[size_t(page)].texture.get() : nullptr;
    }

private:
    friend class FontLibrary;
    Font() = default;
    void Place(Glyph& g, const std::vector<uint8_t>& rgba, int w, int h);

    // The style's face, shared by every size of the style (the library owns it); set to this
    // font's size before each use.
    void* Face();
    void* ttf_ = nullptr;  // TTF_Font
    int* faceSize_ = nullptr;  // the size the shared face is set to now
    int pixelSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<AtlasPage> pages_;
};

// The font cache. Main thread only.
class FontLibrary {
public:
    // A screen draws a handful of sizes (more are measured while text is fitted); these leave
    // room for several screens and for text that scales with a resized window, and bound what
    // a stream of odd sizes can hold. A font without glyphs drawn holds only metrics.
    static constexpr size_t kMaxFonts = 32;
    static constexpr int kMaxPages = 16;  // atlas pages of the cached fonts, 1 MiB each at most

    static FontLibrary& Get();
    ~FontLibrary();

    // The face at a pixel size (clamped to 1..512); null when no font file could be opened
    // (logged once per style). Hold the pointer for as long as glyphs of the face are drawn
    // (a text layout does): the cache may let the face go at a later call.
    std::shared_ptr<Font> GetFont(int pixelSize, bool bold = false, bool italic = false);

    size_t fontCount() const { return fonts_.size(); }
    int pageCount() const;  // atlas pages of the cached faces

private:
    using Key = std::tuple<int, bool, bool>;
    FontLibrary();
    // Lets go of the least recently used faces (never `keep`) until the cache is within bounds.
    void Trim(const Font* keep);

    // One opened face per style, resized as fonts of the style are used: a face costs a few
    // hundred kilobytes of FreeType and HarfBuzz state, whatever its size.
    struct Face {
        void* ttf = nullptr;  // TTF_Font
        int size = 0;
    };

    bool ready_ = false;
    std::list<std::pair<Key, std::shared_ptr<Font>>> fonts_;  // most recently used first
    std::map<Key, decltype(fonts_)::iterator> byKey_;
    std::map<std::pair<bool, bool>, Face> faces_;
    std::map<std::pair<bool, bool>, bool> failed_;
};

}  // namespace engine::text
