// Localised texts and the app's language. Every on-screen and spoken text comes from one table,
// "Languages/languages", with one column per language; a text is addressed by its row (the text
// id). The language is the learner profile's; before a profile exists it is the device language
// when the table has a column for it, else English. Changing the language stores it in the
// profile and raises LanguageUpdatedEvent, on which every label refreshes.
//
// The profile lives in the learners layer, above this one: it connects itself through
// SetProfileBinding at start-up. Until it does, there is no profile.
#pragma once
#include "engine/event.hpp"
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/device.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace engine {
class Resources;
}

namespace foundation {

struct CsvTable;

using Language = engine::SystemLanguage;

// The language-change event (engine/event.hpp rules): every on-screen text refreshes on it.
class LanguageEvent : public engine::Event<> {
public:
    LanguageEvent() : engine::Event<>("language change: a text refresh") {}
    // Returns an id for Unsubscribe (never 0). With an owner, the handler lives as long as it.
    int Subscribe(Handler handler, engine::Handle<engine::Object> owner = {}) { return Add(std::move(handler), owner); }
    void Unsubscribe(int id) { Remove(id); }
    void Raise() { Invoke(); }
    size_t subscriberCount() const { return count(); }
};

// How the controller reaches the profile's language (installed by the profile store).
struct ProfileLanguageBinding {
    // The profile's language; nullopt when no profile is loaded.
    std::function<std::optional<Language>()> get;
    // Stores the language in the profile and saves it; false when there is no profile.
    std::function<bool(Language)> set;
};

// The texts of every language, in text-id order, as loaded from the table.
class LanguageTable {
public:
    // Builds the table from CSV rows. Columns whose header is not a language name are ignored.
    // A row without a cell for a language takes the English text there (logged with file and
    // line), so ids never shift. Throws CsvError when no column names a language.
    static LanguageTable FromCsv(const CsvTable& csv);

    const std::string& file() const { return file_; }
    const std::vector<Language>& languages() const { return languages_; }  // header order
    bool Has(Language language) const;
    int count() const { return count_; }
    // The text; throws std::out_of_range naming the id or the language when either is unknown.
    const std::string& Text(int id, Language language) const;

private:
    std::string file_;
    std::vector<Language> languages_;
    std::map<Language, std::vector<std::string>> texts_;
    int count_ = 0;
};

// Component placed in the first scene; its creation loads the table. All state is process-wide.
class LanguageController : public engine::Component {
public:
    static constexpr const char* kTablePath = "Languages/languages";
    // The text each language's picker entry shows (the language's own name).
    static constexpr int kLanguageNameTextId = 709;

    void Awake() override;

    // The text in the current language (the profile's, else the default language).
    static std::string GetText(int id);
    // The text in `language`; with no profile the argument is ignored and the default language
    // is used (the language only takes effect through the profile).
    static std::string GetText(int id, Language language);
    // The name of a skill category by its value (1 to 14 for PreK, 100 to 113 for K) or by its
    // name ("PreK_Comparing", "K_Size", ...). Throws std::out_of_range for an unknown category.
    static std::string GetCategoryText(int category);
    static std::string GetCategoryText(std::string_view categoryName);
    static int CategoryTextId(int category);
    static int CategoryTextId(std::string_view categoryName);

    // The device language when the table has a column for it, else English. Loads the table.
    static Language GetDefaultLanguage();
    // The language texts come in now: the profile's when it is one of the table's languages,
    // else the default (a profile language the table lacks is warned about once).
    static Language CurrentLanguage();
    // A new list of the table's languages in column order.
    static std::vector<Language> GetAvailableLanguages();
    // Stores the language in the profile (which saves it), then raises LanguageUpdatedEvent.
    // A language the table has no column for is refused (logged, false, no event). Returns
    // whether the profile took it; the event is raised either way.
    static bool SetLanguage(Language language);

    static LanguageEvent& LanguageUpdatedEvent();

    static void SetProfileBinding(ProfileLanguageBinding binding);
    static const ProfileLanguageBinding& profileBinding();

    // ---- The table ----
    // Loaded on first need from kTablePath through the current engine's resources and kept for
    // the process. Throws CsvError when the table is missing (the next call tries again).
    static const LanguageTable& Table();
    static bool IsTableLoaded();
    // Tools and tests: load from other resources, install a table, or forget it.
    static void LoadTable(engine::Resources& resources, std::string_view path = kTablePath);
    static void UseTable(LanguageTable table);
    static void UnloadTable();
};

}  // namespace foundation
