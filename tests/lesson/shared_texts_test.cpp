// The shared sentence ids that the minigames pass to the composer beside their own nouns: the
// empty ones add no word but steer the piece before them (its plural form by their flag, its
// feminine form for 544), the nouns have a gender and both forms, in all five languages of the
// shipped table.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/types.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/language_controller.hpp"
#include "lesson/game.hpp"

namespace lesson {
namespace {

using foundation::Language;

constexpr Language kLanguages[] = {Language::English, Language::Spanish, Language::French, Language::Italian,
                                   Language::Portuguese};

class SharedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        table = foundation::LanguageTable::FromCsv(
            foundation::CSVReader::Read(eng.resources(), foundation::LanguageController::kTablePath));
    }
    // The sentence of `pieces` with the shared id as its one element.
    std::string Compose(int id, Language language, bool plural, std::vector<std::string> pieces) {
        return Game::ComposeSentence({table.Text(id, language)}, {plural}, pieces, {}, false).sentence;
    }
    engine::Engine eng;
    foundation::LanguageTable table;
};

TEST_F(SharedTexts, TheEmptyIdsAddNoWordAndSteerThePieceBeforeThem) {
    // 157, 162, 543 and 546 read as masculine, 544 as feminine.
    struct Case {
        int id;
        bool feminine;
    } cases[] = {{157, false}, {162, false}, {543, false}, {544, true}, {546, false}};
    const std::vector<std::string> pieces = {"one|ones$ONE|ONES", "here."};
    for (const Case& c : cases)
        for (Language language : kLanguages) {
            SCOPED_TRACE(std::to_string(c.id) + " " + std::string(engine::SystemLanguageName(language)));
            EXPECT_EQ(Compose(c.id, language, false, pieces), c.feminine ? "ONE here." : "one here.");
            EXPECT_EQ(Compose(c.id, language, true, pieces), c.feminine ? "ONES here." : "ones here.");
            EXPECT_EQ(Compose(c.id, language, false, {"", "Tap."}), "Tap.") << "no word, no stray space";
        }
}

TEST_F(SharedTexts, TheNounIdsHaveAGenderAndBothFormsInEveryLanguage) {
    for (int id : {100, 103, 109, 306, 326, 337, 338, 432, 433, 559})
        for (Language language : kLanguages) {
            const std::string& text = table.Text(id, language);
            SCOPED_TRACE(std::to_string(id) + " " + std::string(engine::SystemLanguageName(language)) + ": " + text);
            ASSERT_GE(text.size(), 2u);
            EXPECT_TRUE(text.starts_with("M_") || text.starts_with("F_"));
            auto bar = text.find('|');
            ASSERT_NE(bar, std::string::npos);
            EXPECT_GT(bar, 2u) << "a singular";
            EXPECT_LT(bar + 1, text.size()) << "a plural";
            EXPECT_EQ(text.find('|', bar + 1), std::string::npos);
            EXPECT_EQ(text.find('$'), std::string::npos);
        }
    // The noun follows the piece before it, and that piece agrees with it.
    EXPECT_EQ(Compose(338, Language::English, true, {"Tap every shape with 4"}), "Tap every shape with 4 sides");
    EXPECT_EQ(Compose(337, Language::Spanish, true, {"¿Cuántas figuras tienen 4", "?"}), "¿Cuántas figuras tienen 4 esquinas?");
    EXPECT_EQ(Compose(432, Language::Spanish, false, {"Pon la pelota debajo del$Pon la pelota debajo de la", "ahora"}),
              "Pon la pelota debajo de la mesa ahora");
    EXPECT_EQ(Compose(326, Language::Spanish, false, {"Toca el tercer$Toca la tercera"}), "Toca el tercer objeto");
}

}  // namespace
}  // namespace lesson
