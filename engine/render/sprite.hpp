// Sprites: a named part of a texture with a pivot and a pixels-per-unit scale, loaded by resource
// path from PNG files (the source data and the PNGs the build makes from SVG). A sprite keeps its
// pixels, so alpha hit tests and tests work without any renderer.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math.hpp"
#include "engine/render/render_system.hpp"

namespace engine {
class Resources;
}

namespace engine::render {

class Sprite {
public:
    // `pixelRect` is the sprite's part of the texture in image pixels (x right, y down from the
    // top row); a rect of zero size means the whole texture. Throws std::invalid_argument for a
    // null texture, a rect outside it, or pixelsPerUnit <= 0.
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect pixelRect = {},
           float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});

    // The file name without folder or extension ("apple"): game code tells sprites apart by it.
    const std::string& name() const { return name_; }
    // The resource path it was loaded from ("Sprites/Demo/apple"); empty when made in code.
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Vec2 size() const { return {rect_.width, rect_.height}; }  // pixels
    Rect pixelRect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 pivot() const { return pivot_; }  // (0,0) lower-left, (1,1) upper-right
    Vec2 worldSize() const { return size() / pixelsPerUnit_; }
    Rect uv() const { return uv_; }  // texture coordinates of the sprite's part

    // Alpha (0..1) at a point of the sprite, in the sprite's own texture coordinates ((0,0)
    // lower-left, (1,1) upper-right); 0 outside. Nearest pixel.
    float AlphaAt(Vec2 uv) const;

private:
    std::string name_, path_;
    std::shared_ptr<Texture> texture_;
    Rect rect_, uv_;
    float pixelsPerUnit_;
    Vec2 pivot_;
};

// A sprite from an image file, named after the file; null with an error naming the file.
std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, const std::string& resourcePath = {},
                                       Decode decode = Decode::Now);

// Registers the Sprite and Texture loaders (".png") with the resources; their textures decode
// when first drawn and let their pixels go once a GPU holds them. Idempotent. The
// render system's constructor calls it for its engine; call it yourself when loading sprites
// without one.
void InstallRenderResources(Resources& resources);

}  // namespace engine::render
