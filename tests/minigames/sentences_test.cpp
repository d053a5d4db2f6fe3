// Every sentence a shipped exercise can say, in all five languages, with a masculine and a
// feminine noun in the singular and the plural. The exercises are read from the game's own data
// (both grades' catalogues, each exercise's loader template, its layouts and their pools), so an
// exercise added later is checked without touching this file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "app/startup.hpp"
#include "engine/document.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "learners/game_data_manager.hpp"
#include "lesson/game.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SystemLanguage;
using learners::GameKey;
using learners::Grade;
using lesson::Game;
using Kind = Game::GameTextType;

const SystemLanguage kLanguages[] = {SystemLanguage::English, SystemLanguage::Spanish, SystemLanguage::French,
                                     SystemLanguage::Italian, SystemLanguage::Portuguese};
// A number as the minigames put one into a sentence.
const std::string kNumber = "<color=#4D86D7><size=40>3</size></color>";

// Splits at each separator and keeps empty parts, so the number of parts is one more than the
// number of separators. The result has at least one part, which lets callers read element 0
// without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // std::getline gives no last part when the text is empty or ends with the separator, so it is
    // added here: "a|" becomes "a" and "", and "" becomes one empty part. Without this, a choice
    // with an empty second form would look like no choice at all.
    if (s.empty() || s.back() == sep) parts.push_back("");
    return parts;
}
// Splits at whitespace and treats a run of spaces as one gap, so a doubled space does not count as
// a differing word. Doubled spaces are looked for in the composed sentences instead.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// One sentence list of one layout of one exercise, with the nouns its pools deal.
struct SentenceList {
    // The exercise name must stay first and hold no comma, because the catalogue test cuts this
    // text at its first comma to get the name back.
    std::string where;  // "PreK_1b_LearnToCount5, Templates/.../LearnToCount5, Question"
    std::vector<int> ids;
    // Text ids of noun rows. As a set, it holds a noun once even when several pools deal it.
    std::set<int> nouns;
};

// Walking the shipped data is done once for the whole suite. The tests only read the collected
// lists, so they do not depend on the order they run in.
class ShippedSentences : public ::testing::Test {
protected:
    // The order matters: Collect loads templates through eng_ and looks up their components, so
    // the engine must exist and the types must be registered before it runs.
    static void SetUpTestSuite() {
        // The process id keeps the preferences of test processes running at the same time in
        // separate directories.
        dir_ = fs::temp_directory_path() / ("sentences_test_" + std::to_string(getpid()));
        engine::EngineOptions options;
        options.prefsPath = dir_ / "prefs.sqlite";
        eng_ = new engine::Engine(std::move(options));
        app::RegisterAllTypes();
        lists_ = new std::vector<SentenceList>(Collect());
    }
    // The engine is deleted before its directory, since the preferences path it was given lies
    // inside that directory.
    static void TearDownTestSuite() {
        delete lists_;
        delete eng_;
        fs::remove_all(dir_);
    }

    // Goes from grade to catalogue row to loader template to the layouts of its four families, and
    // leaves each layout to AddLayout. A loader that cannot be used is recorded as a failure and
    // skipped, so one broken exercise does not hide the state of the others.
    static std::vector<SentenceList> Collect() {
        std::vector<SentenceList> lists;
        for (Grade grade : {Grade::PreK, Grade::K}) {
            learners::GameDataManager catalogue;
            catalogue.LoadExerciseData(grade, foundation::CSVReader::Read(learners::GameDataManager::CataloguePath(grade)));
            for (const auto& [key, row] : catalogue.Catalogue(grade)) {
                std::string loaderPath = lesson::GameLoader::LoaderPath(grade, key);
                auto loader = eng_->resources().Load<engine::Template>(loaderPath);
                // A loader that did not load, one without a root and one without the component all
                // end as a null pointer here, so a single check covers the three cases.
                auto* container = loader && loader->root ? loader->root->GetComponent<lesson::LayoutContainer>() : nullptr;
                if (!container) {
                    ADD_FAILURE() << learners::GameKeyName(key) << ": no loader with a LayoutContainer at " << loaderPath;
                    continue;
                }
                for (const auto* family : {&container->tapGameLayouts, &container->dragAndDropGameLayouts,
                                           &container->matrixGameLayouts, &container->otherGameLayouts})
                    for (const auto& layout : *family) AddLayout(std::string(learners::GameKeyName(key)), layout, lists);
            }
        }
        return lists;
    }
    // Adds one list for each kind of text the layout has, so between none and four, all with the
    // same nouns. A layout that does not load or has no Game on its root records a failure and
    // adds nothing.
    static void AddLayout(const std::string& exercise, const lesson::TemplateRef& layout, std::vector<SentenceList>& lists) {
        if (!layout || !layout->root) return ADD_FAILURE() << exercise << ": a layout of its loader does not load";
        const Game* game = layout->root->GetComponent<Game>();
        if (!game) return ADD_FAILURE() << exercise << ": " << layout->path << " has no minigame on its root";
        std::set<int> nouns;
        if (const auto* pools = layout->root->GetComponent<lesson::ObjectsContainer>())
            for (const auto* pool : {&pools->tapElements, &pools->dragElements, &pools->dropElements,
                                     &pools->matrixElements, &pools->auxiliarElements})
                for (const auto& element : *pool)
                    if (element && element->root)
                        for (auto* label : element->root->GetComponentsInChildren<foundation::LoadText>(true))
                            if (IsNoun(label->textId)) nouns.insert(label->textId);
        // These pointers lead into the layout's own component. The lists get copies of the ids, so
        // they stay valid after the template is released.
        const std::pair<Kind, const std::vector<int>*> kinds[] = {{Kind::Instruction, &game->gameTextInstructionIds},
                                                                  {Kind::Help, &game->gameTextHelpIds},
                                                                  {Kind::Question, &game->gameTextQuestionIds},
                                                                  {Kind::Auxiliar, &game->gameTextAuxiliarIds}};
        for (auto [kind, ids] : kinds)
            if (!ids->empty())
                lists.push_back({exercise + ", " + layout->path + ", " + std::string(engine::EnumToString(kind)), *ids, nouns});
    }
    // A noun row: "M_apple|apples", a gender letter, "_" and the word, in every language.
    static bool IsNoun(int id) {
        // The range is checked before any text is read. The test is on the form of the row alone:
        // at least three characters with "_" in second place, in all five languages.
        // "M_apple|apples" passes, while a label such as "3" fails on its length.
        const auto& table = foundation::LanguageController::Table();
        if (id < 0 || id >= table.count()) return false;
        for (SystemLanguage language : kLanguages) {
            const std::string& text = table.Text(id, language);
            if (text.size() < 3 || text[1] != '_') return false;
        }
        return true;
    }
    static const std::string& Text(int id, SystemLanguage language) {
        return foundation::LanguageController::Table().Text(id, language);
    }

    static inline fs::path dir_;
    static inline engine::Engine* eng_ = nullptr;
    static inline std::vector<SentenceList>* lists_ = nullptr;
};

TEST_F(ShippedSentences, EveryExerciseOfTheCatalogueHasSentencesAndNouns) {
    // An empty collection would let the loops of the other tests run zero times and pass, so it is
    // a failure here. The two names below, one from each grade, show that both catalogues were
    // walked.
    ASSERT_FALSE(lists_->empty());
    std::set<std::string> exercises;
    for (const SentenceList& list : *lists_) exercises.insert(list.where.substr(0, list.where.find(',')));
    EXPECT_TRUE(exercises.contains("PreK_1b_LearnToCount5"));
    EXPECT_TRUE(exercises.contains("K_1b_LearnToCount5"));
}

// A gender ("a$b") or number ("x|y") choice swaps a word or two and keeps the rest of the piece:
// "Toca y cuenta los$las" would leave a feminine noun with "las" alone, the verb gone.
TEST_F(ShippedSentences, AGenderOrNumberChoiceKeepsTheRestOfThePiece) {
    // Many layouts share the same pieces, so the ids are merged and each text is checked once.
    std::set<int> pieces;
    for (const SentenceList& list : *lists_) pieces.insert(list.ids.begin(), list.ids.end());
    // Counts the words left in the longer text after the common beginning and the common end are
    // taken off. "Toca y cuenta los" against "Toca y cuenta las" shares three words and gives 1;
    // against "las" alone nothing is shared and it gives 4, over the limit of 2.
    auto differingWords = [](const std::string& a, const std::string& b) {
        std::vector<std::string> x = Words(a), y = Words(b);
        size_t prefix = 0, suffix = 0;
        while (prefix < x.size() && prefix < y.size() && x[prefix] == y[prefix]) ++prefix;
        // The suffix may use only words the prefix has not taken. Otherwise "a" against "a" would
        // count its one word twice, and the unsigned subtraction below would wrap around to a huge
        // number.
        while (suffix < x.size() - prefix && suffix < y.size() - prefix &&
               x[x.size() - 1 - suffix] == y[y.size() - 1 - suffix])
            ++suffix;
        return std::max(x.size(), y.size()) - prefix - suffix;
    };
    for (int id : pieces)
        for (SystemLanguage language : kLanguages) {
            const std::string& text = Text(id, language);
            std::string where = "text " + std::to_string(id) + " in " + std::string(engine::SystemLanguageName(language)) +
                                ": \"" + text + "\"";
            // Gender is split first and number inside it, so "a|b$c|d" becomes {a, b} for the
            // masculine and {c, d} for the feminine. A text with neither mark gives a single form
            // and is compared with nothing.
            std::vector<std::string> genders = Split(text, '$');
            ASSERT_LE(genders.size(), 2u) << where;
            std::vector<std::vector<std::string>> forms;  // [gender][number]
            for (const std::string& g : genders) {
                forms.push_back(Split(g, '|'));
                ASSERT_LE(forms.back().size(), 2u) << where;
            }
            if (genders.size() == 2) {
                // Forms are compared number by number. When just one gender has a plural, the
                // shorter count limits the loop to the singular.
                for (size_t n = 0; n < std::min(forms[0].size(), forms[1].size()); ++n)
                    EXPECT_LE(differingWords(forms[0][n], forms[1][n]), 2u)
                        << where << ": masculine \"" << forms[0][n] << "\", feminine \"" << forms[1][n] << "\"";
            }
            for (const auto& f : forms)
                if (f.size() == 2) {
                    EXPECT_LE(differingWords(f[0], f[1]), 2u)
                        << where << ": singular \"" << f[0] << "\", plural \"" << f[1] << "\"";
                }
        }
}

TEST_F(ShippedSentences, EverySentenceReadsWholeInEveryLanguageWithBothGendersAndNumbers) {
    // Counts the composed sentences, so that the test cannot pass without having made any.
    int made = 0;
    for (const SentenceList& list : *lists_)
        for (SystemLanguage language : kLanguages) {
            std::vector<std::string> pieces, specifics;
            for (int id : list.ids) {
                pieces.push_back(Text(id, language));
                if (pieces.back() == "%VARIABLE%") specifics.push_back(kNumber);
            }
            // The layout's own nouns, and a stand-in of each gender so that both are always said.
            std::vector<std::string> nouns = {"M_masculine|masculines", "F_feminine|feminines"};
            for (int id : list.nouns) nouns.push_back(Text(id, language));
            // A sentence with several variable elements (a thing and its place) has a noun after
            // every piece up to the last one that chooses a gender or a number; one noun at least.
            size_t slots = 1;
            // Variable pieces are skipped and do not advance the piece index. With "Tap the",
            // "%VARIABLE%", "on" and "a$b", the last piece has index 2, so three slots are needed.
            // A list without any choice keeps one slot.
            for (size_t i = 0, piece = 0; i < pieces.size(); ++i) {
                if (pieces[i] == "%VARIABLE%") continue;
                if (pieces[i].find_first_of("$|") != std::string::npos) slots = std::max(slots, piece + 1);
                ++piece;
            }
            for (const std::string& noun : nouns)
                for (bool plural : {false, true}) {
                    // The same noun, in the same number, fills all the slots. The last argument is
                    // true for Spanish alone, as in the counting test below.
                    Game::ComposedSentence c =
                        Game::ComposeSentence(std::vector<std::string>(slots, noun), std::vector<bool>(slots, plural), pieces,
                                              specifics, language == SystemLanguage::Spanish);
                    const std::string& s = c.sentence;
                    std::string where = list.where + " in " + std::string(engine::SystemLanguageName(language)) + " with \"" +
                                        noun + "\"" + (plural ? " (plural)" : " (singular)") + ": \"" + s + "\"";
                    ++made;
                    EXPECT_TRUE(c.problems.empty()) << where << ": " << (c.problems.empty() ? "" : c.problems.front());
                    // Traces of a sentence that was not finished: choice marks, an unfilled
                    // variable, the "[id " of an unwritten text, a gender prefix or bad spacing. A
                    // plain space before a question mark fails in French too.
                    for (const char* left : {"$", "|", "%VARIABLE%", "[id ", "M_", "F_", "  ", " ?"})
                        EXPECT_EQ(s.find(left), std::string::npos) << where << " holds \"" << left << "\"";
                    // The empty test comes first because front() and back() may not be called on
                    // an empty string.
                    EXPECT_FALSE(s.empty() || s.front() == ' ' || s.back() == ' ') << where;
                    // "M_apple|apples" is cut after its underscore and then at the bar, giving
                    // "apple" and "apples". A noun with one form is expected unchanged in the
                    // plural as well.
                    std::vector<std::string> forms = Split(Split(noun, '_').back(), '|');
                    const std::string& word = plural && forms.size() == 2 ? forms[1] : forms[0];
                    EXPECT_NE(s.find(word), std::string::npos) << where << " does not name the noun";
                }
        }
    EXPECT_GT(made, 0);
}

TEST_F(ShippedSentences, TheCountingInstructionKeepsItsVerbBeforeAFeminineNoun) {
    struct Row {
        SystemLanguage language;
        const char* sentence;
    } rows[] = {
        {SystemLanguage::English, "Tap and count the apples"},
        {SystemLanguage::Spanish, "Toca y cuenta las manzanas"},
        {SystemLanguage::French, "Touche et compte les pommes"},
        {SystemLanguage::Italian, "Tocca e conta le mele"},
        {SystemLanguage::Portuguese, "Toque e conte as maçãs"},
    };
    // Fixed ids of rows in the language table: renumbering those rows breaks this test even if the
    // sentences stay right. The noun is composed in the plural, in a single slot and without
    // numbers.
    const int kInstruction = 768, kApple = 772;
    for (const Row& row : rows)
        EXPECT_EQ(Game::ComposeSentence({Text(kApple, row.language)}, {true}, {Text(kInstruction, row.language)}, {},
                                        row.language == SystemLanguage::Spanish)
                      .sentence,
                  row.sentence);
}

}  // namespace
