/*
 * Builds each frame as a list of textured triangles and hands it to a backend to rasterise. The
 * engine's render phase calls RenderFrame, which runs the registered draw sources in order; they
 * fill one shared DrawList, and the backend then draws it. Textures made from a file decode on
 * first use and can give up their colours again, because the file can restore them. Render systems
 * nest: a new one becomes current and its destructor brings back the one before.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/backend.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace engine::render {

// ---------------------------------------------------------------------------------------------
// Texture

namespace {
// The atomic increment hands each caller a different number, even when threads overlap.
uint64_t NextTextureSerial() {
    static std::atomic<uint64_t> next{1};  // textures may be made on worker threads
    return next++;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture \"" + name + "\": size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is not positive");
    // The factors are widened before multiplying, so large sides do not overflow int. A 2x3
    // texture needs exactly 24 bytes.
    if (rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture \"" + name + "\": " + std::to_string(rgba.size()) +
                                    " bytes of pixels for " + std::to_string(width) + "x" +
                                    std::to_string(height) + " RGBA");
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->name_ = std::move(name);
    t->pixels_ = std::move(rgba);
    t->serial_ = NextTextureSerial();
    return t;
}

Texture::~Texture() = default;

// Reads nothing from disk: the size given here is a promise that EnsureColours checks against the
// file at the first decode.
std::shared_ptr<Texture> Texture::FromFile(std::filesystem::path file, int width, int height, std::string name) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture \"" + name + "\": size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is not positive");
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->name_ = std::move(name);
    t->source_ = std::move(file);
    t->serial_ = NextTextureSerial();
    return t;
}

// Returns true when `pixels_` is filled, decoding the file if needed. Const methods call it, so a
// read may load the picture. After one failure it does not try the file again.
bool Texture::EnsureColours() const {
    if (!pixels_.empty()) return true;
    if (source_.empty() || decodeFailed_) return false;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // A picture of another size is refused as well, because indexing and UVs here rely on `width_`
    // and `height_`.
    if (!DecodeImageFile(source_, w, h, rgba) || w != width_ || h != height_) {
        if (w && h && (w != width_ || h != height_))
            Log::Error("texture \"" + name_ + "\": " + source_.string() + " is now " + std::to_string(w) + "x" +
                       std::to_string(h) + ", not " + std::to_string(width_) + "x" + std::to_string(height_) +
                       "; it is not drawn");
        decodeFailed_ = true;  // logged once; the texture draws nothing
        return false;
    }
    pixels_ = std::move(rgba);
    return true;
}

// The vector is empty when the colours cannot be loaded, and a later DropColours empties it under
// a reference still held.
const std::vector<uint8_t>& Texture::pixels() const {
    EnsureColours();
    return pixels_;
}

Color Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Reached after DropColours: the file is decoded once more, one alpha byte per pixel is kept
    // instead of four, and the colours are freed again. Later calls then need no decode.
    if (pixels_.empty() && alpha_.empty() && dropped_ && EnsureColours()) {
        // The renderer has the picture; hit tests need only the alpha.
        std::vector<uint8_t> alpha(size_t(width_) * height_);
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = pixels_[i * 4 + 3];
        alpha_ = std::move(alpha);
        // Swapping with an empty temporary releases the memory; clear() would keep the capacity.
        std::vector<uint8_t>().swap(pixels_);
    }
    // Only the alpha is real here; the white stands in for colours no longer held.
    if (pixels_.empty() && !alpha_.empty()) return {1, 1, 1, alpha_[size_t(y) * width_ + x] / 255.f};
    if (!EnsureColours()) return Color::Clear();
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Frees the colours only when the file can bring them back, so textures made from pixels or
// changed by Update keep theirs. True means memory was released by this call.
bool Texture::DropColours() const {
    if (source_.empty() || updated_ || pixels_.empty()) return false;
    std::vector<uint8_t>().swap(pixels_);
    dropped_ = true;
    return true;
}

void Texture::Update(int x, int y, int w, int h, std::span<const uint8_t> rgba) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("texture \"" + name_ + "\": block " + std::to_string(w) + "x" + std::to_string(h) +
                                " at " + std::to_string(x) + "," + std::to_string(y) + " is outside " +
                                std::to_string(width_) + "x" + std::to_string(height_));
    if (rgba.size() != size_t(w) * size_t(h) * 4)
        throw std::invalid_argument("texture \"" + name_ + "\": " + std::to_string(rgba.size()) +
                                    " bytes for a " + std::to_string(w) + "x" + std::to_string(h) + " block");
    // The block covers only part of the picture, so the rest must be loaded first. All checks come
    // before the copy, and a throw leaves the pixels untouched.
    if (!EnsureColours())
        throw std::runtime_error("texture \"" + name_ + "\": its pixels cannot be read back for an update");
    // Source rows are packed `w` pixels wide while target rows are `width_` wide, hence one copy
    // per row.
    for (int row = 0; row < h; ++row)
        std::copy_n(rgba.data() + size_t(row) * w * 4, size_t(w) * 4,
                    pixels_.data() + (size_t(y + row) * width_ + x) * 4);
    // This also makes DropColours refuse from now on, so `pixels_` stays filled and PixelAt does
    // not fall back to an outdated `alpha_`.
    updated_ = true;  // the file no longer holds these pixels
    ++version_;
}

// Pixel rows count from the top but v runs from the bottom, so the rect starts at the block's
// lower edge. In a 100x50 texture, the 20x10 block at (10, 5) gives x 0.1, y 1 - 15/50 = 0.7,
// width 0.2 and height 0.2.
Rect Texture::UvOfPixels(int x, int y, int w, int h) const {
    float W = float(width_), H = float(height_);
    return {x / W, 1 - (y + h) / H, w / W, h / H};
}

// ---------------------------------------------------------------------------------------------
// DrawList

namespace {
// Rects that do not meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 25 yield
// width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

// Expects the new indices to be at the end of `indices_` already and covers the last `indexCount`
// of them with a command.
void DrawList::Append(const Texture* texture, int indexCount) {
    bool clipped = !clips_.empty();
    Rect clip = clipped ? clips_.back() : Rect{};
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Only the latest command may grow, since joining an earlier one would change what is
        // painted over what. Two quads in a row with the same texture and clip become one command
        // of 12 indices.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip) &&
            last.firstIndex + last.indexCount == int(indices_.size()) - indexCount) {
            last.indexCount += indexCount;
            return;
        }
    }
    commands_.push_back({texture, int(indices_.size()) - indexCount, indexCount, clip, clipped});
}

// Every index is checked before anything is appended, so a rejected call leaves the list as it
// was.
void DrawList::Triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (indices.size() % 3 != 0)
        throw std::out_of_range("draw list: " + std::to_string(indices.size()) + " indices is not whole triangles");
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size())
            throw std::out_of_range("draw list: index " + std::to_string(i) + " outside " +
                                    std::to_string(vertices.size()) + " vertices");
    if (indices.empty()) return;
    // Callers number vertices from 0 within their own span; the base shifts them into the shared
    // array. A second quad's 0 to 3 become 4 to 7.
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) indices_.push_back(base + i);
    Append(texture, int(indices.size()));
}

void DrawList::Quad(const Texture* texture, Rect s, Rect uv, Color color) {
    // Runs from the lower-left corner counter-clockwise, the order the other overload expects when
    // it pairs corners with UVs.
    const Vec2 corners[4] = {{s.x, s.y}, {s.x + s.width, s.y}, {s.x + s.width, s.y + s.height}, {s.x, s.y + s.height}};
    Quad(texture, corners, uv, color);
}

void DrawList::Quad(const Texture* texture, const Vec2 (&c)[4], Rect uv, Color color) {
    // Upper-left corner first, then clockwise: SDL's software renderer recognises an upright quad
    // in this order and blits it as a rect, several times faster than two triangles.
    const Vertex v[4] = {
        {c[3], color, {uv.x, uv.y + uv.height}},
        {c[2], color, {uv.x + uv.width, uv.y + uv.height}},
        {c[1], color, {uv.x + uv.width, uv.y}},
        {c[0], color, {uv.x, uv.y}},
    };
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    Triangles(texture, v, idx);
}

// A nested clip can only narrow the one around it, so a child cannot draw outside its parent's
// area.
void DrawList::PushClip(Rect screen) {
    clips_.push_back(clips_.empty() ? screen : Intersect(clips_.back(), screen));
}

void DrawList::PopClip() {
    if (clips_.empty()) throw std::logic_error("draw list: PopClip without a matching PushClip");
    clips_.pop_back();
}

// Clips go too, so one left open does not carry over into the next frame.
void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
}

// ---------------------------------------------------------------------------------------------
// RenderSystem

namespace {
// The newest living render system; each one remembers its predecessor in `previous_`, which forms
// a stack.
RenderSystem* g_current = nullptr;

// A backend that keeps a fixed size and draws nothing: frames are built for inspection only.
class NullBackend final : public Backend {
public:
    NullBackend(int w, int h) : size_(float(w), float(h)) {}
    Vec2 size() const override { return size_; }
    void Draw(const DrawList&, Color) override {}
    double Present(double) override { return 0; }
    bool PollEvents(Input&) override { return false; }
    std::vector<uint8_t> ReadPixels() const override { return {}; }

private:
    Vec2 size_;
};
}  // namespace

// Sizes below 1 are raised to 1. The flag is set after the delegated constructor has run and tells
// ReadPixels that no picture will ever come.
RenderSystem::RenderSystem(Engine& engine, int width, int height)
    : RenderSystem(engine, std::make_unique<NullBackend>(std::max(1, width), std::max(1, height))) {
    nullBackend_ = true;
}

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<Backend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    // Checked before the global and the engine are touched, so a throw leaves the earlier system
    // current.
    if (!backend_) throw std::invalid_argument("render system: null backend");
    previous_ = g_current;
    g_current = this;
    Device::SetScreenSize(width(), height());
    // The callback holds a plain `this`, which is why the destructor has to replace it.
    engine_.SetRenderPhase([this] { RenderFrame(); });
    // The world's sprites, through each enabled camera in depth order.
    AddDrawSource(kBackgroundDrawOrder, [](DrawList& list) {
        for (Camera* cam : Camera::AllInDrawOrder()) DrawCameraBackground(*cam, list);
    });
    AddDrawSource(kWorldDrawOrder, [](DrawList& list) {
        for (Camera* cam : Camera::AllInDrawOrder()) DrawWorldSprites(*cam, list);
    });
}

// Systems are expected to go in the reverse order of their making, as `previous_` is a plain
// pointer used here.
RenderSystem::~RenderSystem() {
    if (g_current == this) g_current = previous_;
    // The phase returns to the previous system only if that one serves the same engine; otherwise
    // this engine is left without a render phase.
    if (previous_ && &previous_->engine_ == &engine_)
        engine_.SetRenderPhase([p = previous_] { p->RenderFrame(); });
    else
        engine_.SetRenderPhase(nullptr);
}

RenderSystem& RenderSystem::Current() {
    if (!g_current) throw std::logic_error("no render system: make one with OpenWindowRenderer or MakeOffscreenRenderer");
    return *g_current;
}

RenderSystem* RenderSystem::CurrentOrNull() { return g_current; }

// `nextSeq_` breaks ties, so sources of equal order draw in the order they were added. The
// returned id is what the remove and reorder calls look for.
int RenderSystem::AddDrawSource(int order, std::function<void(DrawList&)> draw) {
    int id = nextId_++;
    sources_.push_back({id, order, nextSeq_++, std::move(draw)});
    return id;
}

void RenderSystem::RemoveDrawSource(int id) {
    std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

// The sequence number stays, so among equals the source keeps its original rank. A change made
// during a frame shows in the next one, because the running order is already fixed.
void RenderSystem::SetDrawSourceOrder(int id, int order) {
    for (auto& s : sources_)
        if (s.id == id) s.order = order;
}

Vec2 RenderSystem::screenSize() const { return backend_->size(); }
float RenderSystem::pixelScale() const { return backend_->pixelScale(); }

// The frame counter advances even when drawing is switched off.
void RenderSystem::RenderFrame() {
    if (drawEachFrame) BuildAndDraw();
    ++frames_;
}

void RenderSystem::BuildAndDraw() {
    frame_.Clear();
    // Sources may add or remove sources while drawing; work on a snapshot of the order.
    std::vector<std::pair<std::pair<int, uint64_t>, int>> order;
    order.reserve(sources_.size());
    // Pairs compare by order first and then by sequence: (0, 5) runs before (10, 2), and (0, 2)
    // before (0, 5).
    for (auto& s : sources_) order.push_back({{s.order, s.seq}, s.id});
    std::sort(order.begin(), order.end());
    for (auto& [key, id] : order) {
        // Looked up by id because an earlier source may have changed the vector. One removed
        // meanwhile is skipped; one added waits for the next frame.
        auto it = std::find_if(sources_.begin(), sources_.end(), [id](const Source& s) { return s.id == id; });
        if (it == sources_.end()) continue;
        // The copy keeps the function alive while it runs, even if its entry is erased or the
        // vector reallocates.
        auto draw = it->draw;  // a source may remove itself
        // Noted so that clips this source leaves open are popped before the next source draws.
        int depth = frame_.clipDepth();
        World::Guard(nullptr, "draw", [&] { draw(frame_); });
        while (frame_.clipDepth() > depth) frame_.PopClip();  // a source that threw mid-clip
    }
    backend_->Draw(frame_, clearColor);
}

double RenderSystem::Present(double maxFps) { return backend_->Present(maxFps); }
bool RenderSystem::PollEvents() { return backend_->PollEvents(engine_.input()); }
void RenderSystem::SetFullscreen(bool on) { backend_->SetFullscreen(on); }
bool RenderSystem::fullscreen() const { return backend_->fullscreen(); }

// Returns the frame already drawn if the backend has one, and otherwise builds one now, which runs
// all draw sources outside the render phase. Invalidate has to come before that build, or a
// backend could skip a list equal to the last.
std::vector<uint8_t> RenderSystem::ReadPixels() {
    if (nullBackend_) return {};
    auto px = backend_->ReadPixels();
    if (px.empty()) {
        // Drawn again from the live sources: the last list may point at textures freed since.
        backend_->Invalidate();
        BuildAndDraw();
        px = backend_->ReadPixels();
    }
    return px;
}

Color RenderSystem::PixelAt(int x, int y) {
    // Each call reads back the whole frame, so for many pixels one ReadPixels is cheaper.
    auto px = ReadPixels();
    int w = width(), h = height();
    // The size comparison also covers an empty read-back, so the index below stays inside `px`.
    if (px.size() != size_t(w) * size_t(h) * 4 || x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
    // Here y counts from the bottom while the rows run top down: at height 720, y 0 is row 719.
    const uint8_t* p = &px[(size_t(h - 1 - y) * w + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool RenderSystem::WriteScreenshot(const std::filesystem::path& png) {
    auto px = ReadPixels();
    // Both causes end in false with a log entry, and no file is written.
    if (px.empty()) {
        Log::Error("screenshot \"" + png.string() + "\": " +
                   (nullBackend_ ? "this render system has no rasteriser (make it with MakeOffscreenRenderer)"
                                 : "the frame could not be read back"));
        return false;
    }
    return WritePng(png, width(), height(), px);
}

// Uses whichever render system is current, and reports failure instead of throwing when there is
// none.
bool WriteScreenshot(const std::filesystem::path& png) {
    auto* rs = RenderSystem::CurrentOrNull();
    if (!rs) {
        Log::Error("screenshot \"" + png.string() + "\": no render system");
        return false;
    }
    return rs->WriteScreenshot(png);
}

}  // namespace engine::render
