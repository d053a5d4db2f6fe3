// Popups that grow in and shrink away, and tab strips whose bodies follow their toggles.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/types.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "learners/menus/popups.hpp"

namespace learners {
namespace {

// Popups and tabs are built piece by piece in a bare engine, with no scene or profile, and time
// moves only when a test runs frames, mostly in steps of dt. The popup tests close with
// ClosePopup, reopen through the opener's Show and read the scale along the way. The tab test
// flips toggles and looks at which bodies are active.
constexpr double dt = 1.0 / 60;

class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::RegisterEngineTypes(); }
    // A popup placed at scale 1.5, with the button that shows it.
    void MakePopup() {
        popupObject = eng.world().CreateObject("Popup");
        popupObject->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        popup = popupObject->AddComponent<PopupAnimated>();
        opener = eng.world().CreateObject("Opener")->AddComponent<PopupOpen>();
        opener->Popup = engine::Handle<engine::GameObject>(popupObject);
    }
    float Scale() const { return popupObject->transform().localScale().x; }

    engine::Engine eng;
    engine::GameObject* popupObject = nullptr;
    PopupAnimated* popup = nullptr;
    PopupOpen* opener = nullptr;
};

TEST_F(PopupsTest, ClosingShrinksThenHidesAndReopeningGrowsBackToThePlacedScale) {
    MakePopup();
    // The first showing plays no growth, so the scale must still be the placed one after some
    // frames.
    eng.RunFrames(5);
    EXPECT_FLOAT_EQ(Scale(), 1.5f) << "shown for the first time: no change";

    popup->ClosePopup();
    // Part of the way through closing: still visible, with a scale somewhere between 1.5 and 0.8.
    eng.RunSeconds(0.2, dt);
    EXPECT_TRUE(popupObject->activeSelf());
    EXPECT_LT(Scale(), 1.5f);
    EXPECT_GT(Scale(), 0.8f);
    // With the 0.2 seconds before, this makes 0.3 seconds of closing plus two frames of slack. The
    // end scale of 0.8 is absolute; 0.8 times the placed scale would be 1.2.
    eng.RunSeconds(0.1 + 2 * dt, dt);
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.8f);

    opener->Show();
    EXPECT_TRUE(popupObject->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    eng.RunSeconds(0.3 + 2 * dt, dt);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    EXPECT_FLOAT_EQ(popup->normalScale(), 1.5f) << "the placed scale, not the one it was reopened at";
}

TEST_F(PopupsTest, ShowingAPopupWhileItClosesKeepsItOpen) {
    MakePopup();
    eng.RunFrames(2);
    popup->ClosePopup();
    // Stops in the middle of the shrinking. The full second after Show is much longer than a close
    // takes, so one still under way would have hidden the popup by then.
    eng.RunSeconds(0.1, dt);
    opener->Show();
    eng.RunSeconds(1, dt);
    EXPECT_TRUE(popupObject->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

TEST_F(PopupsTest, TabBodiesFollowTheirTogglesAndATabWithoutBodyIsSkipped) {
    auto* strip = eng.world().CreateObject("Strip");
    auto* group = strip->AddComponent<engine::ui::ToggleGroup>();
    // Lets the only toggle that is on be turned off, which a later step needs.
    group->allowSwitchOff = true;
    engine::GameObject* tabs = eng.world().CreateObject("Tabs");
    // Kept inactive until its tabs are listed, so that enabling it is what first sets the bodies
    // right.
    tabs->SetActive(false);
    auto* system = tabs->AddComponent<TabSystem>();
    struct Made {
        engine::ui::Toggle* toggle;
        engine::GameObject* body;
    };
    std::vector<Made> made;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* t = eng.world().CreateObject("Tab" + std::to_string(i));
        auto* toggle = t->AddComponent<engine::ui::Toggle>();
        toggle->SetIsOn(i == 0, false);
        toggle->SetGroup(group);
        // The third tab gets a null body, to show that TabSystem copes with it.
        engine::GameObject* body = i < 2 ? eng.world().CreateObject("Body" + std::to_string(i)) : nullptr;
        system->tabs.push_back({engine::Handle<engine::ui::Toggle>(toggle), engine::Handle<engine::GameObject>(body)});
        made.push_back({toggle, body});
    }
    made[1].body->SetActive(true);  // wrong until the strip is enabled
    tabs->SetActive(true);
    EXPECT_TRUE(made[0].body->activeSelf());
    EXPECT_FALSE(made[1].body->activeSelf());

    made[1].toggle->SetIsOn(true);
    EXPECT_FALSE(made[0].body->activeSelf());
    EXPECT_TRUE(made[1].body->activeSelf());

    made[1].toggle->SetIsOn(false);  // turned off alone: the bodies stay as they are
    EXPECT_TRUE(made[1].body->activeSelf());

    // Body 1 is still showing from before. Choosing a tab without a body must hide it and show
    // nothing in its place.
    made[2].toggle->SetIsOn(true);  // the tab without a body
    EXPECT_FALSE(made[0].body->activeSelf());
    EXPECT_FALSE(made[1].body->activeSelf());
}

}  // namespace
}  // namespace learners
