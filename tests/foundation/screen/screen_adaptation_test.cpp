// Screen adaptation: the aspect, canvas-match and drag-threshold tables, and the components
// acting on real screens of several shapes, again after the window is resized.
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/types.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/registry.hpp"
#include "foundation/screen/screen_adaptation.hpp"

using namespace engine;
using foundation::AdaptingEventSystemDragThreshold;
using foundation::AspectRatioScaler;
using foundation::CanvasAspectAdaptor;

namespace {

// Checks screen adaptation at two levels. The first three tests feed tables of sizes and densities
// to static functions, so the edges of each band and the rounding are fixed without an engine. The
// fixture tests then put the components in a world and swap its render system for one of another
// size, which stands for a resized window. A frame has to be stepped after each swap or density
// change before a result is read, because the components adapt while the frame runs.
struct AspectCase {
    const char* name;
    float width, height;
    float percentage;
};

TEST(ScreenAdaptation, AspectRatioPicksThePercentageOfItsBand) {
    // Bands are closed at their lower end: 2160/1440 is exactly 1.5 and already gives 100, while
    // 1499/1000 = 1.499 still gives 80. Likewise 2.0 gives 110 and 1.999 gives 100. A portrait
    // screen, with a ratio below 1, falls in the lowest band.
    const AspectCase cases[] = {
        {"16:9", 1920, 1080, 100},     {"4:3", 2048, 1536, 80},   {"3:2 exactly", 2160, 1440, 100},
        {"just under 3:2", 1499, 1000, 80}, {"19.5:9", 2340, 1080, 110}, {"2:1 exactly", 2000, 1000, 110},
        {"just under 2:1", 1999, 1000, 100}, {"portrait phone", 800, 1280, 80}, {"square", 1000, 1000, 80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AspectRatioScaler::PercentageFor(c.width / c.height, 100, 80, 110), c.percentage) << c.name;
}

TEST(ScreenAdaptation, CanvasFollowsTheHeightOnlyOnScreensWiderThanItsReference) {
    // Match 1 needs a strictly wider screen: 2340/1080 = 2.17 against 1920/1080 = 1.78 gives 1,
    // but an equal shape gives 0, as does anything narrower, such as 800/1280 = 0.63.
    struct Case {
        Vec2 reference, screen;
        float match;
    } cases[] = {
        {{1920, 1080}, {2340, 1080}, 1}, {{1920, 1080}, {2048, 1536}, 0}, {{1920, 1080}, {1920, 1080}, 0},
        {{1280, 720}, {800, 1280}, 0},   {{1280, 720}, {2560, 1080}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanvasAspectAdaptor::MatchFor(c.reference, c.screen), c.match)
            << c.screen.x << "x" << c.screen.y << " for " << c.reference.x << "x" << c.reference.y;
}

TEST(ScreenAdaptation, DragThresholdFollowsTheDensityAndNeverDropsToZero) {
    // The result is dpi / 100 * 8, rounded: 320 gives 25.6, so 26. Halves go to the even
    // neighbour, which is why 12.5 becomes 12 and 13.5 becomes 14. NaN has its own row because
    // comparisons such as dpi <= 0 are false for it.
    struct Case {
        float dpi;
        int pixels;
    } cases[] = {
        {320, 26},     {100, 8},       {156.25f, 12} /* 12.5 */, {168.75f, 14} /* 13.5 */, {96, 8},
        {0, 8} /* no density reported */, {-5, 8}, {std::numeric_limits<float>::quiet_NaN(), 8},
    };
    for (const auto& c : cases) EXPECT_EQ(AdaptingEventSystemDragThreshold::PixelDragFor(c.dpi, 100, 8), c.pixels) << c.dpi;
    // A zero reference would be a division by zero, so the reference threshold comes back unscaled
    // here too.
    EXPECT_EQ(AdaptingEventSystemDragThreshold::PixelDragFor(320, 0, 8), 8) << "a reference density of 0";
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
    }
    // The density belongs to the process and not to the engine, so it would otherwise carry over
    // into the next test.
    void TearDown() override { Device::SetScreenDpi(0); }
    // A screen of the given size; a new one stands for the window resized.
    void Screen(int w, int h) {
        // Without this reset, make_unique would build the new render system while the old one was
        // still attached to the same engine.
        screen.reset();
        screen = std::make_unique<render::RenderSystem>(eng, w, h);
    }
    // Order matters: w is bound from eng, and screen, being declared last, is destroyed before the
    // engine it was built on.
    Engine eng;
    World& w = eng.world();
    std::unique_ptr<render::RenderSystem> screen;
};

TEST_F(ScreenTest, ElementKeepsItsOwnScaleAsBaseAcrossResizes) {
    Screen(1024, 768);
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    GameObject* o = w.CreateObject("Mascot", &canvas->transform());
    // The scale is set before the scaler is added, because the scaler takes the scale it finds as
    // its base: 2 * 0.8 = 1.6 on this 4:3 screen, and 1 * 0.8 on z.
    o->AddComponent<ui::RectTransform>()->SetLocalScale({2, 2, 1});
    o->AddComponent<AspectRatioScaler>();
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.6f) << "4:3 at creation";
    EXPECT_FLOAT_EQ(o->transform().localScale().z, 0.8f);

    // Each x is the base 2 times the band's percentage, whatever came before. If the previous
    // result were scaled instead, 2340x1080 would give 1.6 * 1.1 = 1.76 and not 2.2. The repeated
    // 1280x720 at the end shows that nothing drifts.
    const struct {
        int w, h;
        float x;
    } resizes[] = {{1280, 720, 2}, {2340, 1080, 2.2f}, {800, 1280, 1.6f}, {1080, 720, 2}, {1280, 720, 2}};
    for (auto r : resizes) {
        Screen(r.w, r.h);
        eng.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(o->transform().localScale().x, r.x) << r.w << "x" << r.h;
    }
    // A scale changed by the game meanwhile is the new base.
    o->transform().SetLocalScale({3, 3, 1});
    Screen(1024, 768);
    eng.Step(1.0 / 60);
    // 3 * 0.8 = 2.4; the old base would have given 1.6.
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2.4f);
}

TEST_F(ScreenTest, CanvasKeepsItsReferenceAreaOnScreenOnEveryShape) {
    Screen(1280, 720);
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    auto* c = canvas->AddComponent<ui::Canvas>();
    auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // A start value that the match table never yields, so the adaptor has to replace it with 0 or
    // 1.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<CanvasAspectAdaptor>();
    // A button in the reference area's corner: on screen whatever the window's shape.
    GameObject* b = w.CreateObject("Missions", &canvas->transform());
    auto* rect = b->AddComponent<ui::RectTransform>();
    // Half of 240 is 120, so measured from the centre the button reaches 520 + 120 = 640 and -240
    // - 120 = -360, exactly half of 1280 and 720. With no margin left, any loss of the reference
    // area pushes it off screen.
    rect->SetSizeDelta({240, 240});
    rect->SetAnchoredPosition({520, -240});
    for (auto [sw, sh] : {std::pair{1024, 768}, {800, 1280}, {2340, 1080}, {1080, 720}, {1440, 720}, {1280, 720}}) {
        Screen(sw, sh);
        eng.Step(1.0 / 60);
        // Layout is run explicitly so that the rectangle read next reflects the new size and
        // match.
        c->UpdateLayout();
        Rect r = rect->ScreenRect();
        SCOPED_TRACE(testing::Message() << sw << "x" << sh);
        // The button touches the edge on some shapes, so the bounds allow for float rounding.
        EXPECT_GE(r.x, -0.01f);
        EXPECT_GE(r.y, -0.01f);
        EXPECT_LE(r.x + r.width, sw + 0.01f);
        EXPECT_LE(r.y + r.height, sh + 0.01f);
    }
}

TEST_F(ScreenTest, DragThresholdIsSetOnTheEventSystemAndFollowsTheDensity) {
    Device::SetScreenDpi(0);
    GameObject* es = w.CreateObject("EventSystem");
    auto* events = es->AddComponent<ui::EventSystem>();
    // Cleared first, so the 8 expected below can only have come from the component.
    events->SetDragThreshold(0);
    auto* adapt = es->AddComponent<AdaptingEventSystemDragThreshold>();
    EXPECT_EQ(events->pixelDragThreshold, 8) << "no density reported: the reference threshold";
    Device::SetScreenDpi(320);  // the window moved to a denser screen
    eng.Step(1.0 / 60);
    EXPECT_EQ(events->pixelDragThreshold, 26);
    // The test never assigns this handle; the component found the event system itself.
    EXPECT_EQ(adapt->eventSystem.Get(), events);

    LogCapture log;
    // Destroyed immediately, so that no event system is left when the next component looks for
    // one. The log capture is already open by then, since the warning comes as the component is
    // added.
    w.DestroyImmediate(es);
    GameObject* alone = w.CreateObject("Alone");
    alone->AddComponent<AdaptingEventSystemDragThreshold>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "there is no event system assigned to the script"));
}

TEST_F(ScreenTest, InvertedImageFollowsItsToggleFromTheStart) {
    // Both start states are needed: a component that ignored the toggle would still pass one of
    // them.
    for (bool startsOn : {true, false}) {
        SCOPED_TRACE(startsOn ? "starts on" : "starts off");
        GameObject* o = w.CreateObject("Sound");
        o->SetActive(false);  // set up like a loaded object, then created
        auto* toggle = o->AddComponent<ui::Toggle>();
        toggle->isOn = startsOn;
        auto* cross = w.CreateObject("Cross", &o->transform())->AddComponent<ui::Image>();
        auto* invert = o->AddComponent<foundation::InvertToggleImage>();
        invert->myGraphic = Handle<ui::Graphic>(cross);
        // Activation comes last, once the toggle state and the graphic are set, so the first check
        // covers the initial state and not a change event.
        o->SetActive(true);
        EXPECT_EQ(cross->enabled(), !startsOn);
        toggle->SetIsOn(!startsOn);
        EXPECT_EQ(cross->enabled(), startsOn);
    }
    // Without a toggle the graphic keeps what the scene gave it.
    GameObject* o = w.CreateObject("Plain");
    auto* img = w.CreateObject("Img", &o->transform())->AddComponent<ui::Image>();
    // Disabled beforehand, because an image left enabled could not show whether the component had
    // switched it on.
    img->SetEnabled(false);
    o->SetActive(false);
    o->AddComponent<foundation::InvertToggleImage>()->myGraphic = Handle<ui::Graphic>(img);
    o->SetActive(true);
    EXPECT_FALSE(img->enabled());
}

TEST_F(ScreenTest, ParentSizeIsCopiedOnceAndIosOnlyObjectsGo) {
    GameObject* parent = w.CreateObject("Panel");
    parent->AddComponent<ui::RectTransform>()->SetSizeDelta({300, 120});
    GameObject* child = w.CreateObject("Fill", &parent->transform());
    auto* rect = child->AddComponent<ui::RectTransform>();
    child->AddComponent<foundation::InheritParentSize>();
    EXPECT_EQ(rect->sizeDelta(), (Vec2{300, 120}));
    // The parent shrinks after the copy was made; a component that kept following it would give
    // 10x10 after the next frame.
    ui::RectOf(*parent)->SetSizeDelta({10, 10});
    eng.Step(1.0 / 60);
    EXPECT_EQ(rect->sizeDelta(), (Vec2{300, 120}));

    GameObject* ios = w.CreateObject("RestorePurchases");
    ios->AddComponent<foundation::OnlyIOS>();
    // The frame lets the removal take effect before the object is looked up by name.
    eng.Step(1.0 / 60);
    EXPECT_EQ(w.Find("RestorePurchases"), nullptr);
}

}  // namespace
