// The number keypad, pressed with real taps on the keypad template's keys (and with the keys of
// a computer keyboard): what each sequence of presses leaves in the label under each mode.
#include "engine/document.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

class KeypadTest : public InteractionTest {
public:
    void SetUp() override {
        auto t = eng.resources().Load<engine::Template>("Templates/Lesson/Elements/NumericKeyboard");
        ASSERT_TRUE(t && t->root);
        keypad = eng.world().Instantiate(*t->root, &canvas->transform());
        keyboard = keypad->GetComponent<NumericKeyboard>();
        ASSERT_NE(keyboard, nullptr);
        answer = Label(nullptr, "Answer", "?");
        Frames(1);  // the keys take their buttons on their first frame
    }
    GameObject* Key(char c) const {
        std::string name = c == 'e' ? "borrar" : std::string(1, c);
        return DirectChild(*DirectChild(*keypad, "Keys"), name);
    }
    // Taps the keys named by `presses` ('0'-'9', 'e' for erase) one after another.
    void Press(const std::string& presses) {
        for (char c : presses) {
            GameObject* key = Key(c);
            ASSERT_NE(key, nullptr) << c;
            ASSERT_TRUE(player.Tap(*key)) << c;
        }
    }
    void Type(const std::string& keyName) {
        eng.input().InjectKeyDown(keyName);
        Frames(1);
        eng.input().InjectKeyUp(keyName);
        Frames(1);
    }

    GameObject* keypad = nullptr;
    NumericKeyboard* keyboard = nullptr;
    engine::ui::RichTextLabel* answer = nullptr;
};

TEST_F(KeypadTest, EachModeWritesThePressedDigitsAsItSays) {
    struct Case {
        const char* name;
        bool overwrite, overwriteFirstTime;
        const char* start;
        const char* presses;
        const char* text;
    } cases[] = {
        {"appends digit after digit", false, false, "", "12", "12"},
        {"takes every key, with no limit on digits", false, false, "", "1234567890", "1234567890"},
        {"overwrite keeps the last digit only", true, false, "?", "12", "2"},
        {"overwrite after an erase", true, false, "?", "4e5", "5"},
        {"the first press replaces the placeholder, later ones append", false, true, "?", "12", "12"},
        {"an erase does not bring the replacing back", false, true, "?", "3e4", "4"},
        {"an erase before any digit empties, the first digit then replaces", false, true, "?", "e56", "56"},
        {"the erase key empties the whole label", false, false, "", "123e", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard->text = engine::Handle<engine::ui::Text>(answer);
        keyboard->overwrite = c.overwrite;
        keyboard->overwriteFirstTime = c.overwriteFirstTime;
        answer->SetText(c.start);
        Press(c.presses);
        EXPECT_EQ(answer->GetText(), c.text);
    }
}

TEST_F(KeypadTest, TheKeysOfAComputerKeyboardPressTheSameKeys) {
    keyboard->text = engine::Handle<engine::ui::Text>(answer);
    keyboard->overwriteFirstTime = true;
    Type("7");
    EXPECT_EQ(answer->GetText(), "7");
    Type("keypad 0");
    EXPECT_EQ(answer->GetText(), "70");
    Type("backspace");
    EXPECT_EQ(answer->GetText(), "");
    Type("9");
    Type("a");  // no key of the keypad
    EXPECT_EQ(answer->GetText(), "9");
    keypad->SetActive(false);  // a hidden keypad hears nothing
    Type("5");
    EXPECT_EQ(answer->GetText(), "9");
}

TEST_F(KeypadTest, WithoutALabelTheKeysSayWhatTheyCouldNotDo) {
    engine::LogCapture logs;
    Press("4e");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Couldn't write: 4"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Couldn't erase."));
    EXPECT_EQ(answer->GetText(), "?");
}

TEST_F(KeypadTest, TheTemplateHasTenDigitsAndAnEraseKeyAFingerCanHit) {
    for (char c : std::string("0123456789e")) {
        GameObject* key = Key(c);
        ASSERT_NE(key, nullptr) << c;
        EXPECT_EQ(key->GetComponent<NumericKeyboardKey>()->numericKeyBoard.Get(), keyboard) << c;
        EXPECT_GE(engine::ui::RectOf(*key)->size().x, 90) << c;  // canvas units of a 1280x720 design
        EXPECT_TRUE(Hits(key, Center(key))) << c;
    }
    // A key named neither by a digit nor "borrar" is reported and does nothing.
    GameObject* odd = Element("x", {0, 0, 80, 80});
    odd->AddComponent<engine::ui::Button>();
    odd->AddComponent<NumericKeyboardKey>()->numericKeyBoard = keyboard;
    keyboard->text = engine::Handle<engine::ui::Text>(answer);
    engine::LogCapture logs;
    Frames(1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "a key is named by its digit"));
    ASSERT_TRUE(player.Tap(*odd));
    EXPECT_EQ(answer->GetText(), "?");
}

}  // namespace
}  // namespace lesson::testing
