// The one way the game turns JSON text into values: every document it reads (scenes, templates,
// data assets, the learner profile) comes through here, so bad data fails the same way
// everywhere. Parsing never throws, takes time linear in the text (objects with thousands of
// members included), refuses documents nested deeper than a bound far above anything the game
// writes (deep nesting would otherwise exhaust the stack of whatever walks the tree), and
// refuses numbers beyond the range of a double.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Scenes nest objects a few dozen levels at most and the profile eight; a document past this is
// not one of ours.
inline constexpr int kMaxJsonDepth = 256;

// Why a text is not a document.
struct JsonParseFailure {
    enum class Kind { Syntax, NumberOutOfRange, TooDeep };
    Kind kind = Kind::Syntax;
    std::size_t byte = 0;  // where reading stopped (syntax, number); 0 when unknown
    std::string detail;    // the JSON library's own message; may quote the text around the fault

    // A message that never quotes the document (the profile holds children's names).
    std::string Describe(std::size_t textSize) const;
};

// Members of objects keep the last of two equal keys, at the place of the first.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonParseFailure* failure = nullptr,
                                        int maxDepth = kMaxJsonDepth);
// The same, keeping the members of every object in document order.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, JsonParseFailure* failure = nullptr,
                                                       int maxDepth = kMaxJsonDepth);

}  // namespace engine
