// SDL backend: the window, the offscreen software renderer, events and image files. The only
// file of engine/render that includes SDL. Window and offscreen share the drawing code: both
// draw the frame's draw list through an SDL_Renderer (accelerated or software for a window,
// software on an in-memory surface offscreen, which needs no display and no video driver).
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/render/backend.hpp"
#include "engine/render/png_check.hpp"
#include "engine/render/pointer_translator.hpp"
#include "engine/render/render_system.hpp"

namespace engine::render {
namespace {

// Renderers alive now, by a number never reused: a texture's uploaded copy belongs to one
// renderer, and SDL frees it with that renderer, so the copy must know whether it still may.
std::set<uint64_t> g_liveRenderers;
// Counting starts at 1, so the default 0 in SdlTextureData::renderer and SdlBackend::id_ matches
// no live renderer.
uint64_t g_nextRenderer = 1;

// Owned by the Texture, which may outlive the renderer that made the copy. Upload compares both
// numbers: another renderer means a new copy, another version means new pixels in the same copy.
struct SdlTextureData final : Texture::BackendData {
    uint64_t renderer = 0;
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    ~SdlTextureData() override {
        // Once DestroyRenderer has taken the number out of the set, SDL has freed this texture and
        // the pointer dangles, so it must not be destroyed a second time.
        if (texture && g_liveRenderers.count(renderer)) SDL_DestroyTexture(texture);
    }
};

// Rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 and so 128. The two tests
// keep the cast within 0 to 255, infinities included.
uint8_t Channel(float v) {
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 1) return 255;
    return uint8_t(std::lround(v * 255));
}

// One frame's content, to tell when the next frame is the same picture and need not be drawn.
struct FrameSnapshot {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    struct Cmd {
        // Serial and version stand in for the pointer: a new texture may get a freed one's
        // address, and Update changes the picture while the pointer stays the same. An untextured
        // command has 0 for both.
        uint64_t serial, version;
        int first, count;
        Rect clip;
        bool clipped;
        bool operator==(const Cmd&) const = default;
    };
    std::vector<Cmd> commands;
    Color clear;
    bool valid = false;

    static std::vector<Cmd> CommandsOf(const DrawList& list) {
        std::vector<Cmd> out;
        out.reserve(list.commands().size());
        for (auto& c : list.commands())
            out.push_back({c.texture ? c.texture->serial() : 0, c.texture ? c.texture->version() : 0, c.firstIndex,
                           c.indexCount, c.clip, c.clipped});
        return out;
    }
    // Exact comparison, cheapest tests first. The vertex counts are compared before the loop,
    // which indexes both lists with one counter; the commands come last because CommandsOf builds
    // a new vector for them.
    bool Same(const DrawList& list, Color c) const {
        if (!valid || !(clear == c) || list.indices() != indices || list.commands().size() != commands.size())
            return false;
        if (list.vertices().size() != vertices.size()) return false;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vertex &a = vertices[i], &b = list.vertices()[i];
            if (!(a.position == b.position) || !(a.color == b.color) || !(a.uv == b.uv)) return false;
        }
        return CommandsOf(list) == commands;
    }
    void Take(const DrawList& list, Color c) {
        vertices = list.vertices();
        indices = list.indices();
        commands = CommandsOf(list);
        clear = c;
        valid = true;
    }
};

// Holds the drawing shared by both targets. A subclass makes its target and renderer, hands the
// renderer to AdoptRenderer and sets w_ and h_. Its destructor must call DestroyRenderer before it
// frees the target, because this base destructor runs only afterwards and then finds renderer_
// null.
class SdlBackend : public Backend {
public:
    ~SdlBackend() override { DestroyRenderer(); }

    Vec2 size() const override { return {float(w_), float(h_)}; }
    void Invalidate() override { dirty_ = true; }

    void Draw(const DrawList& list, Color clear) override {
        if (!renderer_) return;
        // Leaving here keeps drawn_ as it is. In a window after Present it stays false, so the
        // next Present shows nothing new and the old picture remains. dirty_ forces a redraw when
        // that picture was lost though the list is the same.
        if (!dirty_ && last_.Same(list, clear)) return;  // the picture has not changed
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

        const auto& src = list.vertices();
        verts_.resize(src.size());
        const float h = float(h_);
        for (size_t i = 0; i < src.size(); ++i) {
            const Vertex& v = src[i];
            // The list has y up and SDL has y down, so both position and texture v are flipped:
            // with h = 720, y = 700 becomes 20, and v = 1, the top of the image, becomes 0, its
            // first row.
            verts_[i] = {{v.position.x, h - v.position.y},
                         {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                         {v.uv.x, 1 - v.uv.y}};
        }
        for (const auto& cmd : list.commands()) {
            if (cmd.clipped) {
                // Rounded outwards, so a pixel the clip only partly covers is kept: x from 10.2 to
                // 20.5 gives 10 to 21. Vertically, with h = 100, y = 10.5 and height 20 give top
                // 69 and bottom 90.
                int x0 = int(std::floor(cmd.clip.x)), x1 = int(std::ceil(cmd.clip.x + cmd.clip.width));
                int top = int(std::floor(h - (cmd.clip.y + cmd.clip.height))), bottom = int(std::ceil(h - cmd.clip.y));
                if (x1 <= x0 || bottom <= top) continue;  // clipped away entirely
                SDL_Rect r{x0, top, x1 - x0, bottom - top};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            SDL_Texture* tex = cmd.texture ? Upload(*cmd.texture) : nullptr;
            // A texture that could not be decoded or uploaded leaves out its command; going on
            // with null would paint its rects in plain colour.
            if (cmd.texture && !tex) continue;
            // Without a texture SDL_RenderGeometry takes the renderer's blend mode. At full alpha
            // blending gives just the source colour, so switching it off saves work and leaves the
            // picture the same.
            if (!tex) SDL_SetRenderDrawBlendMode(renderer_, Opaque(list, cmd) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            // Indices are absolute, so each command passes the whole vertex array and only its own
            // range of indices.
            if (SDL_RenderGeometry(renderer_, tex, verts_.data(), int(verts_.size()),
                                   list.indices().data() + cmd.firstIndex, cmd.indexCount) != 0)
                Log::Error(std::string("render: drawing failed: ") + SDL_GetError());
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        // SDL batches draw calls. The offscreen ReadPixels looks straight into the surface's
        // memory, so the batch must have been carried out by then.
        SDL_RenderFlush(renderer_);
        last_.Take(list, clear);
        dirty_ = false;
        drawn_ = true;
    }

protected:
    // ARGB8888 is the format SDL's software blitters are fastest with, and what GPUs take natively.
    static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

    // Tests alpha after rounding to a byte, as it will be drawn: 0.999 becomes 255 and counts as
    // opaque.
    static bool Opaque(const DrawList& list, const DrawList::Command& cmd) {
        for (int i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
            if (Channel(list.vertices()[list.indices()[i]].color.a) != 255) return false;
        return true;
    }

    // RGBA bytes, rows top down, from an ARGB8888 image.
    static std::vector<uint8_t> ToRgba(const void* pixels, int pitch, int w, int h) {
        std::vector<uint8_t> out(size_t(w) * h * 4);
        uint8_t* o = out.data();
        for (int y = 0; y < h; ++y) {
            // The pitch is in bytes and may be more than w * 4, so rows are found by byte offset
            // and not by counting pixels.
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * pitch);
            for (int x = 0; x < w; ++x, o += 4) {
                // Shifts work on the value, whatever the machine's byte order: 0xFF112233 comes
                // out as 11, 22, 33, FF.
                uint32_t v = row[x];
                o[0] = uint8_t(v >> 16), o[1] = uint8_t(v >> 8), o[2] = uint8_t(v), o[3] = uint8_t(v >> 24);
            }
        }
        return out;
    }

    // Takes ownership of the renderer and registers its number. Null returns false with nothing
    // registered, so the caller can try another kind of renderer.
    bool AdoptRenderer(SDL_Renderer* r) {
        renderer_ = r;
        if (!r) return false;
        id_ = g_nextRenderer++;
        g_liveRenderers.insert(id_);
        SDL_RendererInfo info;
        // When the info cannot be read, gpu_ is false and the loop below does not touch the
        // unfilled struct. RGBA32 has the same byte order as Texture's pixels, so choosing it
        // spares UpdateTexture the conversion.
        gpu_ = SDL_GetRendererInfo(r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
        textureFormat_ = kFormat;
        if (gpu_)
            for (Uint32 i = 0; i < info.num_texture_formats; ++i)
                if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) textureFormat_ = SDL_PIXELFORMAT_RGBA32;
        return true;
    }
    void DestroyRenderer() {
        if (!renderer_) return;
        // The number goes first: from here on, a Texture that is destroyed leaves its copy alone,
        // since SDL frees that copy along with the renderer.
        g_liveRenderers.erase(id_);
        SDL_DestroyRenderer(renderer_);  // frees the textures uploaded to it
        renderer_ = nullptr;
    }

    // Returns this renderer's copy of the texture, in one of three ways: as it is when the version
    // matches, refreshed in place after Texture::Update, or newly made. Null means the pixels or
    // the SDL texture could not be had. The Texture owns the copy, so callers must not destroy it.
    SDL_Texture* Upload(const Texture& t) {
        auto* data = dynamic_cast<SdlTextureData*>(t.backendData());
        if (data && data->renderer == id_ && data->version == t.version()) return data->texture;
        // Comes after the test above on purpose: a texture whose pixels were dropped would
        // otherwise be decoded from its file again at every draw. It must come before
        // UpdateTexture, which reads the pixels.
        if (!t.EnsureColours()) return nullptr;  // decoded now, or read back for a new renderer
        // Here only the version differs. Update cannot change the texture's width or height, so
        // the SDL texture still fits.
        if (data && data->renderer == id_ && data->texture) {
            // Same renderer, new pixels: refresh in place.
            UpdateTexture(data->texture, t);
            data->version = t.version();
            return data->texture;
        }
        auto fresh = std::make_unique<SdlTextureData>();
        fresh->renderer = id_;
        fresh->version = t.version();
        fresh->texture = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!fresh->texture) {
            Log::Error("render: texture \"" + t.name() + "\" (" + std::to_string(t.width()) + "x" +
                       std::to_string(t.height()) + ") could not be made: " + SDL_GetError());
            return nullptr;
        }
        // Textured geometry takes its blend mode from the texture, not from the renderer, so
        // setting it once here is enough for every draw.
        SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
        // Smooth scaling where it is cheap (a GPU); the software renderer keeps nearest pixels.
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
            SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeLinear);
        UpdateTexture(fresh->texture, t);
        SDL_Texture* tex = fresh->texture;
        // Replaces any copy made by another renderer, and that copy's destructor decides whether
        // it may still be freed. A texture holds one copy at a time, so two renderers drawing it
        // in turn upload it again at each switch.
        t.SetBackendData(std::move(fresh));
        // The GPU holds the picture now: a texture read from a file lets its pixels go.
        if (gpu_) t.DropColours();
        return tex;
    }

    // Expects EnsureColours to have succeeded, because it reads width * height * 4 bytes from
    // pixels().
    void UpdateTexture(SDL_Texture* tex, const Texture& t) {
        if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(tex, nullptr, t.pixels().data(), t.width() * 4);
            return;
        }
        // The software renderer's own format; converted through a buffer that goes with the call.
        std::vector<uint32_t> argb(size_t(t.width()) * t.height());
        // Packs the bytes R, G, B, A into one ARGB value, the reverse of ToRgba: 11, 22, 33, FF
        // becomes 0xFF112233.
        const uint8_t* p = t.pixels().data();
        for (size_t i = 0; i < argb.size(); ++i, p += 4)
            argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        SDL_UpdateTexture(tex, nullptr, argb.data(), t.width() * 4);
    }

    SDL_Renderer* renderer_ = nullptr;
    // Textures in the bytes' own order where the renderer takes it (a GPU), else kFormat.
    Uint32 textureFormat_ = kFormat;
    // Decides whether Upload lets a texture's pixels go; with a software renderer they stay in
    // memory.
    bool gpu_ = false;
    uint64_t id_ = 0;
    // Size of the target in drawable pixels, not logical window units. Draw flips y with h_, so it
    // must be up to date before a frame is drawn.
    int w_ = 0, h_ = 0;
    bool dirty_ = true;   // the target lost its picture (new, resized, exposed)
    // Set by Draw and cleared by the window's Present. Offscreen it stays true after the first
    // frame, so the picture can be read at any later time.
    bool drawn_ = false;  // drawn since the last present
    FrameSnapshot last_;
    std::vector<SDL_Vertex> verts_;
};

class OffscreenBackend final : public SdlBackend {
public:
    // On failure the object is left half built; the destructor copes with a null surface or
    // renderer.
    bool Open(int w, int h) {
        w_ = w;
        h_ = h;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
        if (!surface_) {
            Log::Error("offscreen renderer: no " + std::to_string(w) + "x" + std::to_string(h) + " surface: " + SDL_GetError());
            return false;
        }
        if (!AdoptRenderer(SDL_CreateSoftwareRenderer(surface_))) {
            Log::Error(std::string("offscreen renderer: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    ~OffscreenBackend() override {
        // The renderer draws into surface_, so it has to go before the surface. Leaving this to
        // the base destructor would be too late, as that runs after this body.
        DestroyRenderer();
        if (surface_) SDL_FreeSurface(surface_);
    }
    double Present(double) override { return 0; }
    bool PollEvents(Input&) override { return false; }
    std::vector<uint8_t> ReadPixels() const override {
        // Empty before the first Draw, when the surface holds no frame yet.
        if (!surface_ || !drawn_) return {};
        SDL_LockSurface(surface_);
        auto out = ToRgba(surface_->pixels, surface_->pitch, w_, h_);
        SDL_UnlockSurface(surface_);
        return out;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Keeps SDL's video subsystem up while a window exists.
struct VideoInit {
    // SDL counts the starts of a subsystem, so only a start that succeeded may be matched by a
    // quit.
    bool ok = false;
    VideoInit() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~VideoInit() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// Key names for engine::Input: SDL's names in lower case ("q", "escape", "backspace", "return",
// "left", "f11", "space").
std::string KeyName(SDL_Keycode key) {
    // The cast to unsigned char matters: SDL's names are UTF-8, and std::tolower is undefined for
    // a negative char. A key SDL has no name for gives an empty string.
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

class WindowBackend final : public SdlBackend {
public:
    // Each step needs the one before it: video, window, renderer, then the size, which is asked of
    // both window and renderer. On failure the destructor clears up whatever was made.
    bool Open(const WindowOptions& o) {
        video_ = std::make_unique<VideoInit>();
        if (!video_->ok) {
            Log::Error(std::string("window: SDL video could not start: ") + SDL_GetError());
            return false;
        }
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                                   std::max(1, o.height), flags);
        if (!window_) {
            Log::Error(std::string("window: could not be opened: ") + SDL_GetError());
            return false;
        }
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        // The software renderer is created only if the accelerated one failed. SDL_CreateRenderer
        // then returned null, so there is nothing to undo first.
        if (!AdoptRenderer(SDL_CreateRenderer(window_, -1, rflags)) &&
            !AdoptRenderer(SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE))) {
            Log::Error(std::string("window: no renderer: ") + SDL_GetError());
            return false;
        }
        fullscreen_ = o.fullscreen;
        UpdateSize();
        // Starts the clock, so the first Present measures from here and not from counter value 0.
        last_ = SDL_GetPerformanceCounter();
        return true;
    }
    ~WindowBackend() override {
        // Renderer first, then its window. The video_ member is destroyed after this body, so
        // SDL's video subsystem goes down last.
        DestroyRenderer();
        if (window_) SDL_DestroyWindow(window_);
    }

    float pixelScale() const override { return scale_; }

    double Present(double maxFps) override {
        // With nothing drawn since the last present, the buffers are not swapped and the window
        // keeps its picture.
        if (drawn_) SDL_RenderPresent(renderer_);
        drawn_ = false;
        // Sleep off the rest of the frame's budget: an idle game then costs one cheap frame a tick.
        const double freq = double(SDL_GetPerformanceFrequency());
        if (maxFps > 0) {
            // At 60 fps the budget is 16.67 ms; if 4 ms are used, 12.67 remain and the delay is 12
            // ms. If waiting for vsync already used the budget, the rest is near zero or negative
            // and there is no sleep. A maxFps of 0 or less means no limit.
            double left = 1.0 / maxFps - double(SDL_GetPerformanceCounter() - last_) / freq;
            if (left > 0.001) SDL_Delay(Uint32(left * 1000));
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured after the sleep, so the result covers the whole frame including the wait.
        double dt = double(now - last_) / freq;
        last_ = now;
        return dt;
    }

    // Empties the whole queue; a close request is remembered and returned at the end, so events
    // queued behind it still reach the Input.
    bool PollEvents(Input& input) override {
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                // SDL may send both events for one resize. Running UpdateSize twice only reads the
                // same sizes again.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: dirty_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release of a button or finger may never arrive once the focus is gone,
                    // so the events CancelAll returns are passed on now.
                    for (auto& pe : pointer_.CancelAll()) input.InjectPointer(pe);
                    break;
                default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool left = e.button.button == SDL_BUTTON_LEFT, touch = e.button.which == SDL_TOUCH_MOUSEID;
                // Mouse events come in logical window units; at scale 2, x = 100 is drawable pixel
                // 200. Here y still counts from the top, and pointer_ has the screen height from
                // UpdateSize.
                Vec2 p{e.button.x * scale_, e.button.y * scale_};
                auto pe = e.type == SDL_MOUSEBUTTONDOWN ? pointer_.MouseDown(p, left, touch) : pointer_.MouseUp(p, left, touch);
                if (pe) input.InjectPointer(*pe);
                break;
            }
            case SDL_MOUSEMOTION:
                if (auto pe = pointer_.MouseMove({e.motion.x * scale_, e.motion.y * scale_}, e.motion.which == SDL_TOUCH_MOUSEID))
                    input.InjectPointer(*pe);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions run from 0 to 1, so they are multiplied by the drawable size
                // and need no scale_: 0.5 of 2560 is 1280.
                Vec2 p{e.tfinger.x * w_, e.tfinger.y * h_};  // normalised to the window
                auto id = int64_t(e.tfinger.fingerId);
                auto pe = e.type == SDL_FINGERDOWN   ? pointer_.FingerDown(id, p)
                          : e.type == SDL_FINGERUP   ? pointer_.FingerUp(id, p)
                                                     : pointer_.FingerMove(id, p);
                if (pe) input.InjectPointer(*pe);
                break;
            }
            case SDL_KEYDOWN:
                // Repeats of a held key are dropped, so one press gives one key-down, and holding
                // F11 toggles fullscreen once.
                if (e.key.repeat) break;
                // F11 is still passed on to the Input below, like other keys.
                if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
                input.InjectKeyDown(KeyName(e.key.keysym.sym));
                break;
            case SDL_KEYUP: input.InjectKeyUp(KeyName(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: input.InjectText(e.text.text); break;
            default: break;
            }
        }
        return quit;
    }

    void SetFullscreen(bool on) override {
        // On failure fullscreen_ keeps its old value, so the next toggle starts from the window's
        // real state.
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning(std::string("window: fullscreen could not be changed: ") + SDL_GetError());
            return;
        }
        fullscreen_ = on;
        // Done at once instead of waiting for the resize event, so size() is already up to date
        // when this returns.
        UpdateSize();
    }
    bool fullscreen() const override { return fullscreen_; }

    // The frame drawn since the last present (a window's picture is gone once presented).
    std::vector<uint8_t> ReadPixels() const override {
        if (!drawn_) return {};
        std::vector<uint32_t> argb(size_t(w_) * h_);
        // Read in the same format as the offscreen surface, so ToRgba serves both; the rows here
        // are packed, with a pitch of exactly w_ * 4.
        if (SDL_RenderReadPixels(renderer_, nullptr, kFormat, argb.data(), w_ * 4) != 0) return {};
        return ToRgba(argb.data(), w_ * 4, w_, h_);
    }

private:
    // Needs both window_ and renderer_. Passes the new size on to everything that depends on it:
    // pointer_, Device and, through dirty_, the next Draw.
    void UpdateSize() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &w_, &h_);
        // For example 2560 drawable pixels across a window 1280 wide give 2. A width of 0 falls
        // back to 1, avoiding a division by zero.
        scale_ = ww > 0 ? float(w_) / float(ww) : 1.f;
        pointer_.SetScreenHeight(float(h_));
        dirty_ = true;
        Device::SetScreenSize(w_, h_);
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0)
            Device::SetScreenDpi(ddpi * scale_);
    }

    std::unique_ptr<VideoInit> video_;
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    float scale_ = 1;
    // Performance counter at the end of the last Present. It hides SdlBackend::last_, the frame
    // snapshot, so within this class the name means the time.
    Uint64 last_ = 0;
    PointerTranslator pointer_;
};

}  // namespace

std::unique_ptr<RenderSystem> OpenWindowRenderer(Engine& engine, const WindowOptions& options) {
    auto backend = std::make_unique<WindowBackend>();
    // Open has already logged the reason; dropping the backend releases what it had opened.
    if (!backend->Open(options)) return nullptr;
    return std::make_unique<RenderSystem>(engine, std::move(backend));
}

std::unique_ptr<RenderSystem> MakeOffscreenRenderer(Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("offscreen renderer: size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
        return nullptr;
    }
    auto backend = std::make_unique<OffscreenBackend>();
    if (!backend->Open(width, height)) return nullptr;
    return std::make_unique<RenderSystem>(engine, std::move(backend));
}

// Reads the whole file, then takes one of two routes by its content, not its extension: libpng for
// PNG, SDL_image for the rest. width and height are set only on success.
bool DecodeImageFile(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The iterators read the buffer directly and leave the stream's flags alone, so this
        // mainly catches a file that did not open. An empty file passes and fails later, at
        // SDL_RWFromConstMem.
        if (!in && !in.eof()) {
            Log::Error("image \"" + file.string() + "\" could not be read");
            return false;
        }
    }
    if (LooksLikePng(bytes)) {
        // Runs before the pixel buffer is allocated, so a refused file costs no more memory than
        // its own bytes.
        if (auto why = CheckPngStructure(bytes)) {
            Log::Error("image \"" + file.string() + "\" is refused before decoding: " + *why);
            return false;
        }
        // Straight into the result: one decoded copy at a time, however large the picture.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
            // Must follow the begin call, which fills in the file's own format, and precede
            // PNG_IMAGE_SIZE, which depends on it: 100x50 in RGBA is 20000 bytes.
            image.format = PNG_FORMAT_RGBA;
            rgba.assign(PNG_IMAGE_SIZE(image), 0);
            if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
                width = int(image.width);
                height = int(image.height);
                return true;
            }
        }
        Log::Error("image \"" + file.string() + "\" could not be read: " + image.message);
        png_image_free(&image);
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(rgba);
        return false;
    }
    // SDL reads from bytes without copying them, so the vector must live until loading is done.
    // The 1 passed to IMG_Load_RW makes it close rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("image \"" + file.string() + "\" could not be read: " + IMG_GetError());
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Error("image \"" + file.string() + "\" could not be converted: " + SDL_GetError());
        return false;
    }
    rgba.resize(size_t(converted->w) * converted->h * 4);
    SDL_LockSurface(converted);
    // Copied row by row because the surface's pitch may include padding, while the result must be
    // packed.
    for (int y = 0; y < converted->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(converted->w) * 4, rgba.data() + size_t(y) * converted->w * 4);
    SDL_UnlockSurface(converted);
    width = converted->w;
    height = converted->h;
    SDL_FreeSurface(converted);
    return true;
}

std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file, Decode decode) {
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            Log::Error("image \"" + file.string() + "\" could not be read");
            return nullptr;
        }
    }
    // Only a PNG can wait for its first draw, since its size is read from the header below; other
    // formats are decoded now even with WhenDrawn.
    if (decode == Decode::WhenDrawn && LooksLikePng(bytes)) {
        // Checked and measured now, decoded when first drawn (see Texture::FromFile).
        if (auto why = CheckPngStructure(bytes)) {
            Log::Error("image \"" + file.string() + "\" is refused before decoding: " + *why);
            return nullptr;
        }
        // PNG stores numbers with the high byte first: 00 00 05 00 is 1280.
        auto be32 = [&](size_t at) {
            return int(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]);
        };
        // Width and height are the first fields of the IHDR chunk: 8 bytes of signature, 4 of
        // length and 4 of type put them at offsets 16 and 20.
        return Texture::FromFile(file, be32(16), be32(20), file.stem().string());
    }
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!DecodeImageFile(file, w, h, px)) return nullptr;
    auto texture = Texture::FromPixels(w, h, std::move(px), file.stem().string());
    // Lets a GPU upload drop the pixels later; without a source file DropColours would refuse and
    // they would stay in memory.
    texture->SetSourceFile(file);
    return texture;
}

bool WritePng(const std::filesystem::path& png, int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
        Log::Error("PNG \"" + png.string() + "\": " + std::to_string(rgba.size()) + " bytes is not a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return false;
    }
    // The surface only points at the caller's bytes, so rgba must stay valid until it is freed.
    // The const_cast is needed by SDL's signature; saving only reads the pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("PNG \"" + png.string() + "\": " + SDL_GetError());
        return false;
    }
    // An error making the folder is not reported here; if the folder is really missing,
    // IMG_SavePNG fails and that is logged.
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    bool ok = IMG_SavePNG(s, png.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("PNG \"" + png.string() + "\" could not be written: " + IMG_GetError());
    return ok;
}

}  // namespace engine::render
