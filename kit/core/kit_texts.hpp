// The kit's texts in the learner's language. The kit assembles its instructions from English
// pieces (the texts of kit/core/config.hpp) and from names set on its scenes ("table", "apple");
// each of them has a row in the kit's block of the localisation table whose English cell is that
// text, or, for a noun, a "G_word|plural" cell whose singular or plural it is. The row gives the
// same piece in the language texts are shown in (the learner profile's).
//
// A sentence is a list of such pieces. Pieces are joined as they stand (their blanks are part of
// them), a noun takes the form its English names, and a piece whose translation offers "a$b"
// takes a before a masculine noun and b before a feminine one (the next noun of the sentence).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::core {

class KitTexts {
public:
    // The kit's rows of the localisation table (text ids).
    static constexpr int kFirstId = 2601;
    static constexpr int kLastId = 2798;

    // The row of an English kit text (a piece, or a noun's singular or plural), or nothing.
    struct Row {
        int id = -1;
        int form = -1;  // for a noun: 0 singular, 1 plural; -1 for a piece
    };
    static std::optional<Row> Find(std::string_view english);
    // The text in the current language. Without a row (or a table) the English text itself,
    // with a warning naming it (once per text).
    static std::string Localize(std::string_view english);
};

class KitSentence {
public:
    // A piece or a noun, by its English text (a noun in the form the English names).
    KitSentence& Text(std::string_view english);
    // A noun in the singular or plural, whatever form the English names.
    KitSentence& Noun(std::string_view english, bool plural);
    // Copied as it stands in every language (colour tags).
    KitSentence& Markup(std::string_view raw);

    // The sentence in the current language.
    std::string Build() const;
    // The sentence in English, as the pieces were given.
    std::string English() const;

private:
    struct Part {
        enum class Kind { Text, Noun, Markup } kind = Kind::Text;
        std::string value;
        bool plural = false;
    };
    std::vector<Part> parts_;
};

}  // namespace kit::core
