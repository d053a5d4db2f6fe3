// The round's instruction sentence: localised pieces joined with the round's nouns (gender and
// number agreement through the "$" and "|" markup) and specific texts, shown on "GameText" and
// spoken. For Spanish the gender of the noun counted by every spoken "1" is queued, so that the
// speech picks the masculine or feminine recording of the number one.
#include <cctype>
#include <stdexcept>

#include "engine/log.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/game.hpp"

namespace lesson {
namespace {
// Returns one part more than there are separators, empty parts included: "a||b" gives "a", "" and
// "b". An empty string gives one empty part, so callers may read the first part without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The index runs one past the end so that the last part is stored by the same branch as the
    // others.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// The words of a specific text as spoken: markup tags become blanks, white space collapses.
std::vector<std::string> SpokenWords(const std::string& text) {
    // Turning a tag into a blank keeps words on either side apart: "<b>1</b>Gato" yields "1" and
    // "gato". After a "<" that is never closed, the rest of the text is dropped.
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (inTag) {
            if (c == '>') {
                inTag = false;
                plain += ' ';
            }
        } else if (c == '<') {
            inTag = true;
        } else {
            // The cast is required: tolower and isspace are undefined for negative values, which
            // bytes of accented letters can be where char is signed.
            plain += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    std::vector<std::string> words;
    std::string word;
    for (char c : plain) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no guaranteed content, so it is cleared before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// One noun of the sentence, already in the number that was asked for; gender is the part before
// the "_" in its text.
struct Element {
    std::string gender;
    std::string word;
};
}  // namespace

// Piece i is followed by element i, so the two lists are matched by position. Element
// "F_casa|casas" with a plural flag and pieces "el|los$la|las" and "." give "las casas.": F picks
// "la|las", plural picks "las" and "casas". Nothing is logged here; problems are returned for the
// caller to report.
Game::ComposedSentence Game::ComposeSentence(const std::vector<std::string>& elementTexts,
                                             const std::vector<bool>& plural,
                                             const std::vector<std::string>& pieceTexts,
                                             const std::vector<std::string>& specificVariables, bool spanish) {
    ComposedSentence out;
    // Called only where a text really has two forms, so a missing flag is no problem for words
    // that do not change in number.
    auto pluralAt = [&](size_t j) {
        if (j < plural.size()) return bool(plural[j]);
        out.problems.push_back("no plural flag for variable element " + std::to_string(j) + "; singular used");
        return false;
    };

    std::vector<Element> elements;
    for (size_t j = 0; j < elementTexts.size(); ++j) {
        std::string t = elementTexts[j];
        auto genderParts = Split(t, '_');
        Element e;
        e.gender = genderParts.front();
        if (genderParts.size() == 2) t = genderParts[1];
        auto forms = Split(t, '|');
        e.word = forms.size() == 2 && pluralAt(j) ? forms[1] : forms[0];
        elements.push_back(std::move(e));
    }

    std::vector<std::string> pieces;
    std::string before;  // specific texts met before the first piece
    size_t v = 0;
    for (const std::string& text : pieceTexts) {
        // The number of pieces so far is also the index of the next piece and of its noun. A
        // "%VARIABLE%" adds no piece, so it does not shift that pairing.
        size_t p = pieces.size();
        if (text == "%VARIABLE%") {
            if (v >= specificVariables.size()) {
                out.problems.push_back("no specific text for \"%VARIABLE%\" number " + std::to_string(v + 1));
                // The count moves on even without a text, so each missing one is reported under
                // its own number.
                ++v;
                continue;
            }
            const std::string& specific = specificVariables[v];
            if (pieces.empty()) {
                out.problems.push_back("\"%VARIABLE%\" opens the sentence; its text starts the first piece");
                before += before.empty() ? specific : " " + specific;
            } else {
                // Joined to the previous piece, the text lands in front of that piece's noun:
                // "Toca", then "%VARIABLE%" holding "1", then element "M_gato" read "Toca 1 gato".
                pieces.back() += " " + specific;
            }
            // The noun counted is the one of the piece just extended, hence p - 1; in the example
            // above M is queued. Only a whole word "1" counts, so "11" queues nothing. A text that
            // opens the sentence has no such noun.
            if (spanish && p >= 1 && p - 1 < elements.size())
                for (auto& w : SpokenWords(specific))
                    if (w == "1") out.oneGenders.push_back(elements[p - 1].gender);
            ++v;
            continue;
        }
        std::string s = text;
        bool hasElement = p < elements.size();
        // A piece beyond the last element takes its first (masculine) form, as it takes its
        // singular one: no markup reaches the screen.
        auto choice = Split(s, '$');
        if (choice.size() == 2) s = hasElement && elements[p].gender == "F" ? choice[1] : choice[0];
        auto number = Split(s, '|');
        std::string piece = hasElement && number.size() == 2 && pluralAt(p) ? number[1] : number[0];
        if (pieces.empty() && !before.empty()) {
            piece = piece.empty() ? before : before + " " + piece;
            before.clear();
        }
        pieces.push_back(std::move(piece));
    }
    // Reached with text left over only when no ordinary piece followed; the specific texts then
    // make up the sentence alone.
    if (!before.empty()) pieces.push_back(before);

    std::string& sentence = out.sentence;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        // A closing mark sticks to the word before it.
        bool closing = i + 1 == pieces.size() && (piece == "?" || piece == "." || piece == "!");
        if (i == 0 || closing || piece.empty())
            sentence += piece;
        else
            sentence += (sentence.empty() ? "" : " ") + piece;
        // The noun follows its piece with one blank, and the test for an empty sentence avoids a
        // leading blank when the first piece is empty. Nouns beyond the last piece do not appear.
        if (i < elements.size() && !elements[i].word.empty())
            sentence += (sentence.empty() ? "" : " ") + elements[i].word;
    }
    return out;
}

void Game::SetText(const std::vector<int>& variablesTextIds, const std::vector<bool>& plural,
                   GameTextType gameTextType, const std::vector<std::string>& specifics) {
    oneGenderSpanishText.clear();
    // A text that cannot be read becomes an empty string rather than being dropped from the list.
    // The later texts therefore keep their index, and with it their noun and plural flag.
    auto text = [this](int id) -> std::string {
        try {
            return foundation::LanguageController::GetText(id);
        } catch (const std::exception& e) {
            engine::Log::Error("Game on '" + gameObject().path() + "': text id " + std::to_string(id) +
                               " cannot be read (" + e.what() + "); it is left out of the sentence");
            return "";
        }
    };
    std::vector<std::string> elementTexts, pieceTexts;
    for (int id : variablesTextIds) elementTexts.push_back(text(id));
    for (int id : TextIdsFor(gameTextType)) pieceTexts.push_back(text(id));
    // Stays false when the language cannot be read, in which case no genders are queued.
    bool spanish = false;
    try {
        spanish = foundation::LanguageController::CurrentLanguage() == engine::SystemLanguage::Spanish;
    } catch (const std::exception&) {
    }
    ComposedSentence composed = ComposeSentence(elementTexts, plural, pieceTexts, specifics, spanish);
    for (auto& p : composed.problems)
        engine::Log::Error("Game on '" + gameObject().path() + "': sentence " +
                           std::string(engine::EnumToString(gameTextType)) + ": " + p);
    // The queue is filled before the reading starts, because the speech takes the genders from it.
    oneGenderSpanishText = composed.oneGenders;

    if (foundation::LoadText* label = gameTextLoadText.Get())
        label->SetText(composed.sentence);
    else
        engine::Log::Error("Game on '" + gameObject().path() + "': no \"GameText\" label to show the sentence on");
    // The function captures nothing and copies the static list when it is called, so it does not
    // depend on this Game still existing. The sentence is read aloud even if there was no label to
    // show it on.
    foundation::AudioController::SetOneGenderQueue([] { return Game::oneGenderSpanishText; });
    StartRoutine(foundation::AudioController::ReadText(composed.sentence));
}

}  // namespace lesson
