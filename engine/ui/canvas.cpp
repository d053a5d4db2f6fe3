/*
 * Turns trees of UI objects into placed rectangles and draw calls. CanvasWalker goes through a
 * root canvas's tree in one of two modes: a layout walk that also runs size fitters and layout
 * groups, and a collecting walk that records graphics with their screen mapping, alpha and clip.
 * UpdateLayout places the root and runs the first, CollectGraphics runs the second, and Draw does
 * both in that order. An enabled canvas hooks itself into the engine's frame services and, when it
 * is a root, into the render system; its frame service keeps those hooks current.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

namespace {
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a zero size instead of a negative one: x ranges 0 to 10
    // and 20 to 30 give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A 2D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Scale applies first, then the turn about z, then the move; rotation about x and y is
    // ignored. With scale (2, 1) and 90 degrees, the point (1, 0) lands at (0, 2) plus the
    // position.
    static Affine Local(const Transform& t) {
        Vec3 p = t.localPosition(), s = t.localScale();
        float r = t.localEulerAngles().z;
        if (r == 0) return {s.x, 0, 0, s.y, p.x, p.y};
        r *= 3.14159265358979323846f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
    }
    // Fitted from three images: of the origin, of (1, 0) and of (0, 1).
    static Affine Through(Vec2 o, Vec2 x, Vec2 y) { return {x.x - o.x, y.x - o.x, x.y - o.y, y.y - o.y, o.x, o.y}; }
    // The right operand applies first, so a parent's map goes on the left and the child's local
    // map on the right.
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// What kinds of canvas-relevant component a concrete type is, worked out once per type.
enum Kind : uint8_t { kGroup = 1, kFitter = 2, kLayout = 4, kGraphic = 8, kMask = 16 };
uint8_t KindsOf(const Component& c) {
    // 0xFF marks a result not worked out yet. The five flags add up to 31 at most, so a real
    // result cannot be mistaken for it, and 0 is a valid cached answer.
    if (c.typeFacts != 0xFF) return c.typeFacts;
    uint8_t k = 0;
    if (dynamic_cast<const CanvasGroup*>(&c)) k |= kGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) k |= kFitter;
    if (dynamic_cast<const LayoutGroup*>(&c)) k |= kLayout;
    if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<const RectMask2D*>(&c)) k |= kMask;
    c.typeFacts = k;
    return k;
}


}  // namespace

// The canvas tree walk: groups, layout (when asked), rect resolution and the screen mapping of
// every object, depth first in hierarchy order, collecting the graphics back to front.
struct CanvasWalker {
    // Passed down by value: each object edits its own copy, so a group or mask reaches its
    // descendants but not its siblings.
    struct WalkState {
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip;
        Affine toScreen;  // the parent's local units -> screen pixels
        RectTransform::ParentRect parent;
    };
    bool layout;
    std::vector<Canvas::Entry>* out;

    void Walk(GameObject& o, WalkState s) {
        // Stops the whole subtree, so rects below an inactive object are not resolved until it is
        // active again.
        if (!o.Alive() || !o.activeSelf()) return;
        uint8_t kinds = 0;
        for (auto& c : o.components())
            if (c->Alive()) kinds |= KindsOf(*c);
        if (kinds & kGroup)
            for (auto& c : o.components()) {
                if (!c->Alive() || !(KindsOf(*c) & kGroup) || !c->enabled()) continue;
                auto* g = static_cast<CanvasGroup*>(c.get());
                // Replaces what was inherited, including groups found earlier on this same object.
                // A group of alpha 0.5 under another of 0.5 gives 0.25, but 0.5 when it ignores
                // its parents.
                if (g->ignoreParentGroups) {
                    s.alpha = g->alpha;
                    s.blocks = g->blocksRaycasts;
                    s.interactable = g->interactable;
                } else {
                    s.alpha *= g->alpha;
                    s.blocks = s.blocks && g->blocksRaycasts;
                    s.interactable = s.interactable && g->interactable;
                }
            }
        RectTransform* rt = RectOf(o);
        if (layout && (kinds & (kFitter | kLayout))) {
            // The hooks below can destroy this object, so a handle is kept to find out before o is
            // touched again.
            Handle<GameObject> self(&o);
            for (auto* f : o.GetComponents<ContentSizeFitter>())
                if (f->isActiveAndEnabled()) World::Guard(f, "layout", [f] { f->Apply(); });
            for (auto* g : o.GetComponents<LayoutGroup>())
                if (g->isActiveAndEnabled()) World::Guard(g, "layout", [g] { g->ApplyLayout(); });
            if (!self) return;
        }
        // Has to follow the layout hooks, so that their changes to this rect count in the same
        // walk, and precede Affine::Local, which reads the position that resolving may set.
        if (rt) rt->ResolveIn(s.parent);
        Affine toScreen = s.toScreen * Affine::Local(o.transform());
        RectTransform::ParentRect mine;
        if (rt) mine = {true, rt->SizeIn(s.parent), rt->pivot()};
        // The pivot is the local origin: a 100 by 40 rect with a centred pivot spans from (-50,
        // -20) to (50, 20).
        Rect r{-mine.pivot.x * mine.size.x, -mine.pivot.y * mine.size.y, mine.size.x, mine.size.y};
        // Entries are added before the children are visited, which puts a parent's graphics behind
        // those of its descendants.
        if (out && (kinds & kGraphic) && rt)
            for (auto& c : o.components()) {
                if (!c->Alive() || !(KindsOf(*c) & kGraphic) || !c->isActiveAndEnabled()) continue;
                Canvas::Entry e;
                e.graphic = Handle<Graphic>(static_cast<Graphic*>(c.get()));
                e.alpha = s.alpha;
                e.blocksRaycasts = s.blocks;
                e.interactable = s.interactable;
                e.clipped = s.clipped;
                e.clip = s.clip;
                e.rect = r;
                e.origin = {toScreen.tx, toScreen.ty};
                e.axisX = {toScreen.a, toScreen.c};
                e.axisY = {toScreen.b, toScreen.d};
                out->push_back(e);
            }
        // Comes after the entries are recorded, so a mask clips its descendants and leaves
        // graphics on its own object alone.
        if (rt && (kinds & kMask)) {
            bool on = false;
            for (auto* m : o.GetComponents<RectMask2D>()) on = on || m->enabled();
            if (on) {
                Vec2 p[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.width, r.y}),
                             toScreen.Apply({r.x, r.y + r.height}), toScreen.Apply({r.x + r.width, r.y + r.height})};
                // The clip is the axis-aligned box around the four mapped corners, so a rotated
                // mask lets through more than its exact shape.
                Rect area = BoundsOf(p);
                s.clip = s.clipped ? Intersect(s.clip, area) : area;
                s.clipped = true;
            }
        }
        // From here on the state describes this object as the parent of its children.
        s.toScreen = toScreen;
        s.parent = mine;
        auto& kids = o.children();
        if (!layout) {
            // Nothing runs during a collecting walk that could change the hierarchy.
            for (auto& ch : kids) Walk(*ch, s);
            return;
        }
        // Layout hooks may add or remove children; walk a snapshot by handle.
        std::vector<Handle<GameObject>> snapshot;
        snapshot.reserve(kids.size());
        for (auto& ch : kids) snapshot.emplace_back(ch.get());
        for (auto& k : snapshot)
            if (GameObject* ch = k.Get()) Walk(*ch, s);
    }

    // Starts at a root canvas: its parent's mapping to the screen through the canvas.
    void Run(const Canvas& canvas) {
        GameObject& root = canvas.gameObject();
        WalkState s;
        Affine world;
        if (Transform* p = root.transform().parent())
            world = Affine::Through(p->TransformPoint({0, 0, 0}).xy(), p->TransformPoint({1, 0, 0}).xy(),
                                    p->TransformPoint({0, 1, 0}).xy());
        // Three points fix an affine map, so the camera is asked here once per walk and not for
        // each object.
        Affine toScreen = Affine::Through(canvas.WorldToScreen({0, 0, 0}), canvas.WorldToScreen({1, 0, 0}),
                                          canvas.WorldToScreen({0, 1, 0}));
        s.toScreen = toScreen * world;
        if (RectTransform* rt = RectOf(root)) s.parent = rt->ParentInfo();
        Walk(root, s);
    }
};

bool Canvas::Entry::ScreenToLocal(Vec2 screen, Vec2& local) const {
    // Inverts the 2 by 2 matrix of the axes. With origin (100, 50) and both axes 2 pixels long,
    // screen (110, 60) gives det 4 and local (5, 5). On failure local is left unchanged.
    float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 v = screen - origin;
    local = {(axisY.y * v.x - axisY.x * v.y) / det, (-axisX.y * v.x + axisX.x * v.y) / det};
    return true;
}

namespace {
// Kept in the order of enabling. Handles can expire while listed; RootCanvases clears those out.
std::vector<Handle<Canvas>>& EnabledCanvases() {
    static std::vector<Handle<Canvas>> list;
    return list;
}
}  // namespace

// ---- Canvas -----------------------------------------------------------------------------------

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    // Keeps overwriting the result on the way up, so the topmost canvas wins; a root canvas
    // returns itself.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

float Canvas::scaleFactor() const {
    auto* s = GetComponent<CanvasScaler>();
    float f = s ? s->ScaleFor(render::Camera::ScreenSize()) : 1.0f;
    // PlaceRoot divides by this value, so zero, negative, infinite and NaN factors fall back to 1.
    return f > 0 && std::isfinite(f) ? f : 1.0f;
}

// A null result is what makes ScreenToWorld, WorldToScreen and PlaceRoot treat world units as
// screen pixels.
render::Camera* Canvas::activeCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    render::Camera* cam = worldCamera.Get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

int Canvas::drawOrder() const {
    // Shifting the non-negative orders up by one leaves kWorldDrawOrder itself free: sortingOrder
    // 0 gives one above it and -1 gives one below.
    if (renderMode == RenderMode::ScreenSpaceCamera)
        return render::kWorldDrawOrder + (sortingOrder >= 0 ? sortingOrder + 1 : sortingOrder);
    return render::kOverlayOrder + sortingOrder;
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    if (auto* cam = activeCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, planeDistance});
    return {screen.x, screen.y, 0};
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (auto* cam = activeCamera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

void Canvas::PlaceRoot() {
    GameObject& o = gameObject();
    RectTransform* rt = RectOf(o);
    if (!rt) rt = o.AddComponent<RectTransform>();
    Vec2 screen = render::Camera::ScreenSize();
    float scale = scaleFactor();
    Vec3 pos{screen.x / 2, screen.y / 2, 0};
    float worldScale = scale;
    if (auto* cam = activeCamera()) {
        pos = cam->ScreenToWorldPoint({screen.x / 2, screen.y / 2, planeDistance});
        // Canvas units become pixels, then world units: a scale of 2 at 0.01 units per pixel gives
        // 0.02.
        worldScale = scale * cam->unitsPerPixel();
    }
    rt->anchorMin_ = rt->anchorMax_ = {0, 0};
    rt->pivot_ = {0.5f, 0.5f};
    // The size is in canvas units: a 1920 by 1080 screen at scale 2 gives a 960 by 540 canvas.
    rt->sizeDelta_ = screen / scale;
    // Position, scale and rotation are written just when they differ, so a canvas that stays put
    // does not touch its transform each frame.
    if (!NearlyEqual(rt->position(), pos, 1e-5f)) rt->SetPosition(pos);
    // Dividing by the parent's scale cancels it, so the canvas covers the screen under a scaled
    // parent too. A parent axis of zero skips the division and so avoids infinity.
    Vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    Vec3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y), 1};
    if (!NearlyEqual(rt->localScale(), local, 1e-7f)) rt->SetLocalScale(local);
    if (rt->eulerAngles().z != 0) rt->SetEulerAngles({0, 0, 0});
    // The root's place is driven: record it as resolved so Resolve leaves it where it is.
    rt->lastRef_ = rt->AnchorReference();
    // Read back after the moves above, because the local position depends on the parent. The
    // anchored position is then derived from it, so that anchor reference plus offset gives the
    // same place.
    rt->writtenLocal_ = rt->localPosition().xy();
    rt->anchoredPosition_ = rt->writtenLocal_ - rt->lastRef_;
    rt->resolved_ = true;
}

void Canvas::UpdateLayout() {
    // A nested canvas returns at once; its objects are laid out by the walk of its root.
    if (!Alive() || !isRootCanvas()) return;
    PlaceRoot();
    CanvasWalker{true, nullptr}.Run(*this);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    Engine* e = Engine::CurrentOrNull();
    auto& list = EnabledCanvases();
    // After this purge the handles left in the list are live, which is why c is used below without
    // a null check.
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h; });
    if (!e) return out;
    for (auto& h : list) {
        Canvas* c = h.Get();
        if (c->gameObject().world() == &e->world() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Handle<Canvas> h : RootCanvases())
        if (Canvas* c = h.Get()) c->UpdateLayout();
}

std::vector<Canvas::Entry> Canvas::CollectGraphics() const {
    std::vector<Entry> out;
    if (!Alive() || !isRootCanvas()) return out;
    CanvasWalker{false, &out}.Run(*this);
    return out;
}

void Canvas::Draw(render::DrawList& list) {
    // Layout comes first so that the entries carry this frame's rects and clips.
    UpdateLayout();
    std::vector<Entry> entries = CollectGraphics();
    bool clipOn = false;
    Rect clip;
    for (auto& e : entries) {
        Graphic* g = e.graphic.Get();
        // Checked again for each entry, since drawing an earlier graphic may have destroyed or
        // disabled this one.
        if (!g || !g->isActiveAndEnabled()) continue;
        // Consecutive entries with an equal clip share one push. At most one clip is on the list
        // at a time, which is enough because nested masks were already intersected during the
        // walk.
        if (e.clipped != clipOn || (e.clipped && !(e.clip == clip))) {
            if (clipOn) list.PopClip();
            if (e.clipped) list.PushClip(e.clip);
            clipOn = e.clipped;
            clip = e.clip;
        }
        // Skipped after the clip is updated, so clipOn and clip keep matching what was pushed to
        // the list.
        if (e.alpha <= 0) continue;
        World::Guard(g, "OnDraw", [&] {
            GraphicDrawContext ctx(list, e.origin, e.axisX, e.axisY, e.alpha);
            g->OnDraw(ctx);
        });
    }
    if (clipOn) list.PopClip();
}

void Canvas::Attach() {
    Engine* e = Engine::CurrentOrNull();
    // The service is added once per engine; later calls with the same engine go straight to the
    // render system part.
    if (e && e != engine_) {
        engine_ = e;
        Handle<Canvas> self(this);
        serviceId_ = e->AddFrameService([self] {
            Canvas* c = self.Get();
            if (!c || !c->isActiveAndEnabled()) return;
            c->UpdateLayout();
            // Repeating Attach each frame is how a new render system or a changed sortingOrder is
            // noticed without a setter.
            c->Attach();
        });
    }
    render::RenderSystem* rs = render::RenderSystem::CurrentOrNull();
    if (!isRootCanvas()) rs = nullptr;
    if (rs != renderSystem_) {
        if (renderSystem_ && drawSourceId_) renderSystem_ = nullptr;  // the old system is gone or replaced
        renderSystem_ = rs;
        drawSourceId_ = 0;
        if (rs) {
            Handle<Canvas> self(this);
            registeredOrder_ = drawOrder();
            drawSourceId_ = rs->AddDrawSource(registeredOrder_, [self](render::DrawList& list) {
                Canvas* c = self.Get();
                if (c && c->isActiveAndEnabled() && c->isRootCanvas()) c->Draw(list);
            });
        }
    } else if (rs && drawSourceId_ && registeredOrder_ != drawOrder()) {
        // The same draw source is kept and just moved to its new order.
        registeredOrder_ = drawOrder();
        rs->SetDrawSourceOrder(drawSourceId_, registeredOrder_);
    }
}

void Canvas::Detach() {
    // The stored pointer is compared with the current engine before use, so an engine that has
    // been replaced is not called. The render system below gets the same treatment.
    if (engine_ && engine_ == Engine::CurrentOrNull() && serviceId_) engine_->RemoveFrameService(serviceId_);
    engine_ = nullptr;
    serviceId_ = 0;
    if (renderSystem_ && renderSystem_ == render::RenderSystem::CurrentOrNull() && drawSourceId_)
        renderSystem_->RemoveDrawSource(drawSourceId_);
    renderSystem_ = nullptr;
    drawSourceId_ = 0;
}

void Canvas::OnEnable() {
    if (!RectOf(gameObject())) gameObject().AddComponent<RectTransform>();
    Handle<Canvas> self(this);
    auto& list = EnabledCanvases();
    // Removing first keeps the canvas listed once and moves a re-enabled one to the end.
    std::erase(list, self);
    list.push_back(self);
    Attach();
    UpdateLayout();
}

void Canvas::OnDisable() {
    Detach();
    std::erase(EnabledCanvases(), Handle<Canvas>(this));
}

// ---- CanvasScaler -------------------------------------------------------------------------------

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending the logarithms treats doubling and halving evenly. An 800 by 600 reference on a
    // 1600 by 600 screen gives 1 and 0; a match of 0.5 yields 2^0.5, about 1.41.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(Lerp(lw, lh, m));
}

// ---- SafeArea -----------------------------------------------------------------------------------

namespace {
// Empty means that the whole screen counts as usable.
std::optional<Rect> g_safeArea;
}

Rect SafeArea::ScreenSafeArea() {
    Vec2 s = render::Camera::ScreenSize();
    if (!g_safeArea) return {0, 0, s.x, s.y};
    // Cutting the area to the screen keeps the anchors set in Apply between 0 and 1.
    return Intersect(*g_safeArea, {0, 0, s.x, s.y});
}

void SafeArea::SetScreenSafeArea(std::optional<Rect> area) { g_safeArea = area; }

void SafeArea::Apply() {
    auto* rt = RectOf(gameObject());
    if (!rt) return;
    Vec2 screen = render::Camera::ScreenSize();
    Rect area = ScreenSafeArea();
    // Runs every LateUpdate, so unchanged input ends here. The initial -1 sizes match no real
    // area, which lets the first call through.
    if (area == applied_ && screen == appliedScreen_) return;
    // Returns before the values are remembered, so Apply tries again once the screen has a size.
    if (screen.x <= 0 || screen.y <= 0) return;
    applied_ = area;
    appliedScreen_ = screen;
    // Anchors are fractions of the screen: on 1000 by 2000 pixels, an area from y 100 with height
    // 1800 gives 0.05 to 0.95 vertically.
    rt->SetAnchors({area.x / screen.x, area.y / screen.y},
                   {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    // With size delta and offset at zero, the anchors alone decide the rect.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
