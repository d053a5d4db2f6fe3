// The voices of the five languages and the lines that are not in the localisation table: the
// spoken minus sign, the plus and equals signs of the number sentences ("3 + 2 ="), the Spanish
// forms of "one" before a noun, and the short praise of the three praise folders. Changing anything here re-synthesises the clips it affects.
#pragma once
#include <string>
#include <vector>

namespace voices {

struct PraiseSet {
    std::string folder;                // "CelebracionRonda", "BajonazoRonda", "CelebracionEstrella"
    std::vector<std::string> phrases;  // spoken as written, one clip each
};

// A clip spoken from a fixed text: the phrase its name is made of, and what the voice says.
struct FixedLine {
    std::string phrase;
    bool endVariant;
    std::string spoken;
};

struct VoiceLanguage {
    std::string name;         // the language name used in clip names and folders
    std::string espeakVoice;  // espeak-ng voice with its variant
    std::string minusWord;    // how the word "-" (a minus between spaces) is said
    std::vector<FixedLine> extra;
    std::vector<PraiseSet> praise;
};

inline const std::vector<VoiceLanguage>& Catalogue() {
    static const std::vector<VoiceLanguage> languages = {
        {"English", "en-us+f3", "minus", {{"+", false, "plus"}, {"+", true, "plus."}, {"=", false, "equals"}, {"=", true, "equals."}},
         {{"CelebracionRonda", {"Well done!", "Great job!", "Super!", "That's right!"}},
          {"BajonazoRonda", {"Try again!", "Almost!", "Oops! Try again."}},
          {"CelebracionEstrella", {"You got a star!", "Fantastic!"}}}},
        // The composer queues the gender of the noun after every spoken "1": "1M", "1F".
        {"Spanish", "es+f3", "menos",
         {{"1M", false, "un"}, {"1F", false, "una"}, {"1M", true, "uno."}, {"1F", true, "una."},
          {"+", false, "más"}, {"+", true, "más."}, {"=", false, "igual a"}, {"=", true, "igual a."}},
         {{"CelebracionRonda", {"¡Muy bien!", "¡Buen trabajo!", "¡Genial!", "¡Correcto!"}},
          {"BajonazoRonda", {"¡Inténtalo otra vez!", "¡Casi!", "¡Ups! Vuelve a intentarlo."}},
          {"CelebracionEstrella", {"¡Has ganado una estrella!", "¡Fantástico!"}}}},
        {"French", "fr-fr+f3", "moins", {{"+", false, "plus"}, {"+", true, "plus."}, {"=", false, "égale"}, {"=", true, "égale."}},
         {{"CelebracionRonda", {"Bravo !", "Très bien !", "Super !", "C'est juste !"}},
          {"BajonazoRonda", {"Essaie encore !", "Presque !", "Oups ! Essaie encore."}},
          {"CelebracionEstrella", {"Tu as gagné une étoile !", "Fantastique !"}}}},
        {"Italian", "it+f3", "meno", {{"+", false, "più"}, {"+", true, "più."}, {"=", false, "uguale"}, {"=", true, "uguale."}},
         {{"CelebracionRonda", {"Bravo!", "Ottimo lavoro!", "Fantastico!", "Giusto!"}},
          {"BajonazoRonda", {"Riprova!", "Quasi!", "Ops! Riprova."}},
          {"CelebracionEstrella", {"Hai vinto una stella!", "Magnifico!"}}}},
        {"Portuguese", "pt-br+f3", "menos", {{"+", false, "mais"}, {"+", true, "mais."}, {"=", false, "igual a"}, {"=", true, "igual a."}},
         {{"CelebracionRonda", {"Muito bem!", "Bom trabalho!", "Demais!", "Certo!"}},
          {"BajonazoRonda", {"Tente de novo!", "Quase!", "Opa! Tente de novo."}},
          {"CelebracionEstrella", {"Você ganhou uma estrela!", "Fantástico!"}}}},
    };
    return languages;
}

// The numbers the minigames speak with PlayAudioClip, plain ("7") and as a count ("7;").
constexpr int kLargestSpokenNumber = 20;

}  // namespace voices
