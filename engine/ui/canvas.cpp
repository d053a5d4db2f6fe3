#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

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
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

void Walk(GameObject& o, WalkState s, bool layout, std::vector<Canvas::Entry>* out) {
    if (!o.Alive() || !o.activeSelf()) return;
    for (auto* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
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
    if (layout) {
        for (auto* f : o.GetComponents<ContentSizeFitter>())
            if (f->isActiveAndEnabled()) World::Guard(f, "layout", [f] { f->Apply(); });
        for (auto* g : o.GetComponents<LayoutGroup>())
            if (g->isActiveAndEnabled()) World::Guard(g, "layout", [g] { g->ApplyLayout(); });
    }
    if (rt) rt->Resolve();
    if (out)
        for (auto* g : o.GetComponents<Graphic>())
            if (g->isActiveAndEnabled())
                out->push_back({Handle<Graphic>(g), s.alpha, s.blocks, s.interactable, s.clipped, s.clip});
    if (rt && !o.GetComponents<RectMask2D>().empty()) {
        bool on = false;
        for (auto* m : o.GetComponents<RectMask2D>()) on = on || m->enabled();
        if (on) {
            Rect r = rt->ScreenRect();
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
    }
    // Children may be added by layout hooks; walk a snapshot by handle.
    std::vector<Handle<GameObject>> kids;
    kids.reserve(o.children().size());
    for (auto& ch : o.children()) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* ch = k.Get()) Walk(*ch, s, layout, out);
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
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

float Canvas::scaleFactor() const {
    auto* s = GetComponent<CanvasScaler>();
    float f = s ? s->ScaleFor(render::Camera::ScreenSize()) : 1.0f;
    return f > 0 && std::isfinite(f) ? f : 1.0f;
}

render::Camera* Canvas::activeCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    render::Camera* cam = worldCamera.Get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

int Canvas::drawOrder() const {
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
        worldScale = scale * cam->unitsPerPixel();
    }
    rt->anchorMin_ = rt->anchorMax_ = {0, 0};
    rt->pivot_ = {0.5f, 0.5f};
    rt->sizeDelta_ = screen / scale;
    if (!NearlyEqual(rt->position(), pos, 1e-5f)) rt->SetPosition(pos);
    Vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    Vec3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y), 1};
    if (!NearlyEqual(rt->localScale(), local, 1e-7f)) rt->SetLocalScale(local);
    if (rt->eulerAngles().z != 0) rt->SetEulerAngles({0, 0, 0});
    // The root's place is driven: record it as resolved so Resolve leaves it where it is.
    rt->lastRef_ = rt->AnchorReference();
    rt->writtenLocal_ = rt->localPosition().xy();
    rt->anchoredPosition_ = rt->writtenLocal_ - rt->lastRef_;
    rt->resolved_ = true;
}

void Canvas::UpdateLayout() {
    if (!Alive() || !isRootCanvas()) return;
    PlaceRoot();
    Walk(gameObject(), {}, true, nullptr);
}

void Canvas::ForceUpdateCanvases() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    for (auto* c : e->world().FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateLayout();
}

std::vector<Canvas::Entry> Canvas::CollectGraphics() const {
    std::vector<Entry> out;
    if (!Alive() || !isRootCanvas()) return out;
    Walk(gameObject(), {}, false, &out);
    return out;
}

void Canvas::Draw(render::DrawList& list) {
    UpdateLayout();
    std::vector<Entry> entries;
    Walk(gameObject(), {}, false, &entries);
    bool clipOn = false;
    Rect clip;
    for (auto& e : entries) {
        Graphic* g = e.graphic.Get();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (e.clipped != clipOn || (e.clipped && !(e.clip == clip))) {
            if (clipOn) list.PopClip();
            if (e.clipped) list.PushClip(e.clip);
            clipOn = e.clipped;
            clip = e.clip;
        }
        if (e.alpha <= 0) continue;
        RectTransform* rt = RectOf(g->gameObject());
        if (!rt) continue;
        World::Guard(g, "OnDraw", [&] {
            GraphicDrawContext ctx(list, *this, *rt, e.alpha);
            g->OnDraw(ctx);
        });
    }
    if (clipOn) list.PopClip();
}

void Canvas::Attach() {
    Engine* e = Engine::CurrentOrNull();
    if (e && e != engine_) {
        engine_ = e;
        Handle<Canvas> self(this);
        serviceId_ = e->AddFrameService([self] {
            Canvas* c = self.Get();
            if (!c || !c->isActiveAndEnabled()) return;
            c->UpdateLayout();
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
        registeredOrder_ = drawOrder();
        rs->SetDrawSourceOrder(drawSourceId_, registeredOrder_);
    }
}

void Canvas::Detach() {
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
    Attach();
    UpdateLayout();
}

void Canvas::OnDisable() { Detach(); }

// ---- CanvasScaler -------------------------------------------------------------------------------

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(Lerp(lw, lh, m));
}

// ---- SafeArea -----------------------------------------------------------------------------------

namespace {
std::optional<Rect> g_safeArea;
}

Rect SafeArea::ScreenSafeArea() {
    Vec2 s = render::Camera::ScreenSize();
    if (!g_safeArea) return {0, 0, s.x, s.y};
    return Intersect(*g_safeArea, {0, 0, s.x, s.y});
}

void SafeArea::SetScreenSafeArea(std::optional<Rect> area) { g_safeArea = area; }

void SafeArea::Apply() {
    auto* rt = RectOf(gameObject());
    if (!rt) return;
    Vec2 screen = render::Camera::ScreenSize();
    Rect area = ScreenSafeArea();
    if (area == applied_ && screen == appliedScreen_) return;
    if (screen.x <= 0 || screen.y <= 0) return;
    applied_ = area;
    appliedScreen_ = screen;
    rt->SetAnchors({area.x / screen.x, area.y / screen.y},
                   {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
