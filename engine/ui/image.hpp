// Images and custom meshes: the graphics a canvas draws from sprites and from code.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

// A sprite (or, without one, a plain colour) stretched over the element's rectangle. Filled
// images show part of the sprite: a horizontal or vertical bar, or a radial sweep, cut at
// `fillAmount` (0..1) the way progress bars and timers need. With an alpha hit-test threshold
// above 0, a touch counts only where the sprite's alpha is at least the threshold, so the
// transparent corners of a round button let touches through.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts).
    using FillOrigin = int;

    std::shared_ptr<render::Sprite> sprite;
    Type type = Type::Simple;
    // Fits the sprite inside the rectangle keeping its proportions (centred).
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    FillOrigin fillOrigin = 0;
    float alphaHitTestMinimumThreshold = 0;

    // Sizes the element to the sprite's size in canvas units (pixels at 100 pixels per unit).
    void SetNativeSize();
    // The part of the rectangle the sprite covers (the whole rect unless preserveAspect).
    Rect DrawnRect() const;

    void OnDraw(GraphicDrawContext& ctx) override;
    bool IsRaycastLocationValid(Vec2 local) const override;
    LayoutSizes GetLayoutSizes(Axis axis) const override;
};

// A graphic made of triangles given in local units (the rect's space, around the pivot); vertex
// colours are multiplied by the graphic's colour. Set the mesh with SetMesh, or derive and fill
// it in OnPopulateMesh each frame (a chart that follows its data). An index out of range is an
// error: SetMesh throws, a populated mesh is skipped and logged once.
class MeshGraphic : public Graphic {
public:
    std::shared_ptr<render::Texture> texture;
    // When true only points inside a triangle hit; otherwise the whole rectangle does.
    bool hitTestTriangles = false;

    void SetMesh(std::vector<render::Vertex> vertices, std::vector<int> indices);
    void ClearMesh() { SetMesh({}, {}); }
    const std::vector<render::Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    void OnDraw(GraphicDrawContext& ctx) override;
    bool IsRaycastLocationValid(Vec2 local) const override;

protected:
    // Fills the mesh to draw. The default hands out the mesh given to SetMesh.
    virtual void OnPopulateMesh(std::vector<render::Vertex>& vertices, std::vector<int>& indices) const;

private:
    std::vector<render::Vertex> vertices_;
    std::vector<int> indices_;
    mutable bool reported_ = false;
};

}  // namespace engine::ui
