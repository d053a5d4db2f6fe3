/*
 * Converts grades and exercise keys between value, name and number, using constant tables expanded
 * from the key list in the header. Lookups by name scan the table, and lookups by number use a
 * binary search that depends on the table's ascending order, which is checked at compile time.
 */
#include "learners/game_key.hpp"

#include <array>

namespace learners {
namespace {

constexpr std::array<Grade, kGradeCount> kGrades = {Grade::PreK, Grade::K, Grade::G1};

struct KeyEntry {
    std::string_view name;
    GameKey key;
};

// A list longer than kGameKeyCount does not compile. A shorter one leaves trailing entries with
// key 0, which break the ascending order and trip the assertion below.
constexpr std::array<KeyEntry, kGameKeyCount> kKeys = {{
#define EM_LEARNERS_GAME_KEY_ENTRY(name, number) {#name, GameKey::name},
    EM_LEARNERS_GAME_KEYS(EM_LEARNERS_GAME_KEY_ENTRY)
#undef EM_LEARNERS_GAME_KEY_ENTRY
}};

// Copies the keys out of the name table so that AllGameKeys can hand out a contiguous span of
// them.
constexpr std::array<GameKey, kGameKeyCount> MakeKeyList() {
    std::array<GameKey, kGameKeyCount> out{};
    for (size_t i = 0; i < kKeys.size(); ++i) out[i] = kKeys[i].key;
    return out;
}
constexpr std::array<GameKey, kGameKeyCount> kKeyList = MakeKeyList();

// The table is listed in number order; lookups by number use that.
constexpr bool SortedByNumber() {
    for (size_t i = 1; i < kKeys.size(); ++i)
        if (int(kKeys[i - 1].key) >= int(kKeys[i].key)) return false;
    return true;
}
static_assert(SortedByNumber(), "game keys must be listed in number order");

// Searches the half-open range [lo, hi). The parameter is long long so that a number too large for
// int is compared, not narrowed. For 80, in the gap between 70 and 100, the range shrinks until lo
// and hi both reach 71, the index of key 100, and the result is null.
const KeyEntry* FindByNumber(long long number) {
    size_t lo = 0, hi = kKeys.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        long long v = int(kKeys[mid].key);
        if (v == number) return &kKeys[mid];
        if (v < number) lo = mid + 1;
        else hi = mid;
    }
    return nullptr;
}

}  // namespace

std::span<const Grade> AllGrades() { return kGrades; }
std::span<const GameKey> AllGameKeys() { return kKeyList; }

std::string_view GradeName(Grade grade) {
    switch (grade) {
        case Grade::PreK: return "PreK";
        case Grade::K: return "K";
        case Grade::G1: return "G1";
    }
    return {};
}

std::string_view GameKeyName(GameKey key) {
    const KeyEntry* e = FindByNumber(int(key));
    return e ? e->name : std::string_view{};
}

std::optional<Grade> GradeFromName(std::string_view name) {
    for (Grade g : kGrades)
        if (GradeName(g) == name) return g;
    return std::nullopt;
}

std::optional<GameKey> GameKeyFromName(std::string_view name) {
    for (const KeyEntry& e : kKeys)
        if (e.name == name) return e.key;
    return std::nullopt;
}

std::optional<Grade> GradeFromNumber(long long number) {
    // The cast below is valid because grade numbers run without gaps from 0 to kGradeCount - 1; -1
    // and 3 are refused.
    if (number < 0 || number >= kGradeCount) return std::nullopt;
    return Grade(int(number));
}

std::optional<GameKey> GameKeyFromNumber(long long number) {
    const KeyEntry* e = FindByNumber(number);
    if (!e) return std::nullopt;
    return e->key;
}

std::string GradeFolder(Grade grade) {
    return std::to_string(int(grade)) + "_" + std::string(GradeName(grade));
}

}  // namespace learners
