// GameProgressUI: the lesson's progress display and round counter, on the lesson scene's canvas
// object "Canvas_Game" for the life of the lesson scene. A bar runs over a row of ten slots, nine
// stars and a present: every won round grows it by a fifth of a slot, five won rounds in a row
// fill the slot, earn the star and make it spin, a lost round sends it back to the start of the
// star. The tenth star opens the present, a new costume for the learner. Every answered round is
// recorded through the level controller with the star level it counts for (the counting itself
// is learners::StarRounds), and the mascot and the sound effects react.
//
// In single-star mode (a mission slot, or the replay of a star of a complete exercise) the bar
// shows one large star that fills once over its five rounds, and no present.
//
// The counters change at once when a round ends, so rounds ending close together are all
// counted; the bar and the star reward follow on screen (0.55 s), and a new round ending while
// the bar still moves first completes the reward the bar was heading for.
//
// The canvas holds the display's objects, found by name below it: "ProgressBar" with
// "Progress_UI" / "Stars", "Progress_UI" / "Stars_mission", "Progress_UI" / "Present" and the
// filled part "Progress"; "EndBackground"; "PresentCelebration" with "Fireworks" and
// "PresentReward" / "Alias" and "PresentReward" / "ScratchMe"; the particle burst
// "Canvas_Particles". The template "Templates/Lesson/Progress/ProgressUI" holds them all.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace engine {
struct Template;
namespace render {
class Sprite;
}
namespace ui {
class RectTransform;
class GridLayoutGroup;
}  // namespace ui
}  // namespace engine
namespace learners {
class GradeLevelController;
class StarRounds;
}  // namespace learners

namespace lesson {

class Mascot;

class GameProgressUI : public engine::Component {
public:
    static constexpr const char* kDefaultStarTemplate = "Templates/Lesson/Progress/Star";
    static constexpr const char* kDefaultPresentSprite = "Sprites/Lesson/Progress/present_default";
    static constexpr float kBarAnimationTime = 0.55f;

    // ---- Template data (defaults above when not set) ----
    std::shared_ptr<engine::Template> starUI;                   // one star icon, with a Star
    std::shared_ptr<engine::render::Sprite> defaultPresentSprite;  // no costume left to win

    // ---- Found at set-up ----
    std::vector<engine::Handle<engine::GameObject>> stars;  // the icons made at set-up, in order
    engine::Handle<engine::Transform> starContainer;         // the star row in use
    engine::Handle<engine::GameObject> progressBar;
    engine::Handle<engine::ui::RectTransform> rectTransform;  // the row's; its width is the bar's
    engine::Handle<engine::ui::GridLayoutGroup> gridLayoutGroup;
    engine::Handle<engine::ui::RectTransform> progressBarRectTransform;  // "Progress"
    engine::Handle<engine::GameObject> endBackground, fireworks, presentCelebration, present, gameText;
    engine::Handle<learners::GradeLevelController> gradeLevelController;
    engine::Handle<engine::GameObject> canvasParticles;
    // The current layout's mascot; each mascot registers itself here at its set-up.
    engine::Handle<Mascot> mascot;

    GameProgressUI();
    ~GameProgressUI() override;

    // First frame: GetVariables, InstantiateStars, SetStarSpacing, SetProgress.
    void Start() override;
    // The developer keys (only with DeveloperOptions::keysEnabled): Q wins the round, W completes
    // the current star, E loses the round, R resets the exercise's stars and loses the round.
    void Update() override;

    // A won round: counts and records it, animates the bar (and the star when it completes
    // one), the mascot cheers (or celebrates the star), the praise plays.
    void Success();
    // A lost round: recorded, the bar back to the start of the star, the mascot is sad.
    void Fail();

    // ---- The counters (the round just ended is already counted) ----
    bool singleStarMode() const;
    int numberStarsUI() const;        // 1 in single-star mode, else 10
    int numberRoundsPerStar() const;  // 5
    int currentStarLevel() const;     // stars counted as earned (0 at the start in single-star mode)
    int currentStarRound() const;     // won rounds of the current star
    // The last won round completed a star; read by Game::GameEnd. A lost round leaves it.
    bool isStarEndRound() const;

    // ---- The display ----
    // The bar's width for the counters as they are, and as it is drawn now.
    float BarWidth() const;
    float ShownBarWidth() const;
    // Whether the bar or a star reward is still on its way.
    bool animating() const;
    // Stars lit on the display.
    int shownStarLevel() const { return shownStarLevel_; }

    // ---- Developer controls (the keys, and buttons of a "DEBUG2" panel in scene data) ----
    void DebugSuccessProgressButton();
    void DebugCheatProgressButton();
    void DebugFailProgressButton();
    void DebugResetProgressButton();
    void Debug2MoreWaitTimeAudio();
    void Debug2LessWaitTimeAudio();
    void Debug2ReadLastSentence();
    // waitTimeAudio after one step of the two buttons above: hundredths, halves to even.
    static float MoreWaitTime(float current);
    static float LessWaitTime(float current);

private:
    struct Reward {
        bool pending = false;
        bool present = false;  // the tenth star of an exercise: the present instead of a star
        int starIndex = 0;
    };

    bool SetUp();  // runs the first-frame set-up once; false without a level controller
    void GetVariables();
    void InstantiateStars();
    void SetStarSpacing();
    void SetProgress();
    void SetBarWidth(float width);
    void StartBarAnimation(bool towardsStar);
    [[nodiscard]] engine::Routine SetAnimatedProgress(float animationTime, bool animateNextStar);
    void FinishBarAnimation();
    void DeliverReward();
    void SwarpStarSprite(int index);
    void UnlockPresent();
    [[nodiscard]] engine::Routine ActiveFireworks();
    void ReplayParticles(engine::GameObject* at);
    void EndCurrentRound(bool success);
    learners::StarRounds* Rounds() const;
    Mascot* CurrentMascot(const char* reaction) const;

    std::unique_ptr<learners::StarRounds> rounds_;
    bool setUpDone_ = false;
    int shownStarLevel_ = 0;
    Reward reward_;
    engine::RoutineHandle barRoutine_;
};

}  // namespace lesson
