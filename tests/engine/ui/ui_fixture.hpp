// A screen of 800x600 pixels with one overlay canvas and an event system, plus a component that
// records every pointer event it receives, for the UI tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/types.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}
}  // namespace engine

namespace engine::ui::testing {

// Records "<event> <object>" lines into a shared log.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(std::string(what) + " " + gameObject().name()); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

class UiTest : public ::testing::Test {
public:
    UiTest() : rs(eng, 800, 600) {
        RegisterEngineTypes();
        GameObject* root = eng.world().CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        events = eng.world().CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    // An element anchored at its parent's lower-left corner, covering `r` in parent units, with
    // a plain image on it.
    GameObject* Box(const std::string& name, Rect r, GameObject* parent = nullptr, bool image = true) {
        GameObject* o = eng.world().CreateObject(name, &(parent ? parent : &canvas->gameObject())->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        if (image) o->AddComponent<Image>();
        return o;
    }
    Recorder* Record(GameObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    void Pointer(PointerAction a, Vec2 at) {
        eng.input().InjectPointer({a, at, 0});
        eng.Step(1.0 / 60);
    }
    void Down(Vec2 at) { Pointer(PointerAction::Down, at); }
    void Move(Vec2 at) { Pointer(PointerAction::Move, at); }
    void Up(Vec2 at) { Pointer(PointerAction::Up, at); }

    GameObject* HitAt(Vec2 at) { return events->Raycast(at).gameObject.Get(); }
    // The log lines that start with one of the given events, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> kinds) const {
        std::vector<std::string> out;
        for (auto& l : log)
            for (const char* k : kinds)
                if (l.rfind(std::string(k) + " ", 0) == 0) out.push_back(l);
        return out;
    }

    Engine eng;
    render::RenderSystem rs;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace engine::ui::testing
