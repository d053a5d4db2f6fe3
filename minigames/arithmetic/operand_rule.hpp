// What the adding and taking-away minigames share: the operand rule that draws a round's sum or
// difference from the level row's count range, and the colour digits with which a sentence
// paints a number in the colour of its group of pictures. (Their bounded redraws go through
// lesson::RedrawUntil, lesson/round_rules.hpp.)
//
// Every draw is lesson::RandomBetween (both ends included, from the shared generator the round
// reseeds), in the order written here, so a game that draws something between the rule's steps
// (the story problems draw their number of kinds after the total) calls DrawTotal and
// SplitTotal apart.
#pragma once
#include <optional>
#include <string>

#include "engine/math.hpp"

namespace engine {
class GameObject;
}

namespace minigames::arithmetic {

// A round's operands: n1 (first operand, the minuend of a difference), n2 (second operand, the
// subtrahend) and the answer; total is the number drawn from the count range.
struct Operands {
    int total = 0;
    int n1 = 0;
    int n2 = 0;
    int answer = 0;
    bool operator==(const Operands&) const = default;
};

// Step 1: total = RandomBetween(numberObjectsMin, numberObjectsMax).
int DrawTotal(int numberObjectsMin, int numberObjectsMax);
// Steps 2 to 4 from a drawn total.
//  Addition: n1 = RandomBetween(1, total - 1), n2 = total - n1, answer = total: two parts of
//  at least 1.
//  Subtraction: the total bounds the minuend: n1 = RandomBetween(2, total),
//  n2 = RandomBetween(1, n1 - 1),
//  answer = n1 - n2: both the subtrahend and the answer are at least 1.
// A total below 2 leaves nothing to split or take: n1 = total, n2 = 0, answer = total (1 + 0,
// 1 - 0), never a minuend above the total or a negative part. OperandRangeProblem tells a data
// check which rows come to that.
Operands SplitTotal(int total, bool substract);
// The whole rule, steps 1 to 4, with nothing drawn between them.
Operands DrawOperands(int numberObjectsMin, int numberObjectsMax, bool substract);
// Why a count range cannot always give a real sum or difference (it may draw a total below 2),
// or "" when it always can. For the data checks of the level rows. (numberObjectsMax is named
// in the message only.)
std::string OperandRangeProblem(int numberObjectsMin, int numberObjectsMax, bool substract);

// A colour as 8-bit channels (each clamped to 0..1, times 255, rounded).
int Channel8(float channel);
// Six lowercase hexadecimal digits, red, green, blue (alpha is not written): "e53935".
std::string ColorDigits(engine::Color color);
// The rich-text tag that paints what follows in that colour: "<color=#e53935>".
std::string ColorTag(engine::Color color);
// A group's colour, read from one of its elements: the colour of its first child image that its
// ColorObject paints (a sprite name with one "#"), else of its first child's image; nullopt when
// neither has an image. (The lesson's element templates put the unpainted "aura" first.)
std::optional<engine::Color> GroupColor(const engine::GameObject& element);

}  // namespace minigames::arithmetic
