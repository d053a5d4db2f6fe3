/*
 * Maps a category between its enum value, exact name and stored number by scanning one constexpr
 * table. The table expands from the same X-macro as the enum, so the two cannot drift apart.
 */
#include "learners/category.hpp"

#include <array>

namespace learners {
namespace {

struct Entry {
    std::string_view name;
    Category value;
};
// A surplus entry fails to compile, but a shortfall leaves a nameless zero entry, so
// kCategoryCount must follow the list.
constexpr std::array<Entry, kCategoryCount> kEntries = {{
#define EM_LEARNERS_CATEGORY_ENTRY(name, number) {#name, Category::name},
    EM_LEARNERS_CATEGORIES(EM_LEARNERS_CATEGORY_ENTRY)
#undef EM_LEARNERS_CATEGORY_ENTRY
}};
constexpr std::array<Category, kCategoryCount> kValues = [] {
    std::array<Category, kCategoryCount> out{};
    for (size_t i = 0; i < kEntries.size(); ++i) out[i] = kEntries[i].value;
    return out;
}();

}  // namespace

std::span<const Category> AllCategories() { return kValues; }

std::string_view CategoryName(Category category) {
    for (const Entry& e : kEntries)
        if (e.value == category) return e.name;
    return {};
}

std::optional<Category> CategoryFromName(std::string_view name) {
    for (const Entry& e : kEntries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

std::optional<Category> CategoryFromNumber(long long number) {
    // The int side widens to long long, so 4294967297 does not wrap round to 1.
    for (const Entry& e : kEntries)
        if (int(e.value) == number) return e.value;
    return std::nullopt;
}

Grade CategoryGrade(Category category) { return int(category) >= 100 ? Grade::K : Grade::PreK; }

}  // namespace learners
