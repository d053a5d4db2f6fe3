// Drawing a frame: textures, the draw list every visible thing writes its geometry into, and the
// render system that collects the draw sources in order and hands the list to a backend (an SDL
// window, or SDL's software renderer on an in-memory surface when headless). Only the backend
// file talks to SDL; everything above it sees these types.
//
// Coordinates: screen pixels, origin at the lower-left corner, y up (the same space as
// engine::Input pointer events). Texture coordinates: (0,0) is the lower-left corner of the
// image, (1,1) the upper-right, so Rect{0,0,1,1} maps a whole texture upright onto a rect.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class Engine;
}

namespace engine::render {

// An image in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows from the
// top row down, as in image files. The backend uploads it lazily on first draw, and again after
// Update, so a texture can be made and read with no renderer at all.
class Texture {
public:
    // `rgba` must hold width*height*4 bytes; a wrong size or a non-positive side throws
    // std::invalid_argument.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                               std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // RGBA bytes, rows top down; a texture from a file decodes them here when it does not hold
    // them (empty when its file no longer decodes).
    const std::vector<uint8_t>& pixels() const;

    // Pixel at (x, y) in image coordinates (x right, y down from the top row). Outside the
    // image: Color::Clear(). After DropColours the colour reads as white with the pixel's alpha
    // (read back from the file at the first call).
    Color PixelAt(int x, int y) const;

    // A texture of an image file: its size is known, its pixels are decoded at the first draw
    // (or read), so a scene's pictures take memory only once shown and those of a scene that
    // went are not held while the next one loads. The file must stay in place.
    static std::shared_ptr<Texture> FromFile(std::filesystem::path file, int width, int height, std::string name = {});
    // Marks the pixels as those of an image file, so that DropColours may let them go.
    void SetSourceFile(std::filesystem::path file) { source_ = std::move(file); }
    // Decodes the pixels of a texture from a file when it does not hold them; false (logged
    // once) when the file no longer decodes to the texture's size.
    bool EnsureColours() const;
    // Lets the pixels of a texture from a file (and never updated) go, once a renderer holds its
    // own copy: a GPU renderer calls it after uploading. Hit tests then read the alpha back from
    // the file when first asked. False for other textures.
    bool DropColours() const;
    bool HoldsPixels() const { return !pixels_.empty(); }

    // Replaces a block of pixels (image coordinates, rows top down, w*h*4 bytes), e.g. a glyph
    // newly packed into an atlas. Out of range or a wrong byte count throws std::out_of_range /
    // std::invalid_argument; nothing is changed then.
    void Update(int x, int y, int w, int h, std::span<const uint8_t> rgba);
    // Bumped by Update; the backend re-uploads when it differs from what it has.
    uint64_t version() const { return version_; }
    // Unique for the life of the process (never reused, unlike an address).
    uint64_t serial() const { return serial_; }

    // Texture coordinates of a block given in image coordinates (top-left origin).
    Rect UvOfPixels(int x, int y, int w, int h) const;

    // Backend use: the uploaded copy of this texture, owned by the texture so it is freed with it.
    struct BackendData {
        virtual ~BackendData() = default;
    };
    BackendData* backendData() const { return backend_.get(); }
    void SetBackendData(std::unique_ptr<BackendData> data) const { backend_ = std::move(data); }

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::string name_;
    // Mutable: letting the colours go and reading them back changes no pixel the texture shows.
    mutable std::vector<uint8_t> pixels_;
    mutable std::vector<uint8_t> alpha_;  // after DropColours, once a hit test asked
    std::filesystem::path source_;        // the image file, for textures that may drop colours
    bool updated_ = false;
    mutable bool dropped_ = false;        // a renderer holds the picture; pixels let go
    mutable bool decodeFailed_ = false;
    uint64_t version_ = 1;
    uint64_t serial_ = 0;
    mutable std::unique_ptr<BackendData> backend_;
};

struct Vertex {
    Vec2 position;  // screen pixels, origin lower-left
    Color color = Color::White();
    Vec2 uv;        // texture coordinates, (0,0) lower-left
};

// The geometry of one frame, in submission order: later triangles draw over earlier ones.
// Colours multiply the texture (a null texture draws the colour alone); blending is ordinary
// alpha blending.
class DrawList {
public:
    struct Command {
        const Texture* texture = nullptr;
        int firstIndex = 0;  // into indices()
        int indexCount = 0;
        Rect clip;           // screen pixels
        bool clipped = false;
    };

    // `indices` index into `vertices`, three per triangle; an index out of range, or a count that
    // is not a multiple of three, throws std::out_of_range and adds nothing.
    void Triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // An axis-aligned rect with the part `uv` of the texture (or solid colour when null).
    void Quad(const Texture* texture, Rect screen, Rect uv, Color color);
    // A quad given by its four corners (lower-left, lower-right, upper-right, upper-left), for
    // rotated sprites.
    void Quad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color);

    // Clip rects nest: the effective clip is the intersection of all pushed rects.
    // PopClip with nothing pushed throws std::logic_error.
    void PushClip(Rect screen);
    void PopClip();
    int clipDepth() const { return int(clips_.size()); }

    void Clear();
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }  // absolute vertex indices
    const std::vector<Command>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

private:
    void Append(const Texture* texture, int indexCount);
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
    std::vector<Rect> clips_;
};

// Order bands for draw sources: the world's sprites, then screen-space canvases above them.
// Canvases add their sort order to the band (kOverlayOrder + sortOrder).
inline constexpr int kWorldDrawOrder = 0;
// Camera backgrounds are cleared below everything else, so camera-mode canvases with a
// negative sorting order (drawn behind the world sprites) still show.
inline constexpr int kBackgroundDrawOrder = -500000;
inline constexpr int kOverlayOrder = 1'000'000;

struct WindowOptions {
    std::string title = "Early Maths";
    int width = 1280, height = 720;   // logical size before high-DPI scaling
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
};

class Backend;

// Collects one frame from its draw sources and presents it. At most one is current: the last one
// made; it installs itself as its engine's render phase and must be destroyed before the engine.
// Screen size is in drawable pixels (on a high-DPI screen, more than the window's logical size).
class RenderSystem {
public:
    // A system with no backend: frames are built (lastFrame()) but not rasterised. For tests that
    // need a screen size and draw order only.
    RenderSystem(Engine& engine, int width, int height);
    RenderSystem(Engine& engine, std::unique_ptr<Backend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& Current();  // throws std::logic_error when there is none
    static RenderSystem* CurrentOrNull();

    // Draw sources run in ascending order each frame; equal orders keep the order they were
    // added in. A source that throws is logged and skipped for that frame. The id removes it.
    int AddDrawSource(int order, std::function<void(DrawList&)> draw);
    void RemoveDrawSource(int id);
    void SetDrawSourceOrder(int id, int order);

    Vec2 screenSize() const;
    int width() const { return int(screenSize().x); }
    int height() const { return int(screenSize().y); }
    // Drawable pixels per logical window pixel (1 when headless or on a normal screen).
    float pixelScale() const;

    Color clearColor = Color::Black();
    // Off: the render phase builds no frame (tests that play many rounds and look at no pixel;
    // canvases are still laid out for the pointer).
    bool drawEachFrame = true;

    // Builds the frame from the sources and rasterises it (the engine's render phase calls this).
    void RenderFrame();
    const DrawList& lastFrame() const { return frame_; }
    uint64_t frameCount() const { return frames_; }

    // --- Window and platform (no-ops headless) ---
    // Shows the last frame and waits so frames come at most `maxFps` a second; the wait sleeps in
    // SDL's event wait, so an idle game uses little CPU. Returns the real seconds since the
    // previous Present.
    double Present(double maxFps = 60);
    // Moves pending SDL events into the engine's Input (pointer in screen pixels, lower-left
    // origin; touch and left mouse as the primary pointer; keys; typed text); F11 toggles
    // fullscreen; resizes update screenSize(). True when the window asked to close.
    bool PollEvents();
    void SetFullscreen(bool on);
    bool fullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    // Writes the current frame as a PNG. False (and an error logged) when this system has no
    // rasteriser (the width/height constructor) or the file cannot be written.
    bool WriteScreenshot(const std::filesystem::path& png);
    // The current frame: RGBA, rows top down. When the backend no longer holds the picture (a
    // window after Present, or before the first frame) the frame is drawn again from the sources.
    // Empty without a rasteriser.
    std::vector<uint8_t> ReadPixels();
    // Colour of the current frame at a screen point (lower-left origin); Clear outside.
    Color PixelAt(int x, int y);

    Backend* backend() const { return backend_.get(); }
    Engine& engine() const { return engine_; }

private:
    struct Source {
        int id, order;
        uint64_t seq;
        std::function<void(DrawList&)> draw;
    };

    Engine& engine_;
    std::unique_ptr<Backend> backend_;
    Vec2 size_;
    std::vector<Source> sources_;
    int nextId_ = 1;
    uint64_t nextSeq_ = 0;
    DrawList frame_;
    uint64_t frames_ = 0;
    RenderSystem* previous_ = nullptr;
    bool nullBackend_ = false;

    void BuildAndDraw();
};

// A window with SDL's accelerated renderer (falling back to its software renderer). Null, with
// an error logged, when no window can be opened (no display).
std::unique_ptr<RenderSystem> OpenWindowRenderer(Engine& engine, const WindowOptions& options = {});
// Draws into memory with SDL's software renderer; needs no display. Null (error logged) only
// when the size is not positive or memory runs out.
std::unique_ptr<RenderSystem> MakeOffscreenRenderer(Engine& engine, int width, int height);

// The current render system's last frame as a PNG; false (error logged) with no render system.
bool WriteScreenshot(const std::filesystem::path& png);

// Reads a PNG (or any format SDL_image reads) as a texture; null with an error naming the file
// when it cannot.
// When a texture read from a file decodes its pixels: at once, or at its first draw (for files
// that stay in place, such as those of the data folders: see Texture::FromFile).
enum class Decode { Now, WhenDrawn };
std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file, Decode decode = Decode::Now);
// The RGBA pixels of an image file (PNG chunks checked first, decoded straight into the result);
// false with an error logged when it cannot be read.
bool DecodeImageFile(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba);
// Writes RGBA pixels (rows top down) as a PNG; false with an error when it cannot.
bool WritePng(const std::filesystem::path& png, int width, int height, std::span<const uint8_t> rgba);

}  // namespace engine::render
