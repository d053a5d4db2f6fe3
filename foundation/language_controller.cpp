/*
 * Keeps one process-wide table of localised texts and decides which language they are read in. CSV
 * rows become one list of strings per language, indexed by text id. A lookup loads the table on
 * first need, asks the profile binding for the language and falls back to a default the table has.
 * Changing the language goes out through the same binding and then raises the event. Table,
 * binding, event and warning record sit together in S(), so all LanguageController objects share
 * them.
 */
#include "foundation/language_controller.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "foundation/csv_reader.hpp"

namespace foundation {
namespace {

struct State {
    std::optional<LanguageTable> table;
    ProfileLanguageBinding binding;
    LanguageEvent updated;
    // Profile languages already warned about. CurrentLanguage runs on each GetText(id), so without
    // this set the same warning would be logged for text after text.
    std::set<Language> warnedMissing;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

// Skill categories in value order (PreK 1..14, K 100..113) and the text id of each name.
struct CategoryName {
    std::string_view suffix;
    int textId;
};
// CategoryTextId(int) uses the position as its index, so entries must keep their order; both
// grades share these names.
constexpr std::array<CategoryName, 14> kCategories{{
    {"Numbers_and_counting_up_to_5", 53},
    {"Numbers_and_counting_up_to_10", 61},
    {"Numbers_and_counting_up_to_20", 69},
    {"Comparing", 28},
    {"Positions", 32},
    {"Classify", 29},
    {"Patterns", 30},
    {"Size", 31},
    {"Flat_shapes", 236},
    {"Solid_shapes", 243},
    {"Addition_up_to_5", 257},
    {"Addition_up_to_10", 258},
    {"Substraction_up_to_5", 259},
    {"Substraction_up_to_10", 260},
}};

// A missing binding and a binding without a profile look the same to callers: both give nullopt.
std::optional<Language> ProfileLanguage() {
    const auto& b = S().binding;
    return b.get ? b.get() : std::nullopt;
}

std::string LanguageName(Language l) {
    std::string_view n = engine::SystemLanguageName(l);
    return n.empty() ? "language " + std::to_string(int(l)) : std::string(n);
}

}  // namespace


// ---- LanguageTable -----------------------------------------------------------------------

LanguageTable LanguageTable::FromCsv(const CsvTable& csv) {
    LanguageTable t;
    t.file_ = csv.file;
    std::vector<std::pair<std::string, Language>> columns;
    for (const std::string& key : csv.header) {
        auto lang = engine::SystemLanguageFromName(key);
        if (!lang) continue;
        // When two headers name the same language the first column wins; a second would push two
        // texts per row and shift the ids.
        if (std::find(t.languages_.begin(), t.languages_.end(), *lang) == t.languages_.end()) {
            t.languages_.push_back(*lang);
            columns.emplace_back(key, *lang);
        }
    }
    if (t.languages_.empty())
        throw CsvError(csv.file + ": no column is named after a language (English, Spanish, ...)");
    const bool hasEnglish = t.Has(Language::English);
    if (!hasEnglish)
        engine::Log::Error(csv.file + ": the localisation table has no English column; missing texts stay empty");

    t.count_ = int(csv.rows.size());
    for (auto& [key, lang] : columns) t.texts_[lang].reserve(csv.rows.size());
    for (const CsvRow& row : csv.rows) {
        const CsvValue* english = row.Find("English");
        // Each column gets exactly one entry per row, so the position in the list is the text id.
        // If row 5 (from 0) has no Spanish cell, Spanish text 5 is the English one, or an empty
        // string when that is absent too.
        for (auto& [key, lang] : columns) {
            const CsvValue* v = row.Find(key);
            if (!v) {
                engine::Log::Error(row.Where() + ": column '" + key + "': no text for text id " +
                                   std::to_string(t.texts_[lang].size()) +
                                   (english ? "; the English text is shown" : ""));
            }
            // Texts are shown as written: a cell such as "007" or "1.000" is not a number here.
            t.texts_[lang].push_back(v ? v->cell() : english ? english->cell() : std::string());
        }
    }
    return t;
}

bool LanguageTable::Has(Language language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

// The language is checked before the id. The reference points into the table, so it must not be
// kept across a reload or unload.
const std::string& LanguageTable::Text(int id, Language language) const {
    auto it = texts_.find(language);
    if (it == texts_.end())
        throw std::out_of_range("the localisation table " + file_ + " has no " + LanguageName(language) + " column");
    // FromCsv gives every list count_ entries, so this check guards the index below for any
    // language: with 3 rows, ids 0 to 2 pass and 3 throws.
    if (id < 0 || id >= count_)
        throw std::out_of_range("text id " + std::to_string(id) + " is not in the localisation table " + file_ +
                                " (ids 0 to " + std::to_string(count_ - 1) + ")");
    return it->second[size_t(id)];
}

// ---- LanguageController ------------------------------------------------------------------

void LanguageController::Awake() { Table(); }

const LanguageTable& LanguageController::Table() {
    if (!S().table) LoadTable(engine::Engine::Current().resources());
    return *S().table;
}

bool LanguageController::IsTableLoaded() { return S().table.has_value(); }

// The new table is built completely before it is assigned, so when reading or building throws, an
// earlier table stays in use.
void LanguageController::LoadTable(engine::Resources& resources, std::string_view path) {
    CsvTable csv = CSVReader::Read(resources, path);
    S().table = LanguageTable::FromCsv(csv);
}

void LanguageController::UseTable(LanguageTable table) { S().table = std::move(table); }

// Clearing the warnings lets a language missing from the next table be reported again. The binding
// and the subscribers stay.
void LanguageController::UnloadTable() {
    S().table.reset();
    S().warnedMissing.clear();
}

Language LanguageController::GetDefaultLanguage() {
    const LanguageTable& t = Table();
    Language device = engine::Device::Language();
    if (t.Has(device)) return device;
    // FromCsv refuses a table without languages, so a table it built has a first one to fall back
    // on.
    return t.Has(Language::English) ? Language::English : t.languages().front();
}

Language LanguageController::CurrentLanguage() {
    std::optional<Language> profile = ProfileLanguage();
    if (!profile) return GetDefaultLanguage();
    if (Table().Has(*profile)) return *profile;
    Language fallback = GetDefaultLanguage();
    // insert reports true only when the language was not in the set yet, which limits the warning
    // to the first time.
    if (S().warnedMissing.insert(*profile).second)
        engine::Log::Warning("the profile's language " + LanguageName(*profile) +
                             " has no column in the localisation table; texts are shown in " + LanguageName(fallback));
    return fallback;
}

std::string LanguageController::GetText(int id) { return Table().Text(id, CurrentLanguage()); }

// With a profile, a language the table lacks throws here; there is no fallback as in
// CurrentLanguage.
std::string LanguageController::GetText(int id, Language language) {
    if (!ProfileLanguage()) return Table().Text(id, GetDefaultLanguage());
    return Table().Text(id, language);
}

int LanguageController::CategoryTextId(int category) {
    // Both ranges map onto the same 14 entries: 14 and 113 both give 13, while 114 gives 14 and is
    // refused. 0 gives -1, which the size test would let through, hence the separate test for
    // values below 1.
    int index = category >= 100 ? category - 100 : category - 1;
    if (category < 1 || (category > 14 && category < 100) || index >= int(kCategories.size()))
        throw std::out_of_range("no skill category has the value " + std::to_string(category));
    return kCategories[size_t(index)].textId;
}

int LanguageController::CategoryTextId(std::string_view categoryName) {
    std::string_view suffix = categoryName;
    for (std::string_view grade : {"PreK_", "K_"})
        if (suffix.substr(0, grade.size()) == grade) {
            suffix.remove_prefix(grade.size());
            // Only one grade prefix may come off; "PreK_Comparing" leaves "Comparing", which gives
            // text 28.
            break;
        }
    // Equal sizes mean no prefix was removed, so a bare "Comparing" is refused although the list
    // contains it.
    if (suffix.size() != categoryName.size())
        for (auto& c : kCategories)
            if (c.suffix == suffix) return c.textId;
    throw std::out_of_range("no skill category is named \"" + std::string(categoryName) + "\"");
}

std::string LanguageController::GetCategoryText(int category) { return GetText(CategoryTextId(category)); }

std::string LanguageController::GetCategoryText(std::string_view categoryName) {
    return GetText(CategoryTextId(categoryName));
}

std::vector<Language> LanguageController::GetAvailableLanguages() { return Table().languages(); }

bool LanguageController::SetLanguage(Language language) {
    if (!Table().Has(language)) {
        engine::Log::Error("SetLanguage: the localisation table has no " + LanguageName(language) +
                           " column; the language is not changed");
        return false;
    }
    bool stored = false;
    if (S().binding.set)
        stored = S().binding.set(language);
    else
        engine::Log::Error("SetLanguage: no profile store is connected; " + LanguageName(language) + " is not stored");
    // Raised after storing because listeners read the language back through the binding; raised
    // earlier, they would show the old one.
    S().updated.Raise();
    return stored;
}

LanguageEvent& LanguageController::LanguageUpdatedEvent() { return S().updated; }

// Replaces both functions without raising the event, so labels already shown keep their text until
// something refreshes them.
void LanguageController::SetProfileBinding(ProfileLanguageBinding binding) { S().binding = std::move(binding); }

const ProfileLanguageBinding& LanguageController::profileBinding() { return S().binding; }

}  // namespace foundation
