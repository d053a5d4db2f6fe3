/*
 * Sizes bars within bounds and lets a drag stretch them. A drag's start launches a per-frame
 * routine, drag events only store the finger's latest position, and the routine turns that
 * position into a size. The size is found by measuring how far the bar's end moves on screen for
 * one unit of growth, then solving for the finger. The end of the drag stops the routine, applies
 * the last position and hands the bar to the game.
 */
#include "minigames/space_shape/measurement/bar/stretchable_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/element_name.hpp"

namespace minigames {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Axis;

// ---- SizeParams --------------------------------------------------------------------------------

engine::ui::RectTransform* SizeParams::rect() const { return engine::ui::RectOf(gameObject()); }

float SizeParams::Width() const {
    auto* r = rect();
    return r ? r->size().x : 0;
}

float SizeParams::Height() const {
    auto* r = rect();
    return r ? r->size().y : 0;
}

// The offset depends on the width, so both are set together: width 200 with a factor of 0.5 gives
// an offset of 100. The vertical offset becomes 0, whatever it was before.
void SizeParams::SetWidth(float width) {
    auto* r = rect();
    if (!r) return;
    r->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
    r->SetAnchoredPosition({width * xWidthMult, 0});
}

void SizeParams::SetHeight(float height) {
    auto* r = rect();
    if (!r) return;
    r->SetSizeWithCurrentAnchors(Axis::Vertical, height);
    r->SetAnchoredPosition({0, height * yHeightMult});
}

// Bounds that contradict each other still give a usable size: a negative minimum counts as 0, and
// a maximum below the minimum is raised to it. With minimum 5 and maximum 3, every finite size
// becomes 5.
float SizeParams::Clamped(bool horizontal, float size) const {
    const float lo = std::max(0.f, Min(horizontal));
    const float hi = std::max(lo, Max(horizontal));
    return std::min(std::max(size, lo), hi);
}

// A size of 100 at scale 2, seen from a reference at scale 4, gives 50. Absolute values keep the
// length positive for mirrored objects, and a reference scale of 0 is replaced by 1 to avoid
// dividing by zero.
float SizeParams::ShownLength(bool horizontal, const engine::Transform& reference) const {
    const Vec3 own = transform().lossyScale(), ref = reference.lossyScale();
    const float mine = horizontal ? own.x : own.y, theirs = horizontal ? ref.x : ref.y;
    return Size(horizontal) * std::fabs(mine) / (theirs == 0 ? 1 : std::fabs(theirs));
}

// ---- DraggableScaleRectTransform ---------------------------------------------------------------

namespace {
// A world point on screen, through the element's canvas (and its camera), or the main camera.
Vec2 ToScreen(const GameObject& element, Vec3 world) {
    auto* rect = engine::ui::RectOf(element);
    if (engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr) {
        if (auto* cam = canvas->activeCamera()) return cam->WorldToScreenPoint(world).xy();
        return canvas->WorldToScreen(world);
    }
    if (auto* cam = engine::render::Camera::main()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}
}  // namespace

void DraggableScaleRectTransform::Start() { FindParts(); }

// Fills only the handles that are empty, so it can be called again at each drag and each step; a
// "pivot" child added after Start is still found.
void DraggableScaleRectTransform::FindParts() {
    if (!rectTransform) rectTransform = engine::Handle<engine::Transform>(&transform());
    if (!pivot)
        if (GameObject* end = lesson::DirectChild(gameObject(), "pivot")) pivot = end->handle();
}

// Resizes the bar twice to measure it and then puts the old size back, although the method is
// const. For example, at size 100 the end is at screen x 300 and at size 101 at 302, so one unit
// is 2 pixels; a finger at 340 gives 100 + 40 / 2 = 120.
bool DraggableScaleRectTransform::SizeReaching(bool horizontal, Vec2 screen, float& size) const {
    auto* params = GetComponent<SizeParams>();
    GameObject* end = pivot.Get();
    if (!params || !end) return false;
    // Where the end is now, and where it goes for one unit more: the end moves linearly with the
    // size, so the size that brings it under the finger follows at once.
    const float now = params->Size(horizontal);
    auto endAt = [&](float s) {
        params->SetSize(horizontal, s);
        // The end's position is read straight after the size changes, so its rectangle is brought
        // up to date first.
        if (auto* r = engine::ui::RectOf(*end)) r->Resolve();
        const Vec2 p = ToScreen(*end, end->transform().position());
        return horizontal ? p.x : p.y;
    };
    const float here = endAt(now), further = endAt(now + 1);
    // Undoes the trial sizes before any return, so a failed measurement leaves the bar's size as
    // it was.
    params->SetSize(horizontal, now);
    const float perUnit = further - here;
    // An end that hardly moves on screen, as with a scale of 0, would make the division below blow
    // up.
    if (std::fabs(perUnit) < 1e-6f) return false;
    size = now + ((horizontal ? screen.x : screen.y) - here) / perUnit;
    return std::isfinite(size);
}

void DraggableScaleRectTransform::FollowPointer(Vec2 screen) {
    FindParts();
    auto* params = GetComponent<SizeParams>();
    if (!params) {
        engine::Log::Error("DraggableScaleRectTransform on '" + gameObject().path() +
                           "': no SizeParams with the bar's bounds; the bar cannot be stretched");
        return;
    }
    // Each enabled axis is solved on its own, and the second is measured after the first has been
    // changed.
    for (bool horizontal : {true, false}) {
        if (horizontal ? !scaleWidth : !scaleHeight) continue;
        float wanted = 0;
        if (!SizeReaching(horizontal, screen, wanted)) continue;
        const float now = params->Size(horizontal);
        // The dead zone compares the unclamped size with the present one. At size 50, a wanted
        // 50.05 changes nothing, while 50.5 goes on to be clamped.
        if (std::fabs(wanted - now) <= kDeadZone) continue;
        params->SetSize(horizontal, params->Clamped(horizontal, wanted));
    }
}

void DraggableScaleRectTransform::OnBeginDrag(engine::ui::PointerEventData& e) {
    lesson::Game* g = game.Get();
    // Also refuses a second begin during a drag, which would otherwise start a second routine on
    // the same bar.
    if (!g || !g->canPlay || dragging) return;  // the round has ended: the bar stays as it is
    FindParts();
    if (!pivot)
        engine::Log::Error("DraggableScaleRectTransform on '" + gameObject().path() +
                           "': no child \"pivot\" at the end that follows the finger");
    dragging = true;
    screenPoint = {ToScreen(gameObject(), transform().position()).x, ToScreen(gameObject(), transform().position()).y,
                   transform().position().z};
    // The flag and the position must both be set before the routine starts, because its loop tests
    // the one and reads the other.
    pointer_ = e.position;
    StartRoutine(ScaleRectTransformWithMouse());
}

void DraggableScaleRectTransform::OnDrag(engine::ui::PointerEventData& e) {
    if (dragging) pointer_ = e.position;
}

void DraggableScaleRectTransform::OnEndDrag(engine::ui::PointerEventData& e) {
    // A drag refused at its beginning never set the flag, so its end neither moves the bar nor
    // reaches the game.
    if (!dragging) return;
    dragging = false;
    // The end settles where the finger was lifted, then the game judges the bar.
    FollowPointer(e.position);
    if (lesson::Game* g = game.Get())
        g->CheckObjectEffect(&gameObject());
    else
        engine::Log::Error("DraggableScaleRectTransform on '" + gameObject().path() + "': no game to judge the bar");
}

engine::Routine DraggableScaleRectTransform::ScaleRectTransformWithMouse() {
    while (dragging) {
        FollowPointer(pointer_);
        co_await engine::NextFrame();
    }
}

void DraggableScaleRectTransform::ActivateRaycaster(bool active) {
    auto set = [active](GameObject& o) {
        if (auto* image = o.GetComponent<engine::ui::Image>()) {
            image->raycastTarget = active;
            return;
        }
        // Reached only when the object has no image. The first plain label is switched and the
        // search stops there; rich text labels are passed over.
        for (auto* label : o.GetComponents<engine::ui::Text>())
            if (!dynamic_cast<engine::ui::RichTextLabel*>(label)) {
                label->raycastTarget = active;
                break;
            }
    };
    set(gameObject());
    for (auto& child : gameObject().children()) set(*child);
}

// The names given here are the keys by which the fields are known to the registry. `pivot` and
// `rectTransform` are not registered; FindParts fills them at run time.
void RegisterStretchableBarTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<SizeParams>("SizeParams", [](engine::TypeBuilder<SizeParams>& b) {
        b.Field("minWidth", &SizeParams::minWidth)
            .Field("maxWidth", &SizeParams::maxWidth)
            .Field("minHeight", &SizeParams::minHeight)
            .Field("maxHeight", &SizeParams::maxHeight)
            .Field("xWidthMult", &SizeParams::xWidthMult)
            .Field("yHeightMult", &SizeParams::yHeightMult);
    });
    reg.Register<DraggableScaleRectTransform>(
        "DraggableScaleRectTransform", [](engine::TypeBuilder<DraggableScaleRectTransform>& b) {
            b.Field("game", &DraggableScaleRectTransform::game)
                .Field("scaleWidth", &DraggableScaleRectTransform::scaleWidth)
                .Field("scaleHeight", &DraggableScaleRectTransform::scaleHeight);
        });
}

}  // namespace minigames
