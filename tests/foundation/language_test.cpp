// Localised texts: the table, the choice of language, labels that refresh, the language picker.
#include <gtest/gtest.h>

#include <optional>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/text/text_label.hpp"
#include "engine/types.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/label_target.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/language_picker.hpp"
#include "foundation/load_text.hpp"
#include "foundation/registry.hpp"

using namespace foundation;
using engine::LogLevel;
using L = engine::SystemLanguage;

namespace {

struct RichLabel : engine::Component {
    std::string text;
};
// The plain counterpart of RichLabel, a separate type so that a test can tell which of two labels
// on one object was written.
struct PlainLabel : engine::Component {
    std::string text;
};

// Stands in for the profile store: a language when a profile exists, and its saves.
struct FakeProfile {
    // Empty means that no profile exists. Tests change it after Install too, because the installed
    // lambdas read it again on each call.
    std::optional<L> language;
    // Counts accepted stores, including those that write the language already set.
    int saves = 0;
    // Both lambdas capture this, so the binding must be dropped before the object dies; the
    // fixture's TearDown does that.
    void Install() {
        LanguageController::SetProfileBinding({
            [this] { return language; },
            [this](L l) {
                // False reports that nothing was stored, and SetLanguage passes that result on to
                // its caller.
                if (!language) return false;
                language = l;
                ++saves;
                return true;
            },
        });
    }
};

// Fixture for the language tests. The table, the profile binding, the label kinds and the device
// override are static state that outlives a test, so SetUp and TearDown both reset the table, the
// binding and the override. A test then loads the fixture table or leaves it unloaded to get the
// shipped one, installs the profile if it needs one, and builds labels with MakeLabel.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterFoundationTypes();
        // Binding gives LoadText a writer and a reader for a component type. The group decides
        // which label is used when an object carries both kinds.
        LabelKinds::Bind<RichLabel>(LabelKinds::Group::Rich, [](RichLabel& l, const std::string& s) { l.text = s; },
                                    [](const RichLabel& l) { return l.text; });
        LabelKinds::Bind<PlainLabel>(LabelKinds::Group::Plain, [](PlainLabel& l, const std::string& s) { l.text = s; },
                                     [](const PlainLabel& l) { return l.text; });
        // With the table unloaded, the next access loads the shipped table unless UseFixtureTable
        // comes first.
        LanguageController::UnloadTable();
        LanguageController::SetProfileBinding({});
        // Pins the device language, so results don't depend on the machine that runs the tests.
        engine::Device::SetLanguageOverride(L::English);
    }
    // Runs before the fixture's members are destroyed, so the binding lets go of profile while it
    // still exists.
    void TearDown() override {
        LanguageController::UnloadTable();
        LanguageController::SetProfileBinding({});
        engine::Device::SetLanguageOverride(std::nullopt);
    }
    // Loads a small table with ids 0 to 5 in English, Spanish and French. The Resources object is
    // local: the table stays usable after it is gone.
    void UseFixtureTable() {
        engine::Resources fixtures({std::filesystem::path(EM_TEST_FIXTURES) / "foundation"});
        LanguageController::LoadTable(fixtures);
    }
    // Builds an object with one label and a LoadText. Both returned pointers belong to the world's
    // object, so they dangle once that object is destroyed.
    template <class Label = RichLabel>
    std::pair<LoadText*, Label*> MakeLabel(const char* name, int textId) {
        engine::GameObject* o = eng.world().CreateObject(name);
        // Kept inactive while it is put together: the first refresh runs on enabling and needs
        // both the label and the final textId.
        o->SetActive(false);
        auto* label = o->AddComponent<Label>();
        auto* lt = o->AddComponent<LoadText>();
        lt->textId = textId;
        o->SetActive(true);
        return {lt, label};
    }

    engine::Engine eng;
    FakeProfile profile;
};

}  // namespace

TEST_F(LanguageTest, TableKeepsTextsAsWrittenSkipsBlankLinesAndFillsMissingCellsFromEnglish) {
    engine::LogCapture log;
    UseFixtureTable();
    const LanguageTable& t = LanguageController::Table();
    EXPECT_EQ(t.languages(), (std::vector<L>{L::English, L::Spanish, L::French}));  // "Notes" is no language
    // Ids run from 0 to 5, which makes 6 below the first id outside the table.
    EXPECT_EQ(t.count(), 6);
    EXPECT_EQ(t.Text(2, L::Spanish), "Equis");  // the blank line took no id
    EXPECT_EQ(t.Text(3, L::French), "007");     // not the number 7
    // The comma is part of the cell and must not split it into two columns.
    EXPECT_EQ(t.Text(5, L::Spanish), "Hola, tú");
    // The short row: French is missing, English stands in, and the gap is reported.
    EXPECT_EQ(t.Text(4, L::French), "Short");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "languages.csv:7: column 'French': no text for text id 4"));
    EXPECT_THROW(t.Text(6, L::English), std::out_of_range);
    // A language without a column throws, unlike a single missing cell, which falls back to
    // English.
    EXPECT_THROW(t.Text(0, L::Italian), std::out_of_range);
}

TEST_F(LanguageTest, LanguageComesFromTheProfileElseTheDeviceWhenTheTableHasItElseEnglish) {
    // One row per way of choosing: no profile, a profile language the table has, and one it lacks.
    struct Case {
        std::optional<L> profileLanguage;
        L device;
        const char* text0;
    } cases[] = {
        {std::nullopt, L::Spanish, "Hola"},
        {std::nullopt, L::French, "Bonjour"},
        {std::nullopt, L::German, "Hello"},  // no German column
        {L::Spanish, L::French, "Hola"},
        {L::English, L::Spanish, "Hello"},
        {L::Italian, L::French, "Bonjour"},  // a profile language the table lacks: the default
    };
    UseFixtureTable();
    profile.Install();
    for (auto& c : cases) {
        engine::LogCapture log;
        profile.language = c.profileLanguage;
        engine::Device::SetLanguageOverride(c.device);
        // The table is loaded once and the language is worked out on each call. In the last case
        // the profile says Italian, which has no column, so the device's French decides and text 0
        // is "Bonjour".
        EXPECT_EQ(LanguageController::GetText(0), c.text0)
            << "profile " << (c.profileLanguage ? engine::SystemLanguageName(*c.profileLanguage) : "none")
            << ", device " << engine::SystemLanguageName(c.device);
    }
    // Without a profile the picker's explicit language is ignored; with one it is honoured.
    profile.language.reset();
    engine::Device::SetLanguageOverride(L::German);
    // German has no column, so the default drops from the device language to English.
    EXPECT_EQ(LanguageController::GetDefaultLanguage(), L::English);
    EXPECT_EQ(LanguageController::GetText(0, L::French), "Hello");
    profile.language = L::Spanish;
    // The explicit French wins over the profile's Spanish, which alone would give "Hola".
    EXPECT_EQ(LanguageController::GetText(0, L::French), "Bonjour");
}

TEST_F(LanguageTest, SetLanguageStoresInTheProfileAndRaisesTheEventButRefusesAColumnTheTableLacks) {
    engine::LogCapture log;
    UseFixtureTable();
    profile.language = L::English;
    profile.Install();
    int raised = 0;
    // The handler refers to the local counter, so it has to be unsubscribed before the test
    // returns.
    int id = LanguageController::LanguageUpdatedEvent().Subscribe([&] { ++raised; });

    EXPECT_TRUE(LanguageController::SetLanguage(L::French));
    EXPECT_EQ(profile.language, L::French);
    EXPECT_EQ(profile.saves, 1);
    EXPECT_EQ(raised, 1);

    // A refused language changes nothing: the profile keeps French and the event isn't raised, so
    // the counter stays at 1.
    EXPECT_FALSE(LanguageController::SetLanguage(L::German));
    EXPECT_EQ(profile.language, L::French);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no German column"));

    // No profile yet: nothing is stored, labels still refresh.
    profile.language.reset();
    // False has two meanings. Here the language was acceptable but couldn't be stored, and the
    // event is still raised; for German above it was refused outright.
    EXPECT_FALSE(LanguageController::SetLanguage(L::Spanish));
    EXPECT_EQ(raised, 2);
    LanguageController::LanguageUpdatedEvent().Unsubscribe(id);
}

TEST_F(LanguageTest, EveryEnabledLabelRefreshesOnTheLanguageChange) {
    engine::LogCapture log;
    UseFixtureTable();
    profile.language = L::English;
    profile.Install();

    auto [hello, helloLabel] = MakeLabel("Hello", 0);
    auto [plainX, plainLabel] = MakeLabel<PlainLabel>("Plain", 2);
    auto [hidden, hiddenLabel] = MakeLabel("Hidden", 0);
    auto [gone, goneLabel] = MakeLabel("Gone", 0);
    auto [broken, brokenLabel] = MakeLabel("Broken", 0);
    // Both kinds on one object: the rich-text label is the one written.
    engine::GameObject* both = eng.world().CreateObject("Both");
    both->SetActive(false);
    // The plain label is added first, so the rich one is not chosen merely for its place in the
    // component order.
    auto* bothPlain = both->AddComponent<PlainLabel>();
    auto* bothRich = both->AddComponent<RichLabel>();
    both->AddComponent<LoadText>()->textId = 2;
    both->SetActive(true);

    EXPECT_EQ(helloLabel->text, "Hello");
    EXPECT_EQ(plainLabel->text, "X");
    EXPECT_EQ(bothRich->text, "X");
    EXPECT_EQ(bothPlain->text, "");

    hidden->gameObject().SetActive(false);
    EXPECT_FALSE(hidden->listening());
    // The destroyed label had subscribed when it was enabled. The language change below must not
    // reach it.
    eng.world().DestroyImmediate(&gone->gameObject());
    // Set after the first refresh succeeded, so the failure happens inside the event, among the
    // other listeners.
    broken->textId = 99;  // out of the table: its refresh fails alone

    LanguageController::SetLanguage(L::Spanish);
    EXPECT_EQ(helloLabel->text, "Hola");
    EXPECT_EQ(plainLabel->text, "Equis");
    EXPECT_EQ(bothRich->text, "Equis");
    EXPECT_EQ(hiddenLabel->text, "Hello");  // disabled: not refreshed...
    EXPECT_TRUE(log.Contains(LogLevel::Error, "text id 99 is not in the localisation table"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Broken'"));

    // Enabling refreshes with the current language, so the label catches up on the change it
    // missed.
    hidden->gameObject().SetActive(true);  // ...until it is shown again
    EXPECT_EQ(hiddenLabel->text, "Hola");

    // autoSetText off: shows nothing by itself and ignores the change.
    engine::GameObject* manual = eng.world().CreateObject("Manual");
    manual->SetActive(false);
    auto* manualLabel = manual->AddComponent<RichLabel>();
    // Switched off while the object is inactive, since enabling would otherwise write text 0
    // straight away.
    manual->AddComponent<LoadText>()->autoSetText = false;
    manual->SetActive(true);
    LanguageController::SetLanguage(L::French);
    EXPECT_EQ(manualLabel->text, "");
    // Shows that the event did go round, so the empty manual label was skipped by its own setting.
    EXPECT_EQ(helloLabel->text, "Bonjour");
}

TEST_F(LanguageTest, SetTextWritesComposedTextsAndALabelObjectWithoutALabelIsAnError) {
    UseFixtureTable();
    profile.language = L::English;
    profile.Install();
    auto [lt, label] = MakeLabel("Sentence", 0);

    // The first "#" takes the variable and the remaining one is removed: "a#b#c" with "X" gives
    // "aXbc".
    lt->SetText(1, 2);  // a#b#c with X
    EXPECT_EQ(label->text, "aXbc");
    // Composing from two ids leaves textId alone, while the one-id form below stores its id.
    EXPECT_EQ(lt->textId, 0);
    lt->SetText(0, 2);  // no "#": appended
    EXPECT_EQ(label->text, "HelloX");
    lt->SetText(2);
    EXPECT_EQ(lt->textId, 2);
    // A ready string is written unchanged; the "#" in its colour tag is not taken for a variable's
    // place.
    lt->SetText(std::string("<color=#4D86D7>3</color>"));
    EXPECT_EQ(label->text, "<color=#4D86D7>3</color>");

    EXPECT_EQ(LoadText::InsertVariable("##", "V"), "V");
    EXPECT_EQ(LoadText::InsertVariable("", "V"), "V");

    engine::LogCapture log;
    engine::GameObject* bare = eng.world().CreateObject("Bare");
    // The object is already active, so adding the component enables it at once, and the log
    // capture has to exist by then.
    bare->AddComponent<LoadText>();  // OnEnable's refresh fails and is logged by the hook guard
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no text label"));
}

TEST_F(LanguageTest, ThePickerOffersTheTableLanguagesWrapsAroundAndStoresOnEveryDisplay) {
    // The shipped table, from the source data folder.
    profile.language = L::Spanish;
    profile.Install();
    // Created before the picker, so it is already listening when the picker changes the language.
    auto [hello, helloLabel] = MakeLabel("Title", LanguageController::CategoryTextId("PreK_Comparing"));
    EXPECT_EQ(helloLabel->text, "Comparar");

    engine::GameObject* picker = eng.world().CreateObject("Picker");
    // The selector shows its language when enabled, so the label it writes to must be on the
    // object first.
    picker->SetActive(false);
    auto* name = picker->AddComponent<RichLabel>();
    auto* selector = picker->AddComponent<LeftRightSelector>();
    picker->SetActive(true);

    EXPECT_EQ(selector->languages(), (std::vector<L>{L::English, L::Spanish, L::French, L::Italian, L::Portuguese}));
    EXPECT_EQ(selector->selectedLanguage(), L::Spanish);
    EXPECT_EQ(name->text, "Español");
    EXPECT_EQ(profile.saves, 1);  // opening the picker stores the language even unchanged

    // The languages are indexed 0 to 4 and Spanish is 1, so moving left gives 0, English. The next
    // move left wraps to 4, Portuguese.
    selector->Move(false);
    EXPECT_EQ(name->text, "English");
    EXPECT_EQ(helloLabel->text, "Comparing");
    selector->Move(false);  // before the first: the last
    EXPECT_EQ(name->text, "Português");
    EXPECT_EQ(profile.language, L::Portuguese);
    selector->Move(true);  // after the last: the first
    EXPECT_EQ(name->text, "English");
    // One save on opening plus three moves.
    EXPECT_EQ(profile.saves, 4);
}

TEST_F(LanguageTest, ShippedTableHasARealTextForEveryNamedIdInAllFiveLanguages) {
    // Opened before the first Table() call, because that call loads the file and would log its
    // gaps.
    engine::LogCapture log;
    const LanguageTable& t = LanguageController::Table();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(t.languages(), (std::vector<L>{L::English, L::Spanish, L::French, L::Italian, L::Portuguese}));
    const int named[] = {20, 28, 29, 30, 31, 32, 53, 61, 69, 236, 243, 257, 258, 259, 260, 652, 709, 721, 722};
    // The highest named id is 722, so at least 723 rows are needed.
    EXPECT_GE(t.count(), 723);
    for (int id : named)
        for (L l : t.languages()) {
            const std::string& s = t.Text(id, l);
            EXPECT_FALSE(s.empty() || s.starts_with("[id ")) << id << " " << engine::SystemLanguageName(l);
        }
    // Free rows carry their own id, so the table can be read by position.
    for (int id = 0; id < t.count(); ++id)
        for (L l : t.languages())
            if (t.Text(id, l).starts_with("[id ")) { EXPECT_EQ(t.Text(id, l), "[id " + std::to_string(id) + "]"); }
    EXPECT_EQ(t.Text(721, L::English).find('%') != std::string::npos, true);
    // Both grades' categories share their names.
    EXPECT_EQ(LanguageController::CategoryTextId(1), 53);
    EXPECT_EQ(LanguageController::CategoryTextId(113), 260);
    EXPECT_EQ(LanguageController::CategoryTextId("K_Size"), LanguageController::CategoryTextId(8));
    // An unknown number or name throws instead of yielding some default text.
    EXPECT_THROW(LanguageController::CategoryTextId(15), std::out_of_range);
    EXPECT_THROW(LanguageController::CategoryTextId("Size"), std::out_of_range);
}

// Repeats the refresh with the engine's own label components, for which SetUp makes no binding
// itself.
TEST_F(LanguageTest, TheScreenLayersLabelsReceiveTheTexts) {
    UseFixtureTable();
    profile.language = L::French;
    profile.Install();
    engine::GameObject* o = eng.world().CreateObject("Label");
    o->SetActive(false);
    auto* plain = o->AddComponent<engine::ui::Text>();
    // textId is left at its default of 0, which is "Bonjour" in French.
    o->AddComponent<LoadText>();
    o->SetActive(true);
    EXPECT_EQ(plain->GetText(), "Bonjour");

    engine::GameObject* r = eng.world().CreateObject("Rich");
    r->SetActive(false);
    auto* rich = r->AddComponent<engine::ui::RichTextLabel>();
    r->AddComponent<LoadText>()->textId = 5;
    r->SetActive(true);
    EXPECT_EQ(rich->GetText(), "Salut, toi");
    LanguageController::SetLanguage(L::Spanish);
    EXPECT_EQ(rich->GetText(), "Hola, tú");
    EXPECT_EQ(plain->GetText(), "Hola");
}
