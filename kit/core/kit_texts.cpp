/*
 * Turns the kit's English pieces into a sentence in the learner's language. KitSentence collects
 * the parts; Build then works in two passes. The first finds the row of each part but markup
 * through KitTexts::Find and reads its cell in the current language; the second joins the results
 * and settles the "a$b" choices by the nouns that follow. A part that cannot be translated stays
 * in English and is warned about, so a missing table or row still gives a sentence.
 */
#include "kit/core/kit_texts.hpp"

#include <mutex>
#include <set>

#include "engine/log.hpp"
#include "foundation/language_controller.hpp"

namespace kit::core {
namespace {

using foundation::LanguageController;

// A noun cell "G_word|plural": its gender letter and forms; nothing for a piece.
struct NounCell {
    char gender = 'M';
    // Singular at 0, plural at 1; KitTexts::Row::form is an index into this array.
    std::string forms[2];
};
// "F_apple|apples" gives gender F with "apple" and "apples". Without a bar both forms are the same
// word. The size check asks for at least one character after the underscore; whatever does not fit
// the pattern counts as a piece.
std::optional<NounCell> ParseNoun(const std::string& cell) {
    if (cell.size() < 3 || (cell[0] != 'M' && cell[0] != 'F') || cell[1] != '_') return std::nullopt;
    NounCell n;
    n.gender = cell[0];
    std::string rest = cell.substr(2);
    size_t bar = rest.find('|');
    n.forms[0] = rest.substr(0, bar);
    n.forms[1] = bar == std::string::npos ? n.forms[0] : rest.substr(bar + 1);
    return n;
}

// The text alone is the key, so a second problem with the same text is not logged, even when its
// reason differs. The set lasts as long as the program runs.
void WarnOnce(std::string_view english, const std::string& why) {
    static std::mutex m;
    static std::set<std::string> warned;
    std::lock_guard lock(m);
    if (warned.insert(std::string(english)).second)
        engine::Log::Warning("KitTexts: \"" + std::string(english) + "\" " + why + "; it is shown in English");
}

// The cell of a row in the current language, or nothing (warned) when the table cannot be read.
std::optional<std::string> CellOf(int id, std::string_view english) {
    try {
        return LanguageController::GetText(id);
    } catch (const std::exception& e) {
        WarnOnce(english, std::string("cannot be read (") + e.what() + ")");
        return std::nullopt;
    }
}

// "un$una" gives "una" before F and "un" before any other letter. A piece without "$" comes back
// whole.
std::string Choose(const std::string& piece, char nextGender) {
    size_t dollar = piece.find('$');
    if (dollar == std::string::npos) return piece;
    return nextGender == 'F' ? piece.substr(dollar + 1) : piece.substr(0, dollar);
}

}  // namespace

// Scans the block from its first id, so of two rows with the same English the lower id wins. The
// singular is compared first: a noun whose two forms are alike is found as form 0.
std::optional<KitTexts::Row> KitTexts::Find(std::string_view english) {
    const foundation::LanguageTable* table = nullptr;
    try {
        table = &LanguageController::Table();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!table->Has(engine::SystemLanguage::English)) return std::nullopt;
    // A table that ends inside the block stops the scan at its last row: with a count of 2700, ids
    // 2601 to 2699 are read.
    int last = std::min(kLastId, table->count() - 1);
    for (int id = kFirstId; id <= last; ++id) {
        const std::string& cell = table->Text(id, engine::SystemLanguage::English);
        if (auto noun = ParseNoun(cell)) {
            if (noun->forms[0] == english) return Row{id, 0};
            if (noun->forms[1] == english) return Row{id, 1};
        } else if (cell == english) {
            return Row{id, -1};
        }
    }
    return std::nullopt;
}

std::string KitTexts::Localize(std::string_view english) {
    return KitSentence().Text(english).Build();
}

KitSentence& KitSentence::Text(std::string_view english) {
    parts_.push_back({Part::Kind::Text, std::string(english), false});
    return *this;
}

KitSentence& KitSentence::Noun(std::string_view english, bool plural) {
    parts_.push_back({Part::Kind::Noun, std::string(english), plural});
    return *this;
}

KitSentence& KitSentence::Markup(std::string_view raw) {
    parts_.push_back({Part::Kind::Markup, std::string(raw), false});
    return *this;
}

std::string KitSentence::English() const {
    std::string s;
    for (const Part& p : parts_) s += p.value;
    return s;
}

std::string KitSentence::Build() const {
    // Each part in the language, with the gender of the nouns; choices are made afterwards,
    // once the next noun of every piece is known.
    struct Resolved {
        std::string text;
        bool choice = false;  // a piece that may hold "a$b"
        char gender = 0;      // a noun's gender letter
    };
    std::vector<Resolved> out;
    for (const Part& p : parts_) {
        if (p.kind == Part::Kind::Markup) {
            out.push_back({p.value, false, 0});
            continue;
        }
        std::optional<KitTexts::Row> row = KitTexts::Find(p.value);
        std::optional<std::string> cell = row ? CellOf(row->id, p.value) : std::nullopt;
        if (!row) WarnOnce(p.value, "has no row in the kit's texts (ids " + std::to_string(KitTexts::kFirstId) + " to " +
                                        std::to_string(KitTexts::kLastId) + ")");
        if (!cell) {
            // A noun whose cell cannot be read still counts as masculine. With gender 0 the second
            // pass would step over it, and an earlier "a$b" would agree with some later noun.
            out.push_back({p.value, false, row && row->form >= 0 ? 'M' : char(0)});
            continue;
        }
        if (row->form >= 0) {
            std::optional<NounCell> noun = ParseNoun(*cell);
            if (!noun) {
                WarnOnce(p.value, "is a noun whose translation is not \"G_word|plural\"");
                out.push_back({p.value, false, 'M'});
                continue;
            }
            // Noun() decides the number itself, even if its English named the other form; Text()
            // keeps the form that Find matched.
            int form = p.kind == Part::Kind::Noun ? (p.plural ? 1 : 0) : row->form;
            out.push_back({noun->forms[form], false, noun->gender});
        } else {
            out.push_back({*cell, true, 0});
        }
    }
    std::string sentence;
    for (size_t i = 0; i < out.size(); ++i) {
        if (!out[i].choice) {
            sentence += out[i].text;
            continue;
        }
        // Looks ahead to the nearest part with a gender, passing over markup and other pieces;
        // with no noun after it, the piece takes its masculine side. So "un$una " before a colour
        // tag and an F noun becomes "una ".
        char next = 'M';
        for (size_t j = i + 1; j < out.size(); ++j)
            if (out[j].gender) {
                next = out[j].gender;
                break;
            }
        sentence += Choose(out[i].text, next);
    }
    return sentence;
}

}  // namespace kit::core
