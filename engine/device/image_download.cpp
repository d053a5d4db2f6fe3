/*
 * Fetches a picture over HTTP on a background worker, turns the body into tightly packed RGBA
 * bytes and posts the outcome to the main thread. Checks run from cheap to costly: the announced
 * size first, then PNG structure, then the SDL_image decode and conversion. Failures travel the
 * same path as successes, as a DownloadedImage carrying a kind and a text, so the callback has one
 * entry point. The worker never tests the owner handle; that happens in the posted closure.
 */
#include "engine/device/image_download.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/render/png_check.hpp"
#include "engine/render/render_system.hpp"

namespace engine {
namespace {

enum class ImageKind { Png, Jpeg };

struct Header {
    ImageKind kind;
    uint32_t width = 0, height = 0;
};

// Both formats store numbers high byte first: 0x12 0x34 gives 0x1234 on any host.
uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return Be16(p) << 16 | Be16(p + 2); }

// Kind and size from the file header, read before decoding so that a tiny file announcing a
// huge picture is refused without the decoder allocating for it.
std::optional<Header> ReadHeader(std::string_view bytes, std::string& why) {
    // Unsigned bytes matter here: with a signed char, 0xFF would read as -1 and the marker
    // comparisons would fail.
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n >= 8 && std::memcmp(p, kPng, 8) == 0) {
        // 24 bytes cover the signature (8), chunk length (4), "IHDR" (4), width (4) and height
        // (4).
        if (n < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) {
            why = "the PNG header is cut short";
            return std::nullopt;
        }
        return Header{ImageKind::Png, Be32(p + 16), Be32(p + 20)};
    }
    if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) {
        // Skips the two-byte start marker, so i stands on the next segment's 0xFF.
        std::size_t i = 2;
        while (i + 1 < n) {
            if (p[i] != 0xFF) break;
            unsigned char marker = p[i + 1];
            if (marker == 0xFF) {  // fill byte
                ++i;
                continue;
            }
            i += 2;
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
            if (marker == 0xD9 || marker == 0xDA || i + 2 > n) break;  // image data before a frame header
            uint32_t length = Be16(p + i);
            // C4, C8 and CC lie inside the frame marker range but do not start a frame, so they
            // carry no size.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // Seven bytes hold the length (2), precision (1), height (2) and width (2); height
                // comes before width.
                if (length < 7 || i + 7 > n) break;
                return Header{ImageKind::Jpeg, Be16(p + i + 5), Be16(p + i + 3)};
            }
            if (length < 2) break;
            // The length counts its own two bytes: with i at 4 and a length of 16, the next marker
            // is at 20.
            i += length;
        }
        why = "the JPEG has no readable frame header";
        return std::nullopt;
    }
    why = "the body is neither a PNG nor a JPEG";
    return std::nullopt;
}

// Several workers may decode at once, so call_once keeps the library set-up to a single run.
void InitImageOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

DownloadedImage DecodeImage(std::string_view bytes, int maxSide) {
    DownloadedImage image;
    // Moves the shared result out, so each use must return at once.
    auto fail = [&](std::string why) {
        image.failure = NetFailure::NotAnImage;
        image.message = std::move(why);
        return std::move(image);
    };
    std::string why;
    auto header = ReadHeader(bytes, why);
    if (!header) return fail(why);
    // Compared as unsigned, so an announced side of 0x80000000 is refused as too large instead of
    // turning negative.
    if (header->width == 0 || header->height == 0 || header->width > uint32_t(maxSide) ||
        header->height > uint32_t(maxSide))
        return fail("the picture is " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                    " pixels; sides of 1 to " + std::to_string(maxSide) + " are accepted");

    if (header->kind == ImageKind::Png)
        if (auto refused = render::CheckPngStructure(
                {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, uint32_t(maxSide)))
            return fail(*refused);

    InitImageOnce();
    // SDL reads the caller's bytes in place, so they must stay valid until the decode ends. The 1
    // passed to the loader makes it close rw, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return fail(std::string("could not read the body: ") + SDL_GetError());
    SurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, header->kind == ImageKind::Png ? "PNG" : "JPG"));
    if (!decoded) return fail(std::string("the picture does not decode: ") + IMG_GetError());
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return fail(std::string("the picture could not be converted: ") + SDL_GetError());
    // The copy below is sized from the decoded surface, not the header, so the limits are checked
    // again on it.
    if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > maxSide || rgba->h > maxSide)
        return fail("the decoded picture has an unexpected size");

    image.width = rgba->w;
    image.height = rgba->h;
    std::size_t row = std::size_t(image.width) * 4;
    image.rgba.resize(row * std::size_t(image.height));
    // A surface that needs locking has usable pixels only while locked, so this precedes reading
    // the pointer.
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    auto src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because pitch may exceed width * 4. A 100x50 picture gives rows of 400
    // bytes and 20000 in all, without padding.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + row * std::size_t(y), src + std::size_t(rgba->pitch) * std::size_t(y), row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return image;
}

// The size and success state stay set after the pixels have moved out, so call this once per
// image.
std::shared_ptr<render::Texture> MakeTexture(DownloadedImage& image) {
    if (!image.ok() || image.width <= 0 || image.height <= 0) return nullptr;
    return render::Texture::FromPixels(image.width, image.height, std::move(image.rgba), image.url);
}

namespace {
// Hands a finished download to the main thread; it reaches the callback only if the owner lives.
void Deliver(Handle<Object> owner, ImageCallback done, DownloadedImage image) {
    // Mutable, because the callback takes the image by non-const reference and may move its pixels
    // out.
    MainThreadQueue::Shared().Post([owner, done = std::move(done), image = std::move(image)]() mutable {
        if (!image.ok())
            Log::Warning("DownloadImage: " + image.url + ": " + std::string(NetFailureName(image.failure)) + " (" +
                         image.message + ")");
        // A nonzero id that no longer resolves means a destroyed owner; id 0 means none was named.
        // Tested here, after any wait in the queue.
        if (owner.Id() && !owner) return;  // the object that asked is gone
        done(image);
    });
}
}  // namespace

void DownloadImage(std::string url, Handle<Object> owner, ImageCallback done, ImageDownloadOptions options) {
    if (!done) {
        Log::Error("DownloadImage: no callback given for " + url + "; pass one to receive the picture");
        return;
    }
    // Shared with the job so that the callback is still at hand below if the job is refused; a
    // refused job never runs, so just one side moves from it.
    auto callback = std::make_shared<ImageCallback>(std::move(done));
    bool started = RunInBackground([url, owner, callback, options] {
        HttpLimits limits;
        limits.maxBytes = options.maxBytes;
        limits.timeoutSeconds = options.timeoutSeconds;
        HttpResult response = HttpGet(url, limits);
        DownloadedImage image;
        if (response.ok()) {
            image = DecodeImage(response.body, options.maxSide);
        } else {
            image.failure = response.failure;
            image.message = std::move(response.message);
        }
        // Set after decoding, since the assignment from DecodeImage replaces the whole image. A
        // 404 thus arrives with both its failure kind and its status.
        image.url = url;
        image.httpStatus = response.status;
        Deliver(owner, std::move(*callback), std::move(image));
    });
    // This failure is also queued, so the callback never runs inside DownloadImage itself.
    if (!started) {
        DownloadedImage image;
        image.url = std::move(url);
        image.failure = NetFailure::Network;
        image.message = "no download thread could be started";
        Deliver(owner, std::move(*callback), std::move(image));
    }
}

}  // namespace engine
