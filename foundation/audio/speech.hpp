// How a sentence on screen becomes a chain of voice clips: the text is normalised (markup,
// placeholders and punctuation dropped, a question turned into a trailing "-"), split into
// words, and covered from left to right by the longest phrases that have a clip. The speech
// routine and the build-time voice generator both use these functions, so the names the
// generator writes are exactly the names the game looks for.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::speech {

// The sentence as clip names see it: " - " kept as the word "-", lower case, no "%variable%",
// "¿", "¡", "!", ",", "." or markup tags, "?" turned into "-", single spaces, trimmed.
std::string NormaliseSentence(std::string_view text);

// Lower case for ASCII and the Latin letters of the five languages (Latin-1 and Latin
// Extended-A); other bytes are kept as they are.
std::string LowerCase(std::string_view text);

// The words of a normalised sentence; none for an empty one.
std::vector<std::string> SplitWords(std::string_view normalised);

// Spanish only: every word "1" but the last takes the next gender of the queue appended
// ("1" + "F" gives "1F"), while the queue lasts.
void ApplyOneGenders(std::vector<std::string>& words, const std::vector<std::string>& genders);

// "Audios\<language>\"
std::string VoiceFolder(std::string_view language);
// Resource path of the clip of a phrase: "Audios\L\P_L", or "Audios\L\P;_L" for the variant
// spoken at the end of a sentence or as a count.
std::string ClipPath(std::string_view language, std::string_view phrase, bool endVariant);
// The file name (without extension) the generator writes for the same clip.
std::string ClipFileStem(std::string_view language, std::string_view phrase, bool endVariant);

// Whether a clip exists at a resource path.
using ClipProbe = std::function<bool(const std::string& resourcePath)>;

struct PhraseMatch {
    size_t first = 0;   // first word covered
    size_t count = 0;   // words covered
    std::string path;   // the clip found
};

// Greedy longest match. From the first uncovered word, the longest phrase is tried first; for
// each phrase the probes are, in order: the end variant (only for a phrase that ends the
// sentence), the plain clip without the trailing "-" (only for a phrase ending in "-"), the
// plain clip, the end variant. A single word without any clip is skipped. Phrases holding a
// folder separator have no clip (they cannot name a file of the voice folder).
std::vector<PhraseMatch> MatchPhrases(const std::vector<std::string>& words, std::string_view language,
                                      const ClipProbe& probe);

}  // namespace foundation::speech
