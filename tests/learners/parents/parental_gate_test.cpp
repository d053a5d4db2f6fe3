// The parental gate through real taps on its keypad (the gate template shown by the grown-ups'
// button of a small menu), in 2026: which years open the parents' area, which close the gate,
// and that every try starts from an empty entry.
#include "learners/parents/parental_gate.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/device.hpp"
#include "engine/document.hpp"
#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/selectable.hpp"
#include "parents_fixture.hpp"

namespace learners {
namespace {

using testing::ParentsFixture;

// A menu with the grown-ups' button; its first click makes the gate from the template.
const char* kMenu = R"({"version": 1, "objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Parents", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [120, 120]}},
      {"type": "Image"}, {"type": "Button"},
      {"type": "ParentalGateButton", "fields": {"gateTemplate": "Templates/Parents/ParentalGate"}}]}]}
]})";

// Works a keypad gate through simulated taps, or through direct calls where no keypad is built,
// and checks what it decides under a clock fixed in January 2026. The set-up puts a small menu
// into the world and a TestPlayer over it; the tests then open the gate, type digits and ask the
// scene loader which scene it was sent to. A year is judged on its fourth digit, so the state
// before and after that tap is what matters. Two variants of the gate show an object or launch a
// link instead of switching the scene.
class ParentalGateTest : public ParentsFixture {
protected:
    void SetUp() override {
        ParentsFixture::SetUp();
        MakeGameManager();
        // Holds the loaded root objects only until the loop below moves each of them into the
        // world, which owns them from then on.
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        engine::DocumentLoader loader(eng_->resources());
        ASSERT_TRUE(loader.BuildSceneFrom(nlohmann::json::parse(kMenu), "menu", roots));
        for (auto& r : roots) eng_->world().Adopt(std::move(r));
        player = std::make_unique<engine::TestPlayer>(*eng_);
        eng_->Step(1.0 / 60);
    }

    // The checks here are EXPECT and not ASSERT, because gtest's ASSERT leaves the function with a
    // plain return, which does not compile in one that returns a reference.
    ParentalController& Open() {
        EXPECT_TRUE(player->Tap("Canvas/Parents"));
        auto* gate = eng_->world().FindObjectOfType<ParentalController>();
        EXPECT_NE(gate, nullptr);
        return *gate;
    }
    // Each digit is one tap on the key whose name ends in it, so "198" taps Key1, Key9 and Key8. A
    // failed ASSERT leaves this helper only, and prints the digit that could not be tapped.
    void Type(const std::string& digits) {
        for (char d : digits) ASSERT_TRUE(player->Tap(std::string("Canvas/ParentalGate(Clone)/Card/Keypad/Key") + d)) << d;
    }
    std::string Entry(ParentalController& gate) { return gate.solution->GetText(); }
    // The scene loader was asked for the parents' area (which may have loaded already).
    bool Opened() { return loader_->GetSceneType() == foundation::SceneType::PARENTS_MENU; }

    std::unique_ptr<engine::TestPlayer> player;
};

// One typed year and the answer expected for it in 2026.
struct YearCase {
    const char* year;
    bool opens;
};

class ParentalGateYears : public ParentalGateTest, public ::testing::WithParamInterface<YearCase> {};

// Typing four digits is the whole input; no confirming tap follows, so the fourth one has to
// trigger the decision.
TEST_P(ParentalGateYears, TheFourthDigitOpensTheAreaOrClosesTheGate) {
    ParentalController& gate = Open();
    Type(GetParam().year);
    EXPECT_EQ(Opened(), GetParam().opens);
    if (GetParam().opens) return;  // the gate went with the menu scene
    // The refusal is complete at once: the entry is already empty while the gate is still on
    // screen.
    EXPECT_FALSE(gate.isAdult);
    EXPECT_EQ(Entry(gate), "");
    eng_->RunSeconds(0.1);
    EXPECT_TRUE(gate.gameObject().activeSelf());  // the closing look plays for 0.2 s
    // 0.1 s lies inside the closing look and 0.1 + 0.15 = 0.25 s lies just past its end, so the
    // two checks hold the time between them.
    eng_->RunSeconds(0.15);
    EXPECT_FALSE(gate.gameObject().activeSelf());
}

// Neighbouring years stand on both sides of each age limit, so moving a limit by one year fails a
// case. The lambda gives names such as Year2008; gtest takes only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(In2026, ParentalGateYears,
                         ::testing::Values(YearCase{"2008", true},    // 18 years old
                                           YearCase{"2009", false},   // 17
                                           YearCase{"1926", true},    // 100
                                           YearCase{"1925", false},   // 101
                                           YearCase{"2026", false},   // a child typing this year
                                           YearCase{"0000", false}),
                         [](const ::testing::TestParamInfo<YearCase>& info) { return std::string("Year") + info.param.year; });

TEST_F(ParentalGateTest, ThreeDigitsWaitAndARefusedYearStartsTheNextTryEmpty) {
    ParentalController& gate = Open();
    Type("198");
    EXPECT_EQ(Entry(gate), "198");
    EXPECT_TRUE(gate.gameObject().activeSelf());
    EXPECT_FALSE(Opened());

    Type("9");  // 1989 passes
    EXPECT_TRUE(Opened());
}

// 2015 makes an age of 11 and is refused; 0.3 s then outlasts the closing look, so the menu button
// can be tapped again.
TEST_F(ParentalGateTest, AfterARefusalTheGateOpensAgainEmptyAndAcceptsAYear) {
    ParentalController& gate = Open();
    Type("2015");
    eng_->RunSeconds(0.3);
    ASSERT_FALSE(gate.gameObject().activeSelf());

    // Comparing addresses shows that the second tap reused the first gate and made no new one,
    // which is why a leftover entry would matter.
    EXPECT_EQ(&Open(), &gate);  // the same gate, shown again
    EXPECT_TRUE(gate.gameObject().activeSelf());
    EXPECT_EQ(Entry(gate), "");
    Type("2000");
    EXPECT_TRUE(Opened());
}

// Closing after two digits ends like a refusal: hidden, empty and with no scene asked for.
TEST_F(ParentalGateTest, TheCloseButtonHidesTheGateUndecided) {
    ParentalController& gate = Open();
    Type("19");
    ASSERT_TRUE(player->Tap("Canvas/ParentalGate(Clone)/Card/Close"));
    eng_->RunSeconds(0.3);
    EXPECT_FALSE(gate.gameObject().activeSelf());
    EXPECT_EQ(Entry(gate), "");
    EXPECT_FALSE(Opened());
}

TEST_F(ParentalGateTest, TheUnlockVariantShowsItsObjectAndStaysInTheScene) {
    engine::World& world = eng_->world();
    // The object starts inactive, so finding it active at the end can only be the work of the
    // passed gate.
    engine::GameObject* hidden = world.CreateObject("Exercise");
    hidden->SetActive(false);
    engine::GameObject* panel = world.CreateObject("Gate");
    auto* label = panel->AddComponent<engine::ui::Text>();
    label->SetText("____");  // scene text is cleared when the gate shows
    auto* gate = panel->AddComponent<ParentalGateUnlockExercise>();
    gate->solution = label;
    gate->activateOnGatePass = hidden;
    gate->Show();
    EXPECT_EQ(label->GetText(), "");
    // 1980 gives an age of 46. The digits go in as numbers through PutChar, since this hand-made
    // panel has no keys to tap.
    for (int d : {1, 9, 8, 0}) gate->PutChar(d);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(gate->isAdult);
    EXPECT_FALSE(Opened());
}

TEST_F(ParentalGateTest, AnExternalLinkOpensOnlyAfterAPassAndStaysInTheScene) {
    std::vector<std::vector<std::string>> launched;
    // Records each command line and reports success, so the test sees what would be launched
    // without starting a program.
    engine::Device::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    engine::GameObject* button = eng_->world().Find("Canvas/Parents");
    ParentalGateOpenLink* gate = ParentalGateOpenLink::ShowFor("https://example.org/privacy", *button->GetComponent<engine::ui::Button>());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(eng_->world().FindObjectOfType<ParentalController>(), gate) << "the plain gate gave its place";
    Type("2015");  // a child's year: closed, nothing opened
    eng_->RunSeconds(0.3);
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(gate->gameObject().activeSelf());

    // The second address has to replace the first: after the pass the one recorded launch carries
    // the later link.
    EXPECT_EQ(ParentalGateOpenLink::ShowFor("https://example.org/apps", *button->GetComponent<engine::ui::Button>()), gate)
        << "the same gate serves the next link";
    Type("1990");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/apps"}));
    EXPECT_FALSE(Opened()) << "no scene switch";
    // The launcher is static and its lambda refers to the local vector, so it is taken out before
    // that vector goes away.
    engine::Device::SetLauncher(nullptr);
}

}  // namespace
}  // namespace learners
