// What the two pattern minigames share: the tables of repeating patterns (digit d stands for
// the round's kind d), the sequence a pattern makes of the kinds, the row of numbered slots
// whose first empty slot shows a blinking hole, and the robot variant, whose rows are the chests
// of two robots ("robot"/"cuerpo"/"Cuerpo_GRID") and whose receiving robot dances on a win
// (its body's animator bool "loadAnim").
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "lesson/game.hpp"

namespace engine {
class Animator;
}

namespace minigames::patterns {

// Patterns of rows 6 and 8 long (the copy game) and of nine (what comes next); the rows after
// the first ten (eight long and nine long) or the first six (six long) use a third kind.
extern const std::vector<std::string> kPatterns8;
extern const std::vector<std::string> kPatterns6;
extern const std::vector<std::string> kPatterns9;
// How many rows of each table use two kinds only.
inline constexpr int kTwoKindRows8 = 10, kTwoKindRows6 = 6, kTwoKindRows9 = 10;

// The kinds a pattern needs: one more than its largest digit (0 for an empty pattern).
int KindsUsed(std::string_view pattern);

// One entry per digit of `series`: the kind at that position. False (nothing returned) when a
// digit names no kind of the list or a character is not a digit.
bool GetElementsFromString(std::string_view series, const lesson::TemplateList& kinds, lesson::TemplateList& out);

// Two things are of one kind when their names agree up to the first "(".
bool SameKind(const engine::GameObject& a, const engine::GameObject& b);

// The slots of a row holder: the children "0", "1", ... of its child "container", in order.
std::vector<engine::GameObject*> SlotsOf(const engine::GameObject& row);
// The first child of a slot that is not the hole, or null.
engine::GameObject* PieceIn(const engine::GameObject& slot, const engine::GameObject* hole);

// The row of the robot variant below an area: "<area>/robot/cuerpo/Cuerpo_GRID".
engine::GameObject* RobotChest(engine::GameObject& area);
engine::Animator* RobotAnimator(engine::GameObject& area);

// Lays the things out in one line across the area, evenly spaced, and keeps them there.
void SpreadInRow(engine::GameObject& area, const lesson::ObjectList& things);

// Slots of the row from `length` on are hidden, so the row shows as long as the pattern.
void ShowSlots(engine::GameObject& row, int length);

}  // namespace minigames::patterns
