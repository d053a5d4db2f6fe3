// The orthographic camera that draws the world's sprites: `orthographicSize` world units from the
// centre of the view to its top edge, the width following the screen's aspect. The camera looks
// down +z from its position; a screen point "at a depth" lies that far in front of it.
#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine::render {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearBackground = true;
    int depth = 0;  // cameras draw in ascending depth

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera; null
    // when there is none.
    static Camera* main();
    // The enabled cameras in the order they draw: ascending depth, then hierarchy order.
    static std::vector<Camera*> AllInDrawOrder();

    // Screen size in pixels: the current render system's, else 1280x720.
    static Vec2 ScreenSize();
    float aspect() const;
    // The world rect the camera sees (at any depth: the view is orthographic).
    Rect viewRect() const;

    // Screen pixels (lower-left origin) with z = distance in front of the camera, and back.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

};

}  // namespace engine::render
