/*
 * Animates a balance by writing the local heights of its plates and the angle of its needle, one
 * step per frame. The public calls only wrap static routines that hold the component by handle and
 * test it again after each wait. Each routine first makes sure the children have been looked up,
 * reads the starting heights once, interpolates from them, and finally writes the exact end pose.
 * The starting height is whatever the plates have at that moment, so tilts add up unless the scale
 * is levelled in between.
 */
#include "lesson/interaction/balanza.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/ui/rect_transform.hpp"
#include "lesson/interaction/element_name.hpp"

namespace lesson {

using engine::GameObject;
using engine::Handle;

void Balanza::Start() { Inicialization(); }

void Balanza::Inicialization() {
    if (inicializationDone) return;
    // Looks among the direct children only. A missing one yields an empty handle, which the
    // height, needle and tick helpers skip.
    auto find = [this](const char* name) {
        GameObject* child = DirectChild(gameObject(), name);
        if (!child)
            engine::Log::Error("Balanza on '" + gameObject().path() + "': no child \"" + name +
                               "\"; that part of the balance stays still (the balance needs \"aguja\", "
                               "\"izquierda\", \"derecha\" and \"bien\")");
        return Handle<GameObject>(child);
    };
    aguja = find("aguja");
    leftPlate = find("izquierda");
    rightPlate = find("derecha");
    tick = find("bien");
    if (GameObject* t = tick.Get()) t->SetActive(false);
    // Set even when a child was missing, so the search and its log entries happen once.
    inicializationDone = true;
}

namespace {
// A plate's local position, with a UI plate first placed by its anchors, so a weighing in the
// frame the balance was made starts from where the plate will be drawn.
engine::Transform& Placed(GameObject& plate) {
    if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&plate.transform())) rt->Resolve();
    return plate.transform();
}
}  // namespace

// A missing plate counts as height 0, so the routines can compute without checking.
float Balanza::Height(const Handle<GameObject>& plate) const {
    GameObject* p = plate.Get();
    return p ? Placed(*p).localPosition().y : 0.f;
}

// Reads the whole position and replaces only y, which keeps the plate's x and z.
void Balanza::SetHeight(const Handle<GameObject>& plate, float y) const {
    GameObject* p = plate.Get();
    if (!p) return;
    engine::Vec3 at = Placed(*p).localPosition();
    at.y = y;
    p->transform().SetLocalPosition(at);
}

void Balanza::SetNeedle(float degrees) const {
    GameObject* needle = aguja.Get();
    if (!needle) return;
    // The other two angles are read back and kept, as the needle may be turned about them by its
    // layout.
    engine::Vec3 e = needle->transform().eulerAngles();
    e.z = degrees;
    needle->transform().SetEulerAngles(e);
}

void Balanza::ShowTick() const {
    if (GameObject* t = tick.Get()) t->SetActive(true);
}

engine::Routine Balanza::Weigh(bool leftHeavier, float animTime, bool isCorrect) {
    return WeighSteps(handle<Balanza>(), leftHeavier, animTime, isCorrect);
}

engine::Routine Balanza::WeighMiddle(float animTime) { return WeighMiddleSteps(handle<Balanza>(), animTime); }

engine::Routine Balanza::WeighSteps(Handle<Balanza> self, bool leftHeavier, float animTime, bool isCorrect) {
    if (!self) co_return;
    self->Inicialization();
    const double t0 = engine::GetTime().time();
    // Only the left plate's height is read and both plates move from it, so they are expected to
    // be level at the start.
    const float y0 = self->Height(self->leftPlate);
    const float d = float(self->differenceY);
    // The plate that rises and the one that sinks, and the needle's sign.
    auto pose = [leftHeavier, y0, d](Balanza& b, float t) {
        const auto& up = leftHeavier ? b.leftPlate : b.rightPlate;
        const auto& down = leftHeavier ? b.rightPlate : b.leftPlate;
        b.SetHeight(up, y0 + d * t);
        b.SetHeight(down, y0 - d * t);
        b.SetNeedle((leftHeavier ? -kNeedleAngle : kNeedleAngle) * t);
    };
    // With animTime 0 or less the loop is skipped, which also keeps the division by animTime from
    // meeting a zero.
    while (engine::GetTime().time() - t0 < animTime) {
        float t = std::clamp(float((engine::GetTime().time() - t0) / animTime), 0.f, 1.f);
        pose(*self, t);
        co_await engine::NextFrame();
        // The balance may have been destroyed during the wait, so the handle is tested before it
        // is used again.
        if (!self) co_return;
    }
    // The last frame in the loop usually falls short of t 1, so the end pose is written
    // separately.
    pose(*self, 1);
    if (isCorrect) self->ShowTick();
}

// Unlike the tilt, this reads both plates, since they start at different heights. From 150 and 50
// the mean is 100; halfway they are at 125 and 75. That undoes a tilt that began at 100.
engine::Routine Balanza::WeighMiddleSteps(Handle<Balanza> self, float animTime) {
    if (!self) co_return;
    self->Inicialization();
    const float yl = self->Height(self->leftPlate);
    const float yr = self->Height(self->rightPlate);
    const float m = (yl + yr) / 2;
    const double t0 = engine::GetTime().time();
    while (engine::GetTime().time() - t0 < animTime) {
        float t = std::clamp(float((engine::GetTime().time() - t0) / animTime), 0.f, 1.f);
        self->SetHeight(self->leftPlate, yl + (m - yl) * t);
        self->SetHeight(self->rightPlate, yr + (m - yr) * t);
        self->SetNeedle(0);
        co_await engine::NextFrame();
        if (!self) co_return;
    }
    self->SetHeight(self->leftPlate, m);
    self->SetHeight(self->rightPlate, m);
    self->SetNeedle(0);
    self->ShowTick();
}

// Only differenceY can be set from data; the child handles are found at run time.
void RegisterBalanzaType() {
    engine::TypeRegistry::Get().Register<Balanza>("Balanza", [](engine::TypeBuilder<Balanza>& b) {
        b.Field("differenceY", &Balanza::differenceY);
    });
}

}  // namespace lesson
