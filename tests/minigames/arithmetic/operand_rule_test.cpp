// The operand rule of the adding and taking-away rounds over many seeds (every draw inside its
// bounds, the ends of the ranges reached, the order of the draws), and the colour digits a
// sentence paints its numbers with.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames::arithmetic {
namespace {

TEST(OperandRule, EveryRoundOfARangeIsARealSumOrDifferenceReachingTheEnds) {
    struct Case {
        const char* name;
        int min, max;
        bool substract;
    } cases[] = {
        {"addition to 5", 2, 5, false},   {"addition to 10", 3, 10, false}, {"addition of one total", 4, 4, false},
        {"subtraction to 5", 2, 5, true}, {"subtraction to 10", 5, 10, true}, {"subtraction of two", 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> totals, firsts, seconds, answers;
        for (uint32_t seed = 1; seed <= 3000; ++seed) {
            engine::Random::Shared().InitState(seed);
            Operands o = DrawOperands(c.min, c.max, c.substract);
            ASSERT_GE(o.total, c.min);
            ASSERT_LE(o.total, c.max);
            ASSERT_GE(o.n2, 1);
            ASSERT_GE(o.answer, 1);
            if (c.substract) {
                ASSERT_GE(o.n1, 2);
                ASSERT_LE(o.n1, o.total) << "the minuend never exceeds the total";
                ASSERT_LT(o.n2, o.n1);
                ASSERT_EQ(o.answer, o.n1 - o.n2);
            } else {
                ASSERT_GE(o.n1, 1);
                ASSERT_EQ(o.n1 + o.n2, o.total);
                ASSERT_EQ(o.answer, o.total);
            }
            totals.insert(o.total);
            firsts.insert(o.n1);
            seconds.insert(o.n2);
            answers.insert(o.answer);
        }
        EXPECT_EQ(*totals.begin(), c.min);
        EXPECT_EQ(*totals.rbegin(), c.max);
        // Both ends of every inner draw come up: the smallest and largest first operand, a
        // second operand of 1 and of its largest value.
        EXPECT_EQ(*firsts.begin(), c.substract ? 2 : 1);
        EXPECT_EQ(*firsts.rbegin(), c.substract ? c.max : c.max - 1);
        EXPECT_EQ(*seconds.begin(), 1);
        EXPECT_EQ(*seconds.rbegin(), c.max - 1);
        EXPECT_EQ(*answers.rbegin(), c.substract ? c.max - 1 : c.max);
    }
}

TEST(OperandRule, ATotalBelowTwoGivesOnePlusOrMinusNothingNeverAMinuendAboveIt) {
    for (bool substract : {false, true}) {
        for (int total : {1, 0}) {
            SCOPED_TRACE(std::to_string(total) + (substract ? " minus" : " plus"));
            Operands o = SplitTotal(total, substract);
            EXPECT_EQ(o, (Operands{total, total, 0, total}));
        }
        EXPECT_NE(OperandRangeProblem(1, 5, substract), "");
        EXPECT_EQ(OperandRangeProblem(2, 5, substract), "");
    }
    EXPECT_EQ(OperandRangeProblem(1, 5, true), "NumberObjects 1-5 can draw a total of 1, which leaves nothing to take away; start the range at 2");
}

TEST(OperandRule, TheDrawsComeInTheRulesOrderWithNothingBetween) {
    for (bool substract : {false, true}) {
        for (uint32_t seed : {11u, 12u, 13u}) {
            engine::Random::Shared().InitState(seed);
            Operands whole = DrawOperands(3, 9, substract);
            engine::Random::Shared().InitState(seed);
            int total = lesson::RandomBetween(3, 9);
            Operands byHand{total, 0, 0, 0};
            if (substract) {
                byHand.n1 = lesson::RandomBetween(2, total);
                byHand.n2 = lesson::RandomBetween(1, byHand.n1 - 1);
                byHand.answer = byHand.n1 - byHand.n2;
            } else {
                byHand.n1 = lesson::RandomBetween(1, total - 1);
                byHand.n2 = total - byHand.n1;
                byHand.answer = total;
            }
            EXPECT_EQ(whole, byHand);
            // The story problems draw their kinds between the total and the split.
            engine::Random::Shared().InitState(seed);
            EXPECT_EQ(SplitTotal(DrawTotal(3, 9), substract), whole);
        }
    }
}

TEST(ColourDigits, SixLowercaseDigitsOfTheEightBitChannels) {
    struct Case {
        engine::Color color;
        const char* digits;
    } cases[] = {
        {{1, 0, 0, 1}, "ff0000"},
        {{10 / 255.f, 1 / 255.f, 0.5f, 0.2f}, "0a0180"},  // a channel below 16 keeps its "0"; alpha not written
        {{1.5f, -0.2f, 1, 1}, "ff00ff"},                  // clamped
        // A colour read from a sprite name by ColorObject (hex over 256) comes back as drawn.
        {{0xE5 / 256.f, 0x39 / 256.f, 0x35 / 256.f, 1}, "e43935"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorDigits(c.color), c.digits);
        EXPECT_EQ(ColorTag(c.color), std::string("<color=#") + c.digits + ">");
    }
}

TEST(ColourDigits, AGroupsColourIsThatOfItsPaintedPicture) {
    engine::Engine eng{engine::EngineOptions{}};
    auto sprite = [](const std::string& name) {
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        return std::make_shared<engine::render::Sprite>(name, engine::render::Texture::FromPixels(4, 4, px));
    };
    auto child = [&](engine::GameObject* parent, const char* name, const char* spriteName, engine::Color c) {
        engine::GameObject* o = eng.world().CreateObject(name, &parent->transform());
        auto* img = o->AddComponent<engine::ui::Image>();
        img->sprite = sprite(spriteName);
        img->color = c;
        return o;
    };
    const engine::Color red{0.9f, 0.2f, 0.2f, 1}, white{1, 1, 1, 1};
    engine::GameObject* cube = eng.world().CreateObject("Cube");
    child(cube, "aura", "aura", white);  // the lesson's templates put the unpainted aura first
    child(cube, "body", "cube#E53935_1E88E5", red);
    EXPECT_EQ(GroupColor(*cube), red);
    engine::GameObject* plain = eng.world().CreateObject("Card");
    child(plain, "face", "card", red);
    EXPECT_EQ(GroupColor(*plain), red);  // no painted picture: the first child's
    EXPECT_EQ(GroupColor(*eng.world().CreateObject("Empty")), std::nullopt);
}

}  // namespace
}  // namespace minigames::arithmetic
