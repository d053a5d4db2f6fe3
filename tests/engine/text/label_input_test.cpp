// Labels inside a real canvas (drawn into a render system without a backend) and the input
// field's editing rules on multi-byte text.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test_player.hpp"
#include "engine/text/input_field.hpp"
#include "engine/text/text_label.hpp"
#include "engine/text/utf8.hpp"
#include "engine/types.hpp"
#include "engine/ui/canvas.hpp"
#include "support/sdl_keyboard.hpp"

namespace engine::ui {
namespace {

class TextUi : public ::testing::Test {
protected:
    TextUi() : rs(eng, 800, 600) {
        RegisterEngineTypes();
        GameObject* root = eng.world().CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
    }

    template <class T>
    T* MakeLabel(const std::string& name, Vec2 size, Transform* parent = nullptr) {
        GameObject* o = eng.world().CreateObject(name, parent ? parent : &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return o->AddComponent<T>();
    }

    Engine eng;
    render::RenderSystem rs;
    Canvas* canvas = nullptr;
};

TEST_F(TextUi, RichLabelDrawsGlyphsAndHitTestsLinksOnScreen) {
    auto* label = MakeLabel<RichTextLabel>("Consent", {600, 200});
    label->fontSize = 30;
    label->color = Color::Black();
    label->SetText("Accept our <link=\"https://example.org/privacy\"><color=blue>Terms of use</color></link>");
    eng.Step(1.0 / 60);

    const auto& frame = rs.lastFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_NE(frame.commands().back().texture, nullptr);  // the glyph atlas
    // "Accept our " is 11 characters, then the link; its first glyph is blue.
    const auto& l = label->layout();
    ASSERT_EQ(label->links().size(), 1u);
    EXPECT_EQ(label->links()[0].firstCharacter, 11);
    EXPECT_EQ(label->CharacterColor(11), (Color{0, 0, 1, 1}));
    EXPECT_EQ(label->CharacterColor(0), Color::Black());

    // The label is centred on an 800x600 screen, so local (x, y) is screen (400 + x, 300 + y).
    Vec2 onLink = l.characters[13].box.Center() + Vec2{400, 300};
    Vec2 beforeLink = l.characters[2].box.Center() + Vec2{400, 300};
    EXPECT_EQ(label->LinkAtScreenPoint(onLink), 0);
    EXPECT_EQ(label->LinkAtScreenPoint(beforeLink), -1);
    EXPECT_EQ(label->LinkAtScreenPoint({5, 5}), -1);
}

TEST_F(TextUi, LabelLaysOutAgainOnlyWhenItsInputsChange) {
    auto* label = MakeLabel<Text>("Plain", {300, 100});
    label->SetText("<b>not markup</b>");
    EXPECT_EQ(label->characterCount(), 17);  // a plain label shows tags as they are
    label->SetCharacterColor(0, Color{1, 0, 0, 1});
    EXPECT_EQ(label->CharacterColor(0), (Color{1, 0, 0, 1}));  // same layout: override kept

    label->richText = true;  // a field set directly, as a data file does
    EXPECT_EQ(label->characterCount(), 10);
    EXPECT_EQ(label->CharacterColor(0), Color::White());  // new text: overrides gone

    label->rectTransform().SetSizeDelta({40, 100});
    EXPECT_GT(label->layout().lines.size(), 1u);
    EXPECT_GT(label->GetLayoutSizes(Axis::Horizontal).preferred, 40.0f);
}

TEST_F(TextUi, FadedLabelFadesTaggedColoursToo) {
    auto* label = MakeLabel<RichTextLabel>("Faded", {300, 100});
    label->SetText("<color=#4D86D7>3</color>");
    label->color = Color{1, 1, 1, 0.25f};
    eng.Step(1.0 / 60);
    const auto& v = rs.lastFrame().vertices();
    ASSERT_FALSE(v.empty());
    EXPECT_NEAR(v.back().color.a, 0.25f, 1e-4);
    EXPECT_NEAR(v.back().color.r, 0x4D / 255.0f, 1e-4);
}

// ---- Input field ------------------------------------------------------------------------

class InputFieldTest : public TextUi {
protected:
    InputFieldTest() {
        GameObject* o = eng.world().CreateObject("Name", &canvas->transform());
        o->AddComponent<RectTransform>()->SetSizeDelta({300, 60});
        field = o->AddComponent<InputField>();
        shown = MakeLabel<Text>("Text", {300, 60}, &o->transform());
        hint = MakeLabel<Text>("Placeholder", {300, 60}, &o->transform());
        hint->SetText("Your name");
        field->textComponent = shown;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
        field->onSubmit.AddListener([this](const std::string& v) { submitted.push_back(v); });
        eng.Step(1.0 / 60);
    }
    void Type(std::string s) {
        eng.input().InjectText(std::move(s));
        eng.Step(1.0 / 60);
    }
    void Key(const std::string& key) {
        eng.input().InjectKeyDown(key);
        eng.Step(1.0 / 60);
        eng.input().InjectKeyUp(key);
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ended, submitted;
};

TEST_F(InputFieldTest, LimitCountsCharactersAndNeverSplitsASequence) {
    field->characterLimit = 4;
    field->ActivateInputField();
    EXPECT_FALSE(hint->enabled());
    Type("¿ñ");
    Type("ú€😀x");  // two, three and four bytes: only "ú" and "€" fit
    EXPECT_EQ(field->text(), "¿ñú€");
    EXPECT_EQ(text::Utf8Length(field->text()), 4u);
    EXPECT_EQ(changes, (std::vector<std::string>{"¿ñ", "¿ñú€"}));

    Key("Backspace");  // removes the whole three-byte euro sign
    EXPECT_EQ(field->text(), "¿ñú");
    Type("a\n\tb");  // controls are dropped
    EXPECT_EQ(field->text(), "¿ñúa");

    field->SetText("ñññññ");
    EXPECT_EQ(field->text(), "ññññ");
    field->SetText(std::string("ab\xC3"));  // a cut-off sequence becomes U+FFFD, never half a char
    EXPECT_EQ(field->text(), "ab\xEF\xBF\xBD");
}

TEST_F(InputFieldTest, ShowsTheValueAndEndsTheEditOnReturnOrAPressOutside) {
    field->ActivateInputField();
    Type("Ana");
    eng.Step(1.0 / 60);
    EXPECT_EQ(shown->text.substr(0, 3), "Ana");  // a caret may follow while focused
    Key("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text, "Ana");
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));

    field->ActivateInputField();
    eng.input().InjectPointer({PointerAction::Down, {10, 10}, 0});  // far from the centred field
    eng.Step(1.0 / 60);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
    Type("ignored");
    EXPECT_EQ(field->text(), "Ana");
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ana"})) << "a press outside ends the edit, it confirms nothing";

    Key("Backspace");
    field->ActivateInputField();
    while (field->text().size()) Key("Backspace");
    Key("Backspace");  // on an empty value: nothing, no change reported
    EXPECT_EQ(changes.back(), "");
    field->DeactivateInputField();
    EXPECT_TRUE(hint->enabled());
}

// The keys of a real keyboard, as SDL reports them to the window: SDL's key names and the
// field's must meet whatever their letter case.
TEST_F(InputFieldTest, AKeyboardsBackspaceMendsATypoAndItsReturnOrEnterConfirms) {
    test_support::SdlKeyboard keyboard(eng);
    ASSERT_TRUE(keyboard.ok()) << "SDL's dummy video driver is missing";
    struct Confirm {
        SDL_Keycode key;
        const char* name;
    };
    for (Confirm confirm : {Confirm{SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "keypad enter"}}) {
        SCOPED_TRACE(confirm.name);
        field->SetText("");
        submitted.clear();
        field->ActivateInputField();
        ASSERT_TRUE(keyboard.Type("Lolz"));
        ASSERT_TRUE(keyboard.Press(SDLK_BACKSPACE));
        EXPECT_EQ(field->text(), "Lol");
        ASSERT_TRUE(keyboard.Type("a"));
        ASSERT_TRUE(keyboard.Press(confirm.key));
        EXPECT_EQ(field->text(), "Lola");
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(submitted, (std::vector<std::string>{"Lola"}));
    }
    // A key asked for in another letter case than SDL's is the same key (the log console's F1).
    ASSERT_TRUE(keyboard.Press(SDLK_F1));
    EXPECT_TRUE(eng.input().GetKeyDown("F1"));
    EXPECT_TRUE(eng.input().GetKeyDown("f1"));
}

TEST_F(InputFieldTest, ACopyKeepsItsFieldsAndPointsAtItsOwnLabel) {
    shown->fontSize = 22;
    shown->alignment = text::HorizontalAlign::Right;
    field->characterLimit = 15;
    GameObject* copy = eng.world().Instantiate(field->gameObject(), &canvas->transform());
    auto* f = copy->GetComponent<InputField>();
    auto* label = copy->transform().Find("Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(f->characterLimit, 15);
    EXPECT_EQ(f->textComponent.Get(), label);
    EXPECT_EQ(label->fontSize, 22);
    EXPECT_EQ(label->alignment, text::HorizontalAlign::Right);
    EXPECT_EQ(copy->transform().Find("Placeholder")->gameObject().GetComponent<Text>()->text, "Your name");
}

TEST_F(InputFieldTest, ATapFocusesItAndATapElsewhereEndsTheEdit) {
    TestPlayer player(eng);
    ASSERT_TRUE(player.Type("Canvas/Name", "Zoë"));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "Zoë");
    ASSERT_TRUE(player.TapAt({10, 10}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë"}));
}

TEST_F(InputFieldTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    int after = 0;
    field->onValueChanged.AddListener([](const std::string&) { throw std::runtime_error("listener failed"); });
    field->onValueChanged.AddListener([&](const std::string&) { ++after; });
    field->SetText("Eva");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener failed"));
    EXPECT_EQ(changes, (std::vector<std::string>{"Eva"}));
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace engine::ui
