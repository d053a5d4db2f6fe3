// Download of an image from the web (the cross-promotion picture) on a worker thread. The
// result, decoded pixels or a kind of failure, comes back on the main thread and reaches the
// callback only while its owner object lives. Making the texture from the pixels is the
// caller's step (MakeTexture below), on the main thread where the texture will be used.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/net.hpp"
#include "engine/handle.hpp"

namespace engine {

namespace render {
class Texture;
}

struct ImageDownloadOptions {
    std::size_t maxBytes = 4 * 1024 * 1024;
    double timeoutSeconds = 20;
    int maxSide = 4096;  // a larger width or height is refused before decoding (NotAnImage)
};

struct DownloadedImage {
    std::string url;
    NetFailure failure = NetFailure::None;
    long httpStatus = 0;
    std::string message;          // what went wrong, for the log
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;    // width * height * 4 bytes, top row first, straight alpha
    bool ok() const { return failure == NetFailure::None; }
};

// Decodes a PNG or JPEG held in memory. Anything else, a damaged file, or a side over maxSide
// gives NotAnImage. Any thread; needs no display.
DownloadedImage DecodeImage(std::string_view bytes, int maxSide = 4096);

// The texture of a successful download, named after its address; the pixels move into it and
// `image.rgba` is left empty. Null for a failure.
std::shared_ptr<render::Texture> MakeTexture(DownloadedImage& image);

using ImageCallback = std::function<void(DownloadedImage&)>;

// Starts the download and returns at once. `done` runs on the main thread (from the frame's
// drain of MainThreadQueue::Shared()) with the success or the failure, only if `owner` still
// lives then; a destroyed owner drops the result silently. An owner handle that never named an
// object means "no owner": the result is always delivered. Failures are also logged as warnings.
void DownloadImage(std::string url, Handle<Object> owner, ImageCallback done,
                   ImageDownloadOptions options = {});

}  // namespace engine
