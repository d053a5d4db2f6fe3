// The end of a round: where the lesson goes after GameEnd and when, and one recorded result per
// round whatever the child presses or drops after the round has ended.
#include <gtest/gtest.h>

#include "engine/document.hpp"
#include "engine/render/render_system.hpp"
#include "engine/resources.hpp"
#include "engine/test_player.hpp"
#include "learners/costumes.hpp"
#include "learners/mission_keys.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/progress/game_progress_ui.hpp"
#include "lesson_fixture.hpp"

using namespace lesson;
using namespace lesson::testing;
using learners::GameKey;

namespace {

// Plays lesson scenes through the engine, ends rounds with a chosen delay, and watches the current
// layout, the scene loader and the learner's stored history. VerdictGame turns its three kinds of
// answer into a line in `calls` followed by GameEnd, while RoundEnd opens the lesson, finds the
// round on screen and reads what was recorded. One test walks a table of star and mission states
// to check destination and timing; the other answers once and then keeps pressing the finished
// round. This one key ties together the exercise row, the stored stars, the lesson and the
// recorded results.
constexpr GameKey kExercise = GameKey::PreK_4c_CompareNumbers;

// Three number buttons (1 is right), a send button, a box and a thing to drop into it. Every
// answer ends the round after `delay` seconds.
class VerdictGame : public Game {
public:
    using Game::CheckAnswer;
    // Static because each round brings a new game instance, so a test could not set a value on it
    // in advance. Statics also outlive a test, which is why SetUp restores both of them.
    static inline float delay = 3;
    // Holds the answers that reached the game, in order. A test that calls GameEnd directly adds
    // nothing here.
    static inline std::vector<std::string> calls;
    ObjectList zones, things;
    engine::GameObject* send = nullptr;

    void Start() override { StartRound(); }
    void SetUpGame() override {
        // Has to come first: the steps below dereference dropArea, dragArea and sendButtonArea.
        FindAreas();
        InstantiateResponseButtonsWithAnswers(1);
        InstantiateElementsWithoutAnimation(1, 1, zones, dropArea->transform(), TypeOfElement::DropZone, 1, false);
        // The list must be filled before this call, which gives its elements their interaction
        // component and binds them to the game.
        SetTypeScript(zones, TypeOfElement::DropZone);
        InstantiateElementsWithoutAnimation(1, 1, things, dragArea->transform(), TypeOfElement::Draggable, 1, false);
        SetTypeScript(things, TypeOfElement::Draggable);
        auto button = engine::Engine::Current().resources().Load<engine::Template>("Templates/Lesson/Elements/SendButton");
        send = gameObject().world()->Instantiate(*button->root, &sendButtonArea->transform());
        send->AddComponent<SendButton>()->game = handle<Game>();
    }
    void CheckAnswer(engine::GameObject*, int answer) override {
        calls.push_back("number " + std::to_string(answer));
        // There is no guard here against a second answer, so a late press that got through would
        // show up as an extra line in `calls`.
        GameEnd(answer == 1, delay);
    }
    void CheckAnswer(engine::GameObject*) override {
        calls.push_back("send");
        GameEnd(true, delay);
    }
    void ObjectEffect(engine::GameObject*) override {
        calls.push_back("drop");
        GameEnd(true, delay);
    }
};

class RoundEnd : public LessonFixture {
protected:
    // The base set-up goes first, because the rest relies on gameManager_ and eng().
    void SetUp() override {
        LessonFixture::SetUp();
        gameManager_->AddComponent<learners::StudentCostumeManager>();
        gameManager_->GetComponent<foundation::SceneLoader>()->missionReference.scenePath = "RoundEnd/Mission";
        AddRow(kExercise, "1-10", "1-3", "Tap", "3");
        screen_ = std::make_unique<engine::render::RenderSystem>(eng(), 1280, 720);
        player_ = std::make_unique<engine::TestPlayer>(eng());
        VerdictGame::delay = 3;
        VerdictGame::calls.clear();
    }
    // The player and the screen were built on the engine, so they go before the base class takes
    // it down, in reverse order of creation.
    void TearDown() override {
        player_.reset();
        screen_.reset();
        LessonFixture::TearDown();
    }
    void RegisterTestTypes() override {
        engine::TypeRegistry::Get().Register<VerdictGame>("VerdictGame",
                                                          [](engine::TypeBuilder<VerdictGame>& b) { b.Base("Game"); });
    }
    // Gives null when there is no layout or it holds another game. The pointer is good for one
    // round only, so callers ask again after a layout change.
    VerdictGame* Round() {
        engine::GameObject* layout = CurrentLayout();
        return layout ? layout->GetComponent<VerdictGame>() : nullptr;
    }
    // Rounds won at once, each followed by its next layout.
    void Win(int rounds) {
        // A time of 0 brings the next layout on the next frame, and two frames leave room for it.
        // The round is fetched anew on each pass because the previous one is gone. A failed ASSERT
        // leaves this helper only, not the calling test.
        for (int i = 0; i < rounds; ++i) {
            ASSERT_NE(Round(), nullptr);
            Round()->GameEnd(true, 0);
            Frames(2);
        }
    }
    // Attempts and successes recorded for the exercise.
    std::pair<int, int> Recorded() {
        std::pair<int, int> total{0, 0};
        auto& results = learners::ProfileManager::CurrentStudent()->exerciseResults;
        // Both levels are checked before `at`, which would throw on a missing key. A learner
        // without results for the exercise counts as 0 attempts and 0 successes.
        if (!results.contains(learners::Grade::PreK) || !results.at(learners::Grade::PreK).contains(kExercise))
            return total;
        // The history is split by day, so the days are added up.
        for (auto& [day, d] : results.at(learners::Grade::PreK).at(kExercise).history) {
            total.first += d.attempts;
            total.second += d.successes;
        }
        return total;
    }
    // Finds a button by the value it reads, not by its place in the list, and gives null when no
    // button has that number.
    engine::GameObject* Button(int number) {
        for (auto& b : Round()->buttonsResponse) {
            int value = 0;
            if (b->GetComponent<ResponseButton>()->ReadValue(value) && value == number) return b.Get();
        }
        return nullptr;
    }
    foundation::SceneLoader* Loader() { return foundation::SceneLoader::Ref(); }

    std::unique_ptr<engine::render::RenderSystem> screen_;
    std::unique_ptr<engine::TestPlayer> player_;
};

TEST_F(RoundEnd, WhereTheLessonGoesAndWhen) {
    enum class Then { NextLayout, Selection, LessonAgain, Mission };
    struct Case {
        const char* name;
        int storedStars;
        bool mission;
        int wonBefore;  // rounds won first, in the same lesson
        bool success;
        float time;
        Then then;
    };
    // A star takes five won rounds, so four wins before a successful end earn one, while three
    // wins or a lost fifth round do not. The third case therefore goes from 2 stars to 3 and
    // carries on, and the fourth goes from 9 to 10 and leaves the lesson.
    const Case cases[] = {
        {"a won round: the next layout after 3 s", 0, false, 0, true, 3, Then::NextLayout},
        {"no delay: the next layout on the next frame", 0, false, 0, false, 0, Then::NextLayout},
        {"a won round of a star: the next layout", 2, false, 4, true, 1, Then::NextLayout},
        {"the tenth star: the exercise selection at the first tap after 4 s", 9, false, 4, true, 3, Then::Selection},
        {"a replay, its star: the lesson again after the delay", 10, false, 4, true, 1.5f, Then::LessonAgain},
        {"a replay, a lost round: the next layout", 10, false, 4, false, 1.5f, Then::NextLayout},
        {"a mission slot, its star: the mission screen after the delay", 0, true, 4, true, 2, Then::Mission},
        {"a mission slot, another round: the next layout", 0, true, 3, true, 2, Then::NextLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stars and the mission flag are set before the lesson opens, so its first round
        // already starts from this case's state.
        SetStars(kExercise, c.storedStars);
        learners::MissionKeys::activeMissionExerciseStar() = 3;
        levels_->StartLesson(kExercise, c.mission);
        OpenLesson(kExercise);
        Win(c.wonBefore);
        VerdictGame* game = Round();
        ASSERT_NE(game, nullptr);
        // Handles rather than pointers, because the checks below ask whether these objects still
        // exist after the scene has moved on.
        engine::Handle<engine::GameObject> layout = game->gameObject().handle();
        engine::Handle<engine::GameObject> canvas = world().Find(Game::kCanvasGameName)->handle();
        const double start = eng().time().time();
        game->GameEnd(c.success, c.time);
        EXPECT_FALSE(game->canPlay);
        auto elapsed = [&] { return eng().time().time() - start; };
        switch (c.then) {
            case Then::NextLayout:
                ASSERT_TRUE(eng().RunUntil([&] { return CurrentLayout() != layout.Get(); }, c.time + 1));
                // Even without a delay the change waits for a frame, so a time of 0 expects 1/60 s
                // and a time of 3 expects 3 s, each give or take one frame.
                EXPECT_NEAR(elapsed(), std::max(c.time, 1.0f / 60), 1.0 / 60 + 1e-6);
                EXPECT_TRUE(canvas) << "in the same lesson scene";
                break;
            case Then::Selection:
                // This case ends its round with a time of 3, so at 3.9 s the usual change of
                // layout would be overdue. The layout still being there shows that the delay is
                // not what leads on from the tenth star.
                eng().RunSeconds(3.9);
                ASSERT_TRUE(player_->TapAt({640, 360}));
                EXPECT_FALSE(Loader()->inTransition) << "a tap within 4 s does nothing";
                EXPECT_TRUE(layout) << "and no next round comes";
                eng().RunSeconds(0.2);
                // Passing the 4 s mark does not change the scene by itself; it takes the second
                // tap, at about 4.1 s.
                EXPECT_FALSE(Loader()->inTransition);
                ASSERT_TRUE(player_->TapAt({640, 360}));
                EXPECT_TRUE(InScene("LessonTest/Selection", 2));
                break;
            case Then::LessonAgain:
            case Then::Mission:
                // No tap is sent here: the transition has to start by itself once the delay is
                // over.
                ASSERT_TRUE(eng().RunUntil([&] { return Loader()->inTransition; }, c.time + 1));
                EXPECT_NEAR(elapsed(), c.time, 1.0 / 60 + 1e-6);
                EXPECT_TRUE(layout) << "no next layout before the scene changes";
                if (c.then == Then::Mission) {
                    EXPECT_TRUE(InScene("RoundEnd/Mission", 2));
                } else {
                    // The new scene has the same path as the old one, so the path alone proves
                    // nothing. The old canvas being gone together with a layout being present
                    // shows that the lesson was reopened.
                    EXPECT_TRUE(eng().RunUntil([&] { return !canvas && CurrentLayout(); }, 2)) << "a fresh lesson";
                    EXPECT_EQ(world().activeScene().path, "Scenes/Lesson");
                }
                break;
        }
        // Back to a known state for the next case.
        learners::ProfileManager::ExerciseReset(kExercise, learners::Grade::PreK);
        learners::MissionKeys::SetDoneCount(0);
        // The next case opens a lesson of its own, which must not overlap a transition still
        // running from this one.
        ASSERT_TRUE(eng().RunUntil([&] { return !Loader()->inTransition; }, 3));
    }
}

TEST_F(RoundEnd, OneRoundRecordsOneResultWhateverComesAfterIt) {
    OpenLesson(kExercise);
    eng().RunSeconds(0.2);
    VerdictGame* game = Round();
    ASSERT_NE(game, nullptr);
    engine::GameObject* thing = game->things.front().Get();
    const engine::Vec3 thingAt = thing->transform().position();

    ASSERT_TRUE(player_->Tap(*Button(1)));
    // Taken right after the tap as the origin for the timing at the end. The result is checked at
    // this point too, so it is recorded with the answer and not after the 3 s delay.
    const double answered = eng().time().time();
    EXPECT_EQ(Recorded(), std::make_pair(1, 1));
    EXPECT_EQ(game->gameProgressUI->currentStarRound(), 1);
    // A second number button (hidden by then for the eye, but a fast finger or a second finger
    // may still reach it), the send button, a drop into the box and a second GameEnd (the
    // developer keys end rounds this way) change nothing.
    ResponseButton* other = Button(2)->GetComponent<ResponseButton>();
    // Called directly because the button may already be hidden from a pointer. The refusal shows
    // in buttonPressed staying false.
    other->SelectAnswer();
    EXPECT_FALSE(other->buttonPressed);
    ASSERT_TRUE(player_->Tap(*game->send));
    ASSERT_TRUE(player_->Drag(*thing, *game->zones.front()));
    EXPECT_EQ(thing->transform().position(), thingAt) << "the thing goes back";
    // If either of these calls were obeyed, its time of 0 would replace the layout on the next
    // frame; the check at 2.9 s would then find it gone.
    game->GameEnd(false, 0);
    game->GameEnd(true, 0);
    // One line means the late input was stopped before it reached CheckAnswer or ObjectEffect, not
    // merely ignored by GameEnd.
    EXPECT_EQ(VerdictGame::calls, std::vector<std::string>{"number 1"});
    EXPECT_EQ(Recorded(), std::make_pair(1, 1));
    EXPECT_EQ(game->gameProgressUI->currentStarRound(), 1);
    // One next round, 3 s after the answer.
    engine::Handle<engine::GameObject> layout = game->gameObject().handle();
    // The presses and the drag may have used up engine time, so only the remainder is run: had
    // they taken 0.5 s, this would run 2.4 s. The step after it crosses the 3 s mark.
    eng().RunSeconds(answered + 2.9 - eng().time().time());
    EXPECT_TRUE(layout);
    eng().RunSeconds(0.2);
    EXPECT_FALSE(layout);
    // A single child shows that the repeated endings did not queue further layouts.
    EXPECT_EQ(world().Find(Game::kLayoutContainerName)->transform().childCount(), 1);
}

}  // namespace
