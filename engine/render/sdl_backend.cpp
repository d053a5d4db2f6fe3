// SDL backend: window, software offscreen renderer, events, image files. The only file of
// engine/render that includes SDL.
#include "engine/render/backend.hpp"
#include "engine/render/render_system.hpp"

#include "engine/log.hpp"

namespace engine::render {

std::unique_ptr<RenderSystem> OpenWindowRenderer(Engine& engine, const WindowOptions& options) {
    Log::Error("window renderer: not available yet");
    return nullptr;
}

std::unique_ptr<RenderSystem> MakeOffscreenRenderer(Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_unique<RenderSystem>(engine, width, height);
}

std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file) {
    Log::Error("image \"" + file.string() + "\": image decoding not available yet");
    return nullptr;
}

bool WritePng(const std::filesystem::path& png, int width, int height, std::span<const uint8_t> rgba) {
    Log::Error("PNG \"" + png.string() + "\": writing not available yet");
    return false;
}

}  // namespace engine::render
