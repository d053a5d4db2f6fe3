/*
 * Turns a click on a layout element into one accepted tap and runs the element's short animations.
 * Inicialization collects the handles and subscribes ObjectTap, which first checks whether the tap
 * counts, then updates number, sound and look, and reports to the game near the end. The tap
 * counts sit in static lists shared between elements, so they carry on from element to element
 * until ResetCount. The animations hold handles and stop quietly once their target is gone.
 */
#include "lesson/interaction/tapeable.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/color_object.hpp"
#include "lesson/interaction/element_name.hpp"

namespace lesson {

using engine::GameObject;
using engine::Handle;
using foundation::AudioController;

void Tapeable::Start() { Inicialization(); }

// Without a Button the handle stays empty and nothing is subscribed, so ObjectTap then runs only
// when called directly. A second call would collect the children again.
void Tapeable::Inicialization() {
    auto* b = GetComponent<engine::ui::Button>();
    button = Handle<engine::ui::Button>(b);
    GetRectTransforms();
    colorObject = Handle<ColorObject>(GetComponent<ColorObject>());
    if (b) b->onClick.AddListener([this] { ObjectTap(); }, this);
}

void Tapeable::GetRectTransforms() {
    for (auto& ch : gameObject().children())
        if (ch->Alive()) rectTransforms.emplace_back(&ch->transform());
}

// The lists are parallel: numberCount[i] belongs to nameCount[i], so they must grow and be cleared
// together. Taps on kinds A, A, B, A return 1, 2, 1, 3.
int Tapeable::CountElement(const std::string& baseName) {
    auto it = std::find(nameCount.begin(), nameCount.end(), baseName);
    if (it != nameCount.end()) return ++numberCount[size_t(it - nameCount.begin())];
    nameCount.push_back(baseName);
    numberCount.push_back(1);
    return 1;
}

void Tapeable::ResetCount() {
    nameCount.clear();
    numberCount.clear();
}

void Tapeable::ObjectTap() {
    if (tapped) return;
    Game* g = game.Get();
    if (!g) {
        engine::Log::Error("Tapeable on '" + gameObject().path() +
                           "' has no game to report to; set its game when adding it (Game::SetTypeScript does)");
        return;
    }
    // This refusal comes before `tapped` is set, so an element touched while the round is closed
    // can still be tapped once it opens.
    if (!g->canPlay) return;
    tapped = true;
    ColorObject* look = colorObject.Get();
    if (!look)
        engine::Log::Warning("Tapeable on '" + gameObject().path() +
                             "' has no ColorObject: the tap shows no number and no state");

    if (g->countOnTapElements) {
        int n = CountElement(BaseName(gameObject()));
        if (look) {
            look->SetNumberObjectEnabled(true);
            look->SetNumberText(std::to_string(n));
        }
        AudioController::PlayAudioClip(std::to_string(n) + ";");
        if (g->sparkleEffect && g->sparkleEffect->root)
            engine::GetWorld().Instantiate(*g->sparkleEffect->root, &transform());
        else
            engine::Log::Warning("Tapeable on '" + gameObject().path() + "': the game '" + g->gameObject().name() +
                                 "' counts taps but has no sparkleEffect template");
    }
    AudioController::PlayListAudioClip(AudioController::AudioTypes::TapGame);
    if (look) {
        look->SetState(state);
        look->canChangeState = false;
    }
    if (playTouchAnimationOnTap) PlayTouchAnim();

    // The hook may destroy this element; a handle taken beforehand tells afterwards whether
    // members may still be touched.
    Handle<Tapeable> self = handle<Tapeable>();
    if (callCheckObjectEffect) {
        Handle<GameObject> obj(&gameObject());
        engine::World::Guard(g, "ObjectEffect", [&] { g->ObjectEffect(obj.Get()); });
    }
    if (!self) return;  // the hook destroyed the element at once
    Game::ActivateRaycaster(gameObject(), false);
    // The ColorObject is fetched again because the hook has run since `look` was read, and that
    // raw pointer may be stale.
    if (useAura)
        if (ColorObject* c = GetComponent<ColorObject>()) c->SetAuraEnabled(true);
}

// ---- Animations ---------------------------------------------------------------------------

void Tapeable::PlayTouchAnim() { PlayTouchAnim(0.4f, 1.2f); }

void Tapeable::PlayTouchAnim(float animationTime, float goalScale) {
    StartRoutine(TouchAnim(Handle<engine::Transform>(&transform()), animationTime, goalScale));
}

void Tapeable::PlayAppearAnim() {
    for (auto& rt : rectTransforms)
        if (rt) StartRoutine(ObjectAppearAnim(rt, 0.2f, 0.75f));
}

// Each child's tween deactivates the whole element when it completes, through a handle in case the
// element has gone by then. If no child is a live rectangle, no tween starts and the element stays
// active.
void Tapeable::PlayDisappearAnim() {
    Handle<GameObject> self(&gameObject());
    for (auto& h : rectTransforms) {
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(h.Get());
        if (!rt) continue;
        engine::tween::SizeDelta(*rt, {0, 0}, 0.1).SetEase(engine::Ease::OutQuad).OnComplete([self] {
            if (GameObject* o = self.Get()) o->SetActive(false);
        });
    }
}

// The goal is relative to the scale at the start, so two swells of 1.2 in a row end at 1.44. From
// scale 1 with 0.4 s, the scale at 0.1 s is 1.05. The handle is tested again after each wait, and
// z is reread so that changes made to it elsewhere survive.
engine::Routine Tapeable::TouchAnim(Handle<engine::Transform> rect, float animationTime, float goalScale) {
    if (!rect) co_return;
    engine::Vec3 s = rect->localScale();
    engine::Vec2 start{s.x, s.y};
    engine::Vec2 end = start * goalScale;
    double t0 = engine::GetTime().time();
    while (true) {
        if (!rect) co_return;
        double f = animationTime > 0 ? (engine::GetTime().time() - t0) / animationTime : 1.0;
        engine::Vec3 now = rect->localScale();
        if (f >= 1) {
            rect->SetLocalScale({end.x, end.y, now.z});
            co_return;
        }
        engine::Vec2 v = start + (end - start) * float(f);
        rect->SetLocalScale({v.x, v.y, now.z});
        co_await engine::NextFrame();
    }
}

// The size found at the start is taken as the final one, so start this only while the rectangle
// has its full size. A width of 200 with originScale 0.75 begins at 150 and passes 175 at half
// time; a duration of zero or less sets the full size at once.
engine::Routine Tapeable::ObjectAppearAnim(Handle<engine::Transform> rect, float animationTime, float originScale) {
    auto* first = dynamic_cast<engine::ui::RectTransform*>(rect.Get());
    if (!first) co_return;  // only rectangles have a size
    engine::Vec2 end = first->size();
    engine::Vec2 start = end * originScale;
    double t0 = engine::GetTime().time();
    while (true) {
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(rect.Get());
        if (!rt) co_return;
        double f = animationTime > 0 ? (engine::GetTime().time() - t0) / animationTime : 1.0;
        engine::Vec2 v = f >= 1 ? end : start + (end - start) * float(f);
        rt->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, v.x);
        rt->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, v.y);
        if (f >= 1) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace lesson
