// The mascot: the animation of each state, the return to rest after a reaction, the number
// bubble, its registration with the progress bar, and its drawing inside the canvas.
#include <functional>

#include "progress_ui_fixture.hpp"

#include "engine/motion/sprite_animation.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_label.hpp"
#include "lesson/progress/skeleton_graphic.hpp"

namespace lesson::testing {
namespace {

// Opens the progress display first and places the mascot second, so that the mascot finds a bar to
// register with. A mascot that cannot be placed fails the assertion in SetUp, and googletest then
// skips the test body, so the tests use the pointer without checking it.
class MascotTest : public ProgressUiFixture {
protected:
    void SetUp() override {
        ProgressUiFixture::SetUp();
        OpenProgress();
        mascot_ = PlaceMascot();
        ASSERT_TRUE(mascot_);
    }
    std::string Showing() const { return mascot_->currentAnimation(); }
    Mascot* mascot_ = nullptr;
};

// One state: the call that enters it, the animation it must show, and whether that animation gives
// way to rest by itself.
struct StateCase {
    const char* name;
    std::function<void(Mascot&)> call;
    const char* animation;
    bool backToRest;
};

TEST_F(MascotTest, EachStateShowsItsAnimationAndReactionsReturnToRest) {
    const StateCase cases[] = {
        {"round won", [](Mascot& m) { m.SetSuccessRoundMascot(); }, Mascot::kRoundWon, true},
        {"star completed", [](Mascot& m) { m.SetSuccessStarMascot(); }, Mascot::kStarCompleted, true},
        {"round lost", [](Mascot& m) { m.SetFailMascot(); }, Mascot::kRoundLost, true},
        {"talking", [](Mascot& m) { m.SetTalkingMascot(); }, Mascot::kTalking, false},
        {"rest", [](Mascot& m) { m.SetNormalMascot(); }, Mascot::kRest, false},
    };
    EXPECT_EQ(Showing(), Mascot::kRest) << "a new mascot rests";
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        mascot_->SetNumberObjectEnabled(false);
        // Every case starts from talking, so the call under test has a different animation to
        // leave, except in the talking case itself.
        mascot_->SetTalkingMascot();
        eng_->RunSeconds(0.5);
        c.call(*mascot_);
        EXPECT_EQ(Showing(), c.animation);
        ASSERT_TRUE(mascot_->trackEntry);
        // Reactions loop as well: it is the timer that ends them, not the end of the animation.
        EXPECT_TRUE(mascot_->trackEntry->loop);
        // The talking case asks for the animation already showing, so its cross-fade is left
        // unchecked.
        if (std::string(c.animation) != Mascot::kTalking) {
            EXPECT_FLOAT_EQ(mascot_->trackEntry->mixDuration, Mascot::kCrossFade);
        }
        // The return to rest comes 2.7 s after the call. Looking at 2.6 s and again at 2.8 s
        // catches a timer that runs early as well as one that runs late.
        eng_->RunSeconds(2.6);
        EXPECT_EQ(Showing(), c.animation);
        eng_->RunSeconds(0.2);
        EXPECT_EQ(Showing(), c.backToRest ? Mascot::kRest : c.animation);
    }
}

// The win at 0 s would bring rest at 2.7 s, but the loss at 1.0 s starts a time of its own that
// lasts until 3.7 s. The checks fall at 3.0 s, where the old timer must have had no effect, and at
// 3.8 s.
TEST_F(MascotTest, ANewerStateKeepsItsFullTimeAfterAnEarlierReaction) {
    mascot_->SetSuccessRoundMascot();
    eng_->RunSeconds(1.0);
    mascot_->SetFailMascot();
    EXPECT_EQ(Showing(), Mascot::kRoundLost);
    eng_->RunSeconds(2.0);  // past the first reaction's 2.7 s
    EXPECT_EQ(Showing(), Mascot::kRoundLost);
    eng_->RunSeconds(0.8);
    EXPECT_EQ(Showing(), Mascot::kRest);

    // Talking begun during a reaction is not cut off by that reaction's return to rest.
    mascot_->SetSuccessStarMascot();
    eng_->RunSeconds(1.0);
    mascot_->SetTalkingMascot();
    // Takes the clock to 4.0 s after the star reaction, well past the moment of its return to
    // rest.
    eng_->RunSeconds(3.0);
    EXPECT_EQ(Showing(), Mascot::kTalking);
}

TEST_F(MascotTest, TheBubbleStartsHiddenAndKeepsItsNumberThroughAReaction) {
    ASSERT_TRUE(mascot_->number);
    ASSERT_TRUE(mascot_->numberBackground);
    EXPECT_FALSE(mascot_->number->activeSelf());
    EXPECT_FALSE(mascot_->numberBackground->activeSelf());

    mascot_->SetNumberObjectEnabled(true);
    mascot_->SetNumberText("<color=#4D86D7>3</color>");
    // The reaction is set off through the bar and the wait outlasts its 2.7 s, so both the start
    // and the return to rest have had their chance to disturb the bubble.
    progress_->Success();
    eng_->RunSeconds(3.0);
    EXPECT_TRUE(mascot_->number->activeSelf());
    EXPECT_TRUE(mascot_->numberBackground->activeSelf());
    EXPECT_EQ(mascot_->number->GetComponent<engine::ui::RichTextLabel>()->text, "<color=#4D86D7>3</color>");
}

// The mascot is put together by hand with an animation but no number objects, to show that the
// bubble calls are harmless without them and that the reaction still plays.
TEST_F(MascotTest, AMascotWithoutABubbleStillReacts) {
    engine::GameObject* bare = eng_->world().CreateObject("BareMascot");
    bare->AddComponent<engine::ui::RectTransform>();
    auto* anim = bare->AddComponent<engine::SpriteAnimation>();
    anim->SetSkeleton(eng_->resources().Load<engine::SpriteSkeleton>("Sprites/Mascot/Mascot"));
    auto* m = bare->AddComponent<Mascot>();
    // Linked by hand, since no layout template does it for this mascot.
    m->skeletonAnimation = anim->handle<engine::SpriteAnimation>();
    eng_->Step(1.0 / 60);
    m->SetNumberObjectEnabled(true);
    m->SetNumberText("4");
    m->SetFailMascot();
    EXPECT_EQ(m->currentAnimation(), Mascot::kRoundLost);
    EXPECT_FALSE(m->number);

    // Without an animation component the states do nothing, and nothing fails.
    auto* still = eng_->world().CreateObject("Still")->AddComponent<Mascot>();
    eng_->Step(1.0 / 60);
    still->SetSuccessStarMascot();
    // Long enough for the delayed return to rest to come due as well, which must also cope with
    // the missing animation.
    eng_->RunSeconds(3.0);
    EXPECT_EQ(still->currentAnimation(), "");
}

TEST_F(MascotTest, TheProgressBarReachesTheLatestLayoutsMascot) {
    EXPECT_EQ(progress_->mascot.Get(), mascot_);
    progress_->Success();
    EXPECT_EQ(Showing(), Mascot::kRoundWon);
    progress_->Fail();
    EXPECT_EQ(Showing(), Mascot::kRoundLost);
    // The loss set the count back to 0, so four wins and the one that follows make five and
    // complete a star; the mascot then shows the star animation instead of the one for a won
    // round.
    Win(4);
    progress_->Success();
    EXPECT_EQ(Showing(), Mascot::kStarCompleted);

    // The bar follows the mascot placed last, as each new round brings its own layout and mascot.
    Mascot* next = PlaceMascot();
    EXPECT_EQ(progress_->mascot.Get(), next);
    progress_->Fail();
    EXPECT_EQ(next->currentAnimation(), Mascot::kRoundLost);
}

TEST_F(MascotTest, TheCharacterIsDrawnInsideItsElementAndOnlyThere) {
    // Created before the step, so that this frame is drawn and its commands can be read
    // afterwards.
    engine::render::RenderSystem screen(*eng_, 1280, 720);
    eng_->Step(1.0 / 60);
    auto* graphic = mascot_->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(graphic);
    engine::SpriteAnimation* anim = graphic->animation();
    ASSERT_TRUE(anim);
    for (const auto& part : anim->skeleton->parts)
        if (engine::GameObject* o = anim->Part(part.name))
            if (auto* r = o->GetComponent<engine::render::SpriteRenderer>()) {
                // The parts keep their renderers only as a source of sprites. The graphic draws
                // them in the canvas, and an enabled renderer would show the character a second
                // time.
                EXPECT_FALSE(r->enabled()) << part.name << " would also be drawn by a camera";
            }

    engine::Rect rect = graphic->rectTransform().rect();
    // The limits start far outside any real coordinate, so the first corner replaces all of them.
    float bottom = 1e9f, left = 1e9f, right = -1e9f, top = -1e9f;
    for (const auto& corners : graphic->PartCorners())
        for (engine::Vec2 c : corners) {
            bottom = std::min(bottom, c.y), top = std::max(top, c.y);
            left = std::min(left, c.x), right = std::max(right, c.x);
        }
    EXPECT_NEAR(bottom, rect.y, 4.0f) << "the feet stand on the element's bottom edge";
    // Only an upper limit, since the character may be shorter than its element.
    EXPECT_LE(top, rect.y + rect.height);
    EXPECT_NEAR((left + right) / 2, rect.x + rect.width / 2, 4.0f);

    // The frame holds the character's torso.
    const engine::render::Texture* torso =
        anim->Part("torso")->GetComponent<engine::render::SpriteRenderer>()->sprite->texture().get();
    // With the sprite renderers switched off, a command that uses the torso's texture has to come
    // from the graphic.
    bool drawn = false;
    for (const auto& cmd : screen.lastFrame().commands()) drawn = drawn || cmd.texture == torso;
    EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace lesson::testing
