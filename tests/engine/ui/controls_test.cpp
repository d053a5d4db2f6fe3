// Toggles and their groups, the test player's failures, and UI objects configured from a scene
// document.
#include <filesystem>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/test_player.hpp"
#include "engine/text/input_field.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

// Exercises controls through simulated input and checks the state, notifications and tints that
// follow. Some tests tap, press or type at objects by path through a TestPlayer; others send
// single pointer moves where the steps between matter. The fixture's engine and log are shared by
// the helper and the test body, so expected logs depend on set-up staying silent. The last test
// uses no fixture: it builds its own engine and creates the UI from a JSON scene before reading
// the components back.
class Controls : public UiTest {
public:
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group, bool on) {
        GameObject* o = Box(name, {x, 100, 50, 50});
        GameObject* check = Box(name + "Check", {10, 10, 30, 30}, o);
        auto* t = o->AddComponent<Toggle>();
        t->graphic = Handle<Graphic>(check->GetComponent<Graphic>());
        // The value is set before the group is joined and the listener added, so the starting
        // state leaves no entry in the log.
        t->SetIsOn(on, false);
        t->SetGroup(group);
        // Copies the name, because the listener outlives this call and the parameter is only a
        // reference.
        t->onValueChanged.AddListener([this, name](bool v) { log.push_back(name + (v ? " on" : " off")); });
        return t;
    }
};

TEST_F(Controls, ToggleGroupKeepsOneOnUnlessSwitchingOffIsAllowed) {
    auto* group = eng.world().CreateObject("Group")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", 100, group, true);
    Toggle* b = MakeToggle("b", 200, group, false);
    TestPlayer player(eng);
    ASSERT_TRUE(player.Tap("Canvas/b"));
    EXPECT_TRUE(b->isOn);
    EXPECT_FALSE(a->isOn);
    EXPECT_FALSE(a->graphic->enabled());  // the check mark follows the value
    ASSERT_TRUE(player.Tap("Canvas/b"));   // the one that is on stays on
    EXPECT_TRUE(b->isOn);
    // Just two entries, the old toggle's first: the second tap on b changed nothing and so
    // notified nobody.
    EXPECT_EQ(log, (Lines{"a off", "b on"}));

    group->allowSwitchOff = true;
    ASSERT_TRUE(player.Tap("Canvas/b"));
    EXPECT_FALSE(b->isOn);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, TestPlayerRefusesMissingInactiveAndOffScreenTargets) {
    Box("hidden", {100, 100, 50, 50})->SetActive(false);
    Box("away", {900, 100, 50, 50});
    TestPlayer player(eng);
    for (const char* name : {"nobody", "hidden", "Canvas/away"}) {
        // A fresh capture for each target, so an error logged for an earlier one cannot satisfy
        // the check.
        LogCapture logs;
        EXPECT_FALSE(player.Tap(name)) << name;
        EXPECT_FALSE(player.Drag(name, "Canvas")) << name;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "TestPlayer.Tap")) << name;
    }
}

TEST_F(Controls, TestPlayerPressHoldsForTheGivenTime) {
    GameObject* o = Box("hold", {100, 100, 50, 50});
    Record(o);
    // If neither event arrived, both would stay at -1 and the difference of 0 would fail the check
    // below.
    double downAt = -1, upAt = -1;
    struct Clock : Component, IPointerDownHandler, IPointerUpHandler {
        double *down = nullptr, *up = nullptr;
        void OnPointerDown(PointerEventData&) override { *down = GetTime().time(); }
        void OnPointerUp(PointerEventData&) override { *up = GetTime().time(); }
    };
    auto* c = o->AddComponent<Clock>();
    // These point at locals of this test, so the component must receive no pointer event after the
    // test returns.
    c->down = &downAt;
    c->up = &upAt;
    TestPlayer player(eng);
    ASSERT_TRUE(player.Press("Canvas/hold", 1.0));
    // The release comes one 60 Hz frame after the hold time is up, about 1.0167 seconds after the
    // press.
    EXPECT_NEAR(upAt - downAt, 1.0 + 1.0 / 60, 1e-6);
    // Holding for a second does not turn the press into something else: the click still arrives.
    EXPECT_EQ(Only({"click"}), (Lines{"click hold"}));
}

TEST_F(Controls, ButtonTintFollowsHoverPressAndInteractivityAndFadesInRealTime) {
    GameObject* o = Box("b", {100, 100, 100, 100});
    auto* img = o->GetComponent<Image>();
    img->color = {1, 0, 0, 1};  // game code's colour is kept apart from the tint
    auto* b = o->AddComponent<Button>();
    // Without a fade each tint is complete within the step that causes it, so the checks can ask
    // for exact colours.
    b->colors.fadeDuration = 0;
    b->colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1};
    b->colors.pressedColor = {0.25f, 0.25f, 0.25f, 1};
    Move({150, 150});
    EXPECT_EQ(img->tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    Down({150, 150});
    EXPECT_EQ(img->tint(), (Color{0.25f, 0.25f, 0.25f, 1}));
    Up({150, 150});
    EXPECT_EQ(img->tint(), Color::White());  // the finger is lifted: nothing hovers
    // The drawn colour is the image's own colour times the tint: red times white is red.
    EXPECT_EQ(img->drawColor(), (Color{1, 0, 0, 1}));

    b->colors.fadeDuration = 0.1f;
    o->AddComponent<CanvasGroup>()->interactable = false;
    eng.time().SetTimeScale(0);  // a paused game still fades
    eng.Step(0.05);
    eng.Step(0.05);
    // Two steps of 0.05 cover the full 0.1 second duration, yet only half the fade is done: one of
    // them does not advance it. Alpha is then 1 - 0.5 / 2 = 0.75.
    EXPECT_NEAR(img->tint().a, 0.75f, 0.01f);  // halfway to the disabled alpha of 0.5
    // Longer than the 0.05 seconds still to go, so this also checks that the fade stops exactly on
    // its target.
    eng.Step(0.1);
    EXPECT_EQ(img->tint(), b->colors.disabledColor);
}

TEST_F(Controls, ScrollViewSpringsBackAfterBeingPulledPastItsEdge) {
    GameObject* view = Box("view", {100, 100, 300, 300});
    // Twice the view's height and placed so that its top, -300 + 600 = 300, meets the view's top.
    // Any pull downwards therefore goes past the edge at once.
    GameObject* content = Box("content", {0, -300, 300, 600}, view, false);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Handle<RectTransform>(RectOf(*content));
    scroll->horizontal = false;
    Down({200, 300});
    Move({200, 250});
    Move({200, 150});  // pulling the top edge down into the view: it follows, less and less
    float pulled = RectOf(*content)->anchoredPosition().y;
    EXPECT_LT(pulled, -300);
    // The last move alone is 100 pixels; content that followed it freely would reach -400, so
    // staying above that shows the resistance.
    EXPECT_GT(pulled, -400);
    Up({200, 150});
    eng.RunSeconds(1.0);
    EXPECT_NEAR(RectOf(*content)->anchoredPosition().y, -300, 0.5f);
    // Exactly zero, not merely small: the spring has to come to rest rather than creep on.
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

TEST_F(Controls, TypeFocusesAnInputFieldAndEntersText) {
    GameObject* o = Box("Name", {100, 100, 300, 60});
    GameObject* label = eng.world().CreateObject("Label", &o->transform());
    label->AddComponent<RectTransform>()->StretchToParent();
    auto* field = o->AddComponent<InputField>();
    field->textComponent = Handle<Text>(label->AddComponent<Text>());
    // The limit counts characters: "ñandú!" has six and loses only the "!". Five bytes would
    // already end after "ñand".
    field->characterLimit = 5;
    TestPlayer player(eng);
    ASSERT_TRUE(player.Type("Canvas/Name", "ñandú!"));
    EXPECT_EQ(field->text(), "ñandú");
    // The selection is the object with the field, not the child label that shows the text.
    EXPECT_EQ(events->currentSelectedGameObject(), o);
    ASSERT_TRUE(player.TapAt({700, 500}));  // a press elsewhere ends the edit
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(field->isFocused());
}

TEST(UiDocuments, ScenesConfigureUiComponentsByFieldName) {
    auto dir = std::filesystem::temp_directory_path() / "ui_document_test";
    std::filesystem::create_directories(dir / "Sprites");
    // Four opaque white pixels of four bytes each.
    std::vector<uint8_t> px(2 * 2 * 4, 255);
    // The scene asks for this image as "Sprites/dot", relative to the data root and without the
    // extension.
    ASSERT_TRUE(render::WritePng(dir / "Sprites" / "dot.png", 2, 2, px));
    EngineOptions options;
    options.dataRoots = {dir};
    Engine eng(std::move(options));
    render::RenderSystem rs(eng, 800, 600);
    // Comes before the document is built, since the scene names its components by type.
    RegisterEngineTypes();
    auto doc = Json::parse(R"({"version": 1, "objects": [{"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 3}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300]}}],
        "children": [
          {"name": "Ok", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                                 "anchoredPosition": [-10, 10], "sizeDelta": [80, 40]}},
            {"type": "Image", "fields": {"sprite": "Sprites/dot", "color": "#FF000080", "type": "Filled",
                                         "fillMethod": "Radial360", "fillAmount": 0.25,
                                         "alphaHitTestMinimumThreshold": 0.5}},
            {"type": "Button", "fields": {"colors": {"pressedColor": "#808080FF"}, "targetGraphic": "Canvas/Ok"}}]},
          {"name": "Grid", "components": [
            {"type": "RectTransform"},
            {"type": "GridLayoutGroup", "fields": {"cellSize": [10, 10], "constraint": "FixedColumnCount",
                                                   "constraintCount": 3, "padding": {"left": 4}}}]}]}]})");
    std::vector<std::unique_ptr<GameObject>> roots;
    LogCapture logs;
    ASSERT_TRUE(DocumentLoader(eng.resources()).BuildSceneFrom(doc, "ui.json", roots)) << logs.Entries().size();
    // Building only fills the list of roots; the world takes ownership here, and Find looks
    // objects up in the world.
    for (auto& r : roots) eng.world().Adopt(std::move(r));
    // One frame lets the canvas apply its scale before screen rectangles are read.
    eng.Step(1.0 / 60);
    GameObject* ok = eng.world().Find("Canvas/Ok");
    ASSERT_NE(ok, nullptr);
    auto* img = ok->GetComponent<Image>();
    ASSERT_NE(img->sprite, nullptr);
    EXPECT_EQ(img->sprite->name(), "dot");
    EXPECT_EQ(img->fillMethod, Image::FillMethod::Radial360);
    // Hex 80 is 128, so the channel is 128 / 255, slightly more than 0.5.
    EXPECT_EQ(ok->GetComponent<Button>()->colors.pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    // The scene gives the target as a path, here to the button's own object, and it resolves to
    // the Image on it.
    EXPECT_EQ(ok->GetComponent<Button>()->targetGraphic.Get(), img);
    // Scaled 2x: 10 units in from the lower-right corner, 160x80 pixels.
    EXPECT_EQ(RectOf(*ok)->ScreenRect(), (Rect{620, 20, 160, 80}));
    EXPECT_EQ(eng.world().Find("Canvas/Grid")->GetComponent<GridLayoutGroup>()->padding.left, 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::ui::testing
