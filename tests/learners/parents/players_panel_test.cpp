// The grown-ups' area as a family meets it: a new player named on a real keyboard (its keys come
// through the window's SDL events), a typo mended in "Change name", and, after a change of
// language, not one shown text left in the old language on any panel or popup.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/prefs.hpp"
#include "engine/test_player.hpp"
#include "engine/text/input_field.hpp"
#include "engine/text/text_label.hpp"
#include "foundation/language_controller.hpp"
#include "learners/costumes.hpp"
#include "learners/parents/report_panels.hpp"
#include "parents_fixture.hpp"
#include "support/sdl_keyboard.hpp"

namespace learners {
namespace {

using Language = engine::SystemLanguage;
using testing::FixtureStudent;

// Plays the parents' scene as a family would, with a saved profile behind it. The set-up binds the
// language controller to the profile, saves two learners and only then loads the scene, so the
// panels come up on known data. One test follows a name from key events through the input field to
// the learner in memory and the stored JSON. The other changes English to Spanish on several
// screens and looks up each shown label in a table of English texts.
class PlayersPanelTest : public testing::ParentsFixture {
protected:
    void SetUp() override {
        ParentsFixture::SetUp();
        // The binding is a pair of functions, one reading the language from the profile and one
        // writing it there. It is static state, so TearDown has to clear it.
        foundation::LanguageController::SetProfileBinding({&ProfileManager::ProfileLanguage, &ProfileManager::SetLanguage});
        Student bo;
        bo.name = "Bo";
        bo.costumeIndex = 1;
        UseProfile({FixtureStudent(), bo});  // two of three places: one slot stays empty
        // Saved before the scene loads, so that StoredDocument has a document to read even before
        // a test changes anything.
        ASSERT_TRUE(ProfileManager::SaveProfile());
        // The costume manager sits on the persistent object, so it is still there after the scene
        // load on the next line.
        MakeGameManager()->AddComponent<StudentCostumeManager>();
        ASSERT_TRUE(eng_->world().LoadSceneNow("Scenes/ParentsMenu"));
        eng_->Step(1.0 / 60);
        player_ = std::make_unique<engine::TestPlayer>(*eng_);
    }
    // The player was built on the engine, so it goes before the base fixture takes its turn. The
    // empty binding keeps the next test from calling into this one's profile functions.
    void TearDown() override {
        player_.reset();
        foundation::LanguageController::SetProfileBinding({});
        ParentsFixture::TearDown();
    }
    // Throws instead of returning null, so a wrong path fails the test with that path in the
    // message and TextOf and NameField can use the result directly.
    engine::GameObject& Get(std::string_view path) {
        engine::GameObject* o = Find(path);
        if (!o) throw std::logic_error("no active object at " + std::string(path));
        return *o;
    }
    std::string TextOf(std::string_view path) { return Get(path).GetComponent<engine::ui::Text>()->GetText(); }
    engine::ui::InputField& NameField() { return *Get("Canvas/NameEditor/Card/Field").GetComponent<engine::ui::InputField>(); }
    size_t Learners() { return ProfileManager::myProfile()->students.size(); }
    // Reads what was really stored, as against the profile in memory that Learners counts. With
    // nothing stored, the default "null" parses to a JSON null and not to a parse error.
    nlohmann::json StoredDocument() {
        return nlohmann::json::parse(eng_->prefs().GetString(ProfileManager::PROFILE, "null"));
    }

    std::unique_ptr<engine::TestPlayer> player_;
};

// Tapping a free slot only opens the editor; the learner is made when the name is confirmed. The
// count therefore stays at 2 after the close and reaches 3 after return.
TEST_F(PlayersPanelTest, ANewPlayerIsNamedOnAKeyboardAndClosingTheEditorAddsNobody) {
    test_support::SdlKeyboard keyboard(*eng_);
    ASSERT_TRUE(keyboard.ok()) << "SDL's dummy video driver is missing";
    ASSERT_TRUE(player_->Tap("Canvas/Tabs/Players"));
    // Ana is the current player and Bo takes one of the other places, which leaves Slot1 free.
    ASSERT_EQ(TextOf("Canvas/Panels/Players/Others/Slot1/Name"), "New player");

    // Tapped, then closed: nobody is added, the current player stays.
    ASSERT_TRUE(player_->Tap("Canvas/Panels/Players/Others/Slot1"));
    ASSERT_TRUE(Find("Canvas/NameEditor"));
    EXPECT_EQ(TextOf("Canvas/NameEditor/Card/Title"), "New player");
    ASSERT_TRUE(player_->Tap("Canvas/NameEditor/Card/Close"));
    eng_->RunSeconds(0.5);
    EXPECT_FALSE(Find("Canvas/NameEditor"));
    EXPECT_EQ(Learners(), 2u);
    EXPECT_EQ(StoredDocument()["students"].size(), 2u);
    EXPECT_EQ(TextOf("Canvas/Panels/Players/Current/Name"), "Ana");

    // Tapped again: a typo mended with backspace, and return confirms the name.
    ASSERT_TRUE(player_->Tap("Canvas/Panels/Players/Others/Slot1"));
    ASSERT_TRUE(player_->Tap("Canvas/NameEditor/Card/Field"));
    ASSERT_TRUE(keyboard.Type("Cyy"));
    ASSERT_TRUE(keyboard.Press(SDLK_BACKSPACE));
    // Three typed letters less one backspace, checked in the field itself before return closes the
    // editor.
    EXPECT_EQ(NameField().text(), "Cy");
    ASSERT_TRUE(keyboard.Press(SDLK_RETURN));
    eng_->RunSeconds(0.5);
    EXPECT_FALSE(Find("Canvas/NameEditor")) << "return saves and closes, as the save button does";
    ASSERT_EQ(Learners(), 3u);
    EXPECT_EQ(TextOf("Canvas/Panels/Players/Current/Name"), "Cy");
    nlohmann::json doc = StoredDocument();
    ASSERT_EQ(doc["students"].size(), 3u);
    EXPECT_EQ(doc["students"][2]["name"], "Cy");
    // The new learner stands third, so its index is 2, and it has become the current one. The
    // index is stored as a string and is compared as one.
    EXPECT_EQ(doc["studentIndex"], "2");

    // "Change name" on the current player: the last letter mended on the keyboard.
    ASSERT_TRUE(player_->Tap("Canvas/Panels/Players/Current/Rename"));
    EXPECT_EQ(TextOf("Canvas/NameEditor/Card/Title"), "Change name");
    ASSERT_TRUE(player_->Tap("Canvas/NameEditor/Card/Field"));
    EXPECT_EQ(NameField().text(), "Cy");
    // The editor opens with the present name: "Cy" loses its last letter and "C" + "ora" makes
    // "Cora".
    ASSERT_TRUE(keyboard.Press(SDLK_BACKSPACE));
    ASSERT_TRUE(keyboard.Type("ora"));
    // The keypad's enter is a different key code from return and has to confirm as well.
    ASSERT_TRUE(keyboard.Press(SDLK_KP_ENTER));
    eng_->RunSeconds(0.5);
    // Renaming edits the learner in place, so the count must not grow.
    EXPECT_EQ(Learners(), 3u);
    EXPECT_EQ(StoredDocument()["students"][2]["name"], "Cora");
}

// Every text of the table whose English differs from its Spanish, as it would show: whole, or
// the part before a number or a name is put in.
struct EnglishTexts {
    // Both maps lead from an English text to its id. When two ids share a text, emplace keeps the
    // first, which is enough to name the leftover.
    std::map<std::string, int> whole;
    std::map<std::string, int> starts;
    EnglishTexts() {
        const foundation::LanguageTable& table = foundation::LanguageController::Table();
        for (int id = 0; id < table.count(); ++id) {
            const std::string& en = table.Text(id, Language::English);
            // A text that reads the same in Spanish cannot tell which language a label is in and
            // would be reported as a leftover, so it is left out.
            if (en == table.Text(id, Language::Spanish) || en.starts_with("[id ")) continue;
            // The text is cut at its first # or %, as the rest is replaced when shown: "Week #"
            // would be kept as "Week ". A start of fewer than four characters is dropped, because
            // it could match labels that have nothing to do with it.
            size_t slot = en.find_first_of("#%");
            if (slot == std::string::npos)
                whole.emplace(en, id);
            else if (slot >= 4)
                starts.emplace(en.substr(0, slot), id);
        }
    }
    // The id of the English text a label shows, or -1.
    int Find(const std::string& shown) const {
        // Whole texts come first; the starts are tried only when no exact match exists.
        if (auto it = whole.find(shown); it != whole.end()) return it->second;
        for (const auto& [start, id] : starts)
            if (shown.starts_with(start)) return id;
        return -1;
    }
};

TEST_F(PlayersPanelTest, AfterALanguageChangeNoShownTextIsLeftInTheOldLanguage) {
    const EnglishTexts english;
    struct Screen {
        const char* name;
        std::vector<const char*> taps;
    };
    // Each screen lists the taps that lead to it. "first category" is a marker and not a path; the
    // loop turns it into a tap on the first child of the category list.
    const Screen screens[] = {
        {"activity", {"Canvas/Tabs/Activity"}},
        {"progress with a skill open", {"Canvas/Tabs/Progress", "first category"}},
        {"players", {"Canvas/Tabs/Players"}},
        {"players with the costume chooser", {"Canvas/Tabs/Players", "Canvas/Panels/Players/Current/Dress"}},
        {"players with the editor of a new player", {"Canvas/Tabs/Players", "Canvas/Panels/Players/Others/Slot1"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // The round before ended in Spanish, so each screen is first put back into English.
        ASSERT_TRUE(foundation::LanguageController::SetLanguage(Language::English));
        for (const char* tap : screen.taps) {
            if (std::string_view(tap) == "first category")
                ASSERT_TRUE(player_->Tap(Get("Canvas/Panels/Progress/Categories/List/Content").transform().GetChild(0).gameObject()));
            else
                ASSERT_TRUE(player_->Tap(tap));
        }
        eng_->RunSeconds(0.5);
        // Proves that the lookup works on this screen. Without it, a screen with no known texts
        // would pass the Spanish check while showing nothing of use.
        int englishShown = 0;
        for (auto* label : eng_->world().FindObjectsOfType<engine::ui::Text>())
            if (label->isActiveAndEnabled() && english.Find(label->GetText()) >= 0) ++englishShown;
        ASSERT_GT(englishShown, 3) << "the screen shows English texts before the change";

        ASSERT_TRUE(foundation::LanguageController::SetLanguage(Language::Spanish));
        eng_->Step(1.0 / 60);
        // The labels are collected afresh, so those made by the change itself are checked too.
        for (auto* label : eng_->world().FindObjectsOfType<engine::ui::Text>()) {
            if (!label->isActiveAndEnabled()) continue;
            int id = english.Find(label->GetText());
            // EXPECT lets the loop go on, so one run names every leftover label with its path and
            // text id.
            EXPECT_LT(id, 0) << label->gameObject().path() << " still shows \"" << label->GetText() << "\" (text " << id
                             << ") in English";
        }
        // Here the right Spanish word is asked for, not just the absence of an English one.
        if (screen.taps.size() == 2 && std::string_view(screen.taps[1]) == "first category") {
            EXPECT_EQ(TextOf("Canvas/Panels/Progress/Categories/Grade"), "Prekínder");
        }

        // Back to the plain panels for the next screen.
        for (const char* popup : {"Canvas/NameEditor", "Canvas/CostumeChooser", "Canvas/Panels/Progress/Skill"})
            if (engine::GameObject* o = Find(popup)) o->SetActive(false);
    }
}

}  // namespace
}  // namespace learners
