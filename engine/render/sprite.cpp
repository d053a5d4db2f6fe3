/*
 * Builds sprites from a checked pixel rectangle of a texture, answers alpha queries by mapping
 * sprite coordinates back to pixels, and hooks PNG loading into the resource system. The
 * constructor validates before it derives the UVs, so a finished sprite has a texture and a rect
 * inside it.
 */
#include "engine/render/sprite.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::render {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect pixelRect, float pixelsPerUnit, Vec2 pivot)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(pixelRect), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {
    // The messages use the member name_ because the name parameter has already been moved from.
    if (!texture_) throw std::invalid_argument("sprite \"" + name_ + "\": no texture");
    // Written as a negated comparison so that NaN fails too; worldSize() divides by this value.
    if (!(pixelsPerUnit_ > 0) || !std::isfinite(pixelsPerUnit_))
        throw std::invalid_argument("sprite \"" + name_ + "\": pixels per unit must be positive");
    if (rect_.width <= 0 || rect_.height <= 0) rect_ = {0, 0, float(texture_->width()), float(texture_->height())};
    if (rect_.x < 0 || rect_.y < 0 || rect_.x + rect_.width > texture_->width() ||
        rect_.y + rect_.height > texture_->height())
        throw std::invalid_argument("sprite \"" + name_ + "\": its rect lies outside the " +
                                    std::to_string(texture_->width()) + "x" + std::to_string(texture_->height()) +
                                    " texture");
    uv_ = texture_->UvOfPixels(int(rect_.x), int(rect_.y), int(rect_.width), int(rect_.height));
}

float Sprite::AlphaAt(Vec2 uv) const {
    if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return 0;  // NaN lands here too
    // The clamp keeps the far edge inside: with a 64 pixel wide rect, uv.x = 1 gives 64, clamped
    // to 63.
    int px = int(rect_.x + std::min(uv.x * rect_.width, rect_.width - 1));
    // Image rows run downwards while uv.y runs upwards, hence 1 - uv.y: uv.y = 1 reads the rect's
    // top row.
    int py = int(rect_.y + std::min((1 - uv.y) * rect_.height, rect_.height - 1));
    return texture_->PixelAt(px, py).a;
}

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, const std::string& resourcePath, Decode decode) {
    auto tex = LoadTextureFile(file, decode);
    if (!tex) return nullptr;
    // Takes the constructor's defaults, so a 200x100 image measures 2x1 world units around a
    // centred pivot.
    auto sprite = std::make_shared<Sprite>(file.stem().string(), std::move(tex));
    sprite->SetPath(resourcePath);
    return sprite;
}

void InstallRenderResources(Resources& resources) {
    resources.RegisterLoader<Sprite>({".png"}, [](const std::filesystem::path& file, const std::string& path) {
        return LoadSpriteFile(file, path, Decode::WhenDrawn);
    });
    resources.RegisterLoader<Texture>({".png"}, [](const std::filesystem::path& file, const std::string&) {
        return LoadTextureFile(file, Decode::WhenDrawn);
    });
}

}  // namespace engine::render
