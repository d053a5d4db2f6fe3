// Profile creation: the welcome steps, the name rule, and a first start played through with
// taps and typing, down to the stored document.
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/text/input_field.hpp"
#include "engine/ui/selectable.hpp"
#include "learners/costumes.hpp"
#include "learners/menus/profile_creation.hpp"
#include "menus_fixture.hpp"
#include "support/sdl_keyboard.hpp"

namespace learners {
namespace {

// The real profile creation scene is played here, from the two welcome presses through costume and
// name to the stored learner. Start loads the scene and PassWelcome must follow, because the
// form's objects cannot be found by path while they are hidden. Choosing a costume or typing only
// changes the form; the profile is made and stored when the form is confirmed, by the Create
// button or the Return key, and then the loader goes on to the main menu.
class ProfileCreationTest : public testing::MenusFixture {
protected:
    // A hidden object and one that does not exist both give false, so a mistyped path would pass
    // an expectation that something is not shown.
    bool Shown(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // The two presses of the welcome.
    void PassWelcome() {
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(player_->Tap("Canvas/Background"));
        ASSERT_TRUE(player_->Tap("Canvas/Background"));
    }
    ProfileCreationMenu& Form() { return *Get("ProfileCreation").GetComponent<ProfileCreationMenu>(); }
    // The cells stand in costume order, so the child index is the costume index. The grid can be
    // found only while the chooser is open.
    engine::GameObject& Cell(int costume) {
        return Get("Canvas/CostumeChooser/Board/Grid").transform().GetChild(costume).gameObject();
    }
};

TEST_F(ProfileCreationTest, EachPressMovesTheWelcomeOneStepUntilTheForm) {
    Start("Scenes/ProfileCreation");
    struct Step {
        bool welcome, bubble1, bubble2, form;
    };
    // Row i is the state after i presses; the last row proves that a press beyond the welcome
    // leaves the form alone.
    const Step steps[] = {
        {true, true, false, false},   // first frame
        {true, false, true, false},   // first press
        {false, false, false, true},  // second press
        {false, false, false, true},  // later presses change nothing
    };
    for (int i = 0; i < 4; ++i) {
        if (i > 0) ASSERT_TRUE(player_->Tap("Canvas/Background"));
        EXPECT_EQ(Shown("Canvas/Welcome"), steps[i].welcome) << "step " << i;
        EXPECT_EQ(Shown("Canvas/Welcome/Bubble1"), steps[i].bubble1) << "step " << i;
        EXPECT_EQ(Shown("Canvas/Welcome/Bubble2"), steps[i].bubble2) << "step " << i;
        EXPECT_EQ(Shown("Canvas/Creation"), steps[i].form) << "step " << i;
    }
    EXPECT_FALSE(Shown("Canvas/Creation/Create")) << "no name yet";
}

TEST_F(ProfileCreationTest, TheCreateButtonShowsOnlyForTwoCharactersBesidesTheBlanks) {
    Start("Scenes/ProfileCreation");
    PassWelcome();
    struct Case {
        const char* name;
        bool valid;
    };
    // The rule counts characters, not bytes, and leaves blanks out: "  A  " is five characters
    // long but counts as one, while the second valid name is three bytes for two characters.
    const Case cases[] = {
        {"", false},     {"A", false},          {"\xC3\x89", false} /* one character, two bytes */,
        {"  A  ", false}, {"    ", false},       {"\xE3\x80\x80\xE3\x80\x80", false} /* ideographic spaces */,
        {"Al", true},    {"\xC3\x91u", true},   {" Jo ", true},
    };
    auto* field = Get("Canvas/Creation/Name").GetComponent<engine::ui::InputField>();
    for (const Case& c : cases) {
        // Setting the text is enough to show or hide the button; no frame is run before the
        // checks.
        field->SetText(c.name);
        EXPECT_EQ(Form().ValidateData(), c.valid) << "'" << c.name << "'";
        EXPECT_EQ(Shown("Canvas/Creation/Create"), c.valid) << "'" << c.name << "'";
    }
    field->SetText("  ");
    // Called directly, since the button is hidden for a blank name. The form has to refuse by
    // itself, with no profile made, nothing stored and no change of scene begun.
    Form().CreateProfile();
    EXPECT_EQ(ProfileManager::myProfile(), nullptr);
    EXPECT_FALSE(eng_->prefs().HasKey(std::string(ProfileManager::PROFILE)));
    EXPECT_FALSE(loader_->inTransition);
}

TEST_F(ProfileCreationTest, AFirstStartNamesAndDressesTheLearnerAndStoresTheProfile) {
    // Set before the profile is made, because its language comes from here and ends up in the
    // document. The fixture's TearDown removes the provider.
    ProfileManager::SetDefaultLanguageProvider([] { return engine::SystemLanguage::French; });
    Start("Scenes/ProfileCreation");
    PassWelcome();
    ASSERT_TRUE(player_->Tap("Canvas/Creation/Avatar"));
    ASSERT_TRUE(Shown("Canvas/CostumeChooser"));
    const int costumes = int(costumes_->GetAllCostumes().size());
    // One cell for each costume. It is an ASSERT because the steps below pick cells by index.
    ASSERT_EQ(Get("Canvas/CostumeChooser/Board/Grid").transform().childCount(), costumes);
    EXPECT_TRUE(Cell(0).GetComponent<engine::ui::Toggle>()->isOn) << "costume 0 until another is chosen";

    // A costume not won yet keeps its shadow and cannot be chosen.
    auto* lion = Cell(2).GetComponent<engine::ui::Toggle>();
    EXPECT_FALSE(lion->interactable);
    EXPECT_NE(Cell(2).transform().Find("Avatar")->gameObject().GetComponent<engine::ui::Image>()->color,
              engine::Color::White());
    // The tap itself succeeds, since the cell is there to be hit; what must not happen is a change
    // of the toggle or the closing of the chooser.
    ASSERT_TRUE(player_->Tap(Cell(2)));
    EXPECT_FALSE(lion->isOn);
    EXPECT_TRUE(Shown("Canvas/CostumeChooser"));

    ASSERT_TRUE(player_->Tap(Cell(1)));
    // Time for the chooser to shrink away before it is expected to be gone.
    eng_->RunSeconds(0.5);
    EXPECT_FALSE(Shown("Canvas/CostumeChooser")) << "a choice closes the chooser";
    EXPECT_EQ(ImageOf("Canvas/Creation/Avatar/Picture").sprite, costumes_->GetAvatar(1));
    EXPECT_EQ(TextOf("Canvas/Creation/Avatar/Title"), "Bunny");
    EXPECT_EQ(ProfileManager::myProfile(), nullptr) << "nothing is stored before the tick";

    ASSERT_TRUE(player_->Type("Canvas/Creation/Name", "  Alexandra Maria Lopez "));
    ASSERT_TRUE(player_->Tap("Canvas/Creation/Create"));
    FinishSwitch();
    EXPECT_EQ(Scene(), "Scenes/MainMenu");

    nlohmann::json doc = StoredDocument();
    ASSERT_EQ(doc["students"].size(), 1u);
    // The leading blanks go first, then the name is cut to 15 characters: 9 for "Alexandra", a
    // space, and 5 for "Maria".
    EXPECT_EQ(doc["students"][0]["name"], "Alexandra Maria");
    EXPECT_EQ(doc["students"][0]["costumeIndex"], 1);
    EXPECT_EQ(doc["students"][0]["grade"], "PreK");
    EXPECT_EQ(doc["studentIndex"], "0");
    EXPECT_EQ(doc["language"], "French");
}

// The name typed on a real keyboard, its keys coming through the window's SDL events.
TEST_F(ProfileCreationTest, AKeyboardsBackspaceMendsATypoAndItsReturnCreatesTheProfile) {
    Start("Scenes/ProfileCreation");
    test_support::SdlKeyboard keyboard(*eng_);
    ASSERT_TRUE(keyboard.ok()) << "SDL's dummy video driver is missing";
    PassWelcome();
    // The tap gives the field the focus, without which the keys would not reach it.
    ASSERT_TRUE(player_->Tap("Canvas/Creation/Name"));
    auto* field = Get("Canvas/Creation/Name").GetComponent<engine::ui::InputField>();
    ASSERT_TRUE(field->isFocused());
    ASSERT_TRUE(keyboard.Type("Lolz"));
    // Two backspaces take "Lolz" back to "Lo", and "la" then completes "Lola".
    ASSERT_TRUE(keyboard.Press(SDLK_BACKSPACE));
    ASSERT_TRUE(keyboard.Press(SDLK_BACKSPACE));
    ASSERT_TRUE(keyboard.Type("la"));
    EXPECT_EQ(field->text(), "Lola");
    EXPECT_EQ(ProfileManager::myProfile(), nullptr);

    // Return does the work of the Create button as well as leaving the field, so no tap follows.
    ASSERT_TRUE(keyboard.Press(SDLK_RETURN));
    EXPECT_FALSE(field->isFocused());
    FinishSwitch();
    EXPECT_EQ(Scene(), "Scenes/MainMenu");
    EXPECT_EQ(StoredDocument()["students"][0]["name"], "Lola");
}

TEST_F(ProfileCreationTest, AProfileStoredAlreadyGainsTheLearnerInsteadOfBeingReplaced) {
    MakeProfile({"Ana"});
    ProfileManager::SetProfile(std::nullopt);  // stored, not loaded: a start straight into the screen
    Start("Scenes/ProfileCreation");
    PassWelcome();
    ASSERT_TRUE(player_->Type("Canvas/Creation/Name", "Bo"));
    ASSERT_TRUE(player_->Tap("Canvas/Creation/Create"));
    // Read without waiting for the change of scene: the document is already written when the tap
    // on Create returns.
    nlohmann::json doc = StoredDocument();
    ASSERT_EQ(doc["students"].size(), 2u);
    EXPECT_EQ(doc["students"][0]["name"], "Ana");
    EXPECT_EQ(doc["students"][1]["name"], "Bo");
    // Bo is added after Ana, at index 1, and becomes the current learner.
    EXPECT_EQ(doc["studentIndex"], "1");
}

}  // namespace
}  // namespace learners
