// The skill categories an exercise belongs to: the groups the exercise menus list and the
// parents' reports sum up. Stored by number in the exercise catalogue ("Category" column) and by
// name in data assets, so both the names and the numbers below are part of the data format.
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "engine/registry.hpp"
#include "learners/game_key.hpp"

namespace learners {

// X(name, number). PreK values run 1..14, K values 100..113, in the same skill order.
#define EM_LEARNERS_CATEGORIES(X)               \
    X(PreK_Numbers_and_counting_up_to_5, 1)     \
    X(PreK_Numbers_and_counting_up_to_10, 2)    \
    X(PreK_Numbers_and_counting_up_to_20, 3)    \
    X(PreK_Comparing, 4)                        \
    X(PreK_Positions, 5)                        \
    X(PreK_Classify, 6)                         \
    X(PreK_Patterns, 7)                         \
    X(PreK_Size, 8)                             \
    X(PreK_Flat_shapes, 9)                      \
    X(PreK_Solid_shapes, 10)                    \
    X(PreK_Addition_up_to_5, 11)                \
    X(PreK_Addition_up_to_10, 12)               \
    X(PreK_Substraction_up_to_5, 13)            \
    X(PreK_Substraction_up_to_10, 14)           \
    X(K_Numbers_and_counting_up_to_5, 100)      \
    X(K_Numbers_and_counting_up_to_10, 101)     \
    X(K_Numbers_and_counting_up_to_20, 102)     \
    X(K_Comparing, 103)                         \
    X(K_Positions, 104)                         \
    X(K_Classify, 105)                          \
    X(K_Patterns, 106)                          \
    X(K_Size, 107)                              \
    X(K_Flat_shapes, 108)                       \
    X(K_Solid_shapes, 109)                      \
    X(K_Addition_up_to_5, 110)                  \
    X(K_Addition_up_to_10, 111)                 \
    X(K_Substraction_up_to_5, 112)              \
    X(K_Substraction_up_to_10, 113)

enum class Category {
#define EM_LEARNERS_CATEGORY_ENUM(name, number) name = number,
    EM_LEARNERS_CATEGORIES(EM_LEARNERS_CATEGORY_ENUM)
#undef EM_LEARNERS_CATEGORY_ENUM
};

inline constexpr int kCategoryCount = 28;

// Every value in number order.
std::span<const Category> AllCategories();
// The exact name ("K_Size"); "" for a value outside the list.
std::string_view CategoryName(Category category);
std::optional<Category> CategoryFromName(std::string_view name);
std::optional<Category> CategoryFromNumber(long long number);
// The grade whose skills the category groups (PreK for 1..14, K for 100..113).
Grade CategoryGrade(Category category);

}  // namespace learners

#define EM_LEARNERS_CATEGORY_NAME(name, number) {#name, learners::Category::name},
EM_ENUM_NAMES(learners::Category, EM_LEARNERS_CATEGORIES(EM_LEARNERS_CATEGORY_NAME));
#undef EM_LEARNERS_CATEGORY_NAME
