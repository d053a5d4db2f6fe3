// Missions: choosing the slots from the weakest exercises, keeping and checking the stored
// mission, and the mission screen with its chest, on the game's own scene and tables.
#include "learners/mission_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/load_text.hpp"
#include "learners/category_icons.hpp"
#include "learners/day_key.hpp"
#include "learners/mission_plan.hpp"
#include "learners/scene_buttons.hpp"
#include "progress_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using mission::GameData;
using testing::ProgressFixture;

// Exercises of PreK in number order, for synthetic level tables.
GameKey Key(int i) { return AllGameKeys()[size_t(i)]; }

// A level table of exercises with (stars, mission step) each.
mission::Candidates Table(const std::vector<std::pair<int, int>>& starsAndSteps) {
    // Row i of the argument becomes exercise Key(i), so the tests can name a row by its index. The
    // vector keeps the row order, while the map answers the two callbacks.
    std::vector<GameKey> keys;
    std::map<GameKey, std::pair<int, int>> info;
    for (size_t i = 0; i < starsAndSteps.size(); ++i) {
        keys.push_back(Key(int(i)));
        info[Key(int(i))] = starsAndSteps[i];
    }
    // Both callbacks read the local map by reference, so they may be called during this call but
    // must not be kept after it returns.
    return mission::GetAllGradeGamesData(
        keys, [&](GameKey k) { return info[k].first; }, [&](GameKey k) { return info[k].second; });
}

// Collects the distinct exercises from a given slot on. A set smaller than the number of slots
// reveals a duplicate, and starting at 1 leaves out a replay slot in front.
std::set<GameKey> Keys(const std::vector<GameData>& slots, size_t from = 0) {
    std::set<GameKey> out;
    for (size_t i = from; i < slots.size(); ++i) out.insert(slots[i].gameKey);
    return out;
}

TEST(MissionPlan, ANewLearnerGetsSixDistinctExercisesOfTheOpenSteps) {
    // Eight exercises at step 1..6 and two at step 7: the star-0 group of eight fills the mission.
    mission::Candidates table = Table({{0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 7}});
    // Gathers the picks of all twenty seeds. One mission shows only six of the eight open
    // exercises, so it takes several to see that none of the eight is left out.
    std::set<GameKey> picked;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random rng(seed);
        std::vector<GameData> slots = mission::Generate(table, rng);
        ASSERT_EQ(slots.size(), 6u);
        EXPECT_EQ(Keys(slots).size(), 6u) << "no exercise twice";
        for (const GameData& s : slots) {
            EXPECT_EQ(s.star, 0);
            EXPECT_LE(s.missionOrder, 6) << "step 7 is not open yet";
            picked.insert(s.gameKey);
        }
        // The first generator has already advanced, so the replay needs a fresh one with the same
        // seed.
        engine::Random again(seed);
        EXPECT_EQ(mission::Generate(table, again), slots) << "a seed replays the mission";
    }
    EXPECT_EQ(picked.size(), 8u) << "any open exercise can be picked";
}

TEST(MissionPlan, AShortWeakestGroupIsTakenWholeAndTheRestFilledFromTheWholeTable) {
    // With steps up to 6 open, the four rows at steps 1 to 4 form the weakest group and leave two
    // of the six slots free. Only the three rows at step 9 remain, so the fill has to ignore which
    // steps are open to reach six distinct exercises.
    mission::Candidates table = Table({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 9}, {0, 9}, {0, 9}});
    engine::Random rng(3);
    std::vector<GameData> slots = mission::Generate(table, rng);
    ASSERT_EQ(slots.size(), 6u);
    std::set<GameKey> keys = Keys(slots);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(keys.count(Key(i))) << "the whole open group is in";
    EXPECT_EQ(keys.size(), 6u);
}

TEST(MissionPlan, APartlyStarredExerciseBringsAReplaySlotFirst) {
    // One exercise at star 2: five slots from the groups, then its last earned star replayed first.
    mission::Candidates table = Table({{2, 1}, {0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 3}, {0, 3}, {0, 4}});
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::Random rng(seed);
        std::vector<GameData> slots = mission::Generate(table, rng);
        ASSERT_EQ(slots.size(), 6u);
        // The replay slot carries one star less than the exercise has: 2 - 1 = 1, at its own step
        // 1. A slot plays the level above its star, hence level 2.
        EXPECT_EQ(slots[0], (GameData{Key(0), 1, 1})) << "plays level 2, the star it earned last";
        // The remaining five slots, counted from index 1, must be five different exercises out of
        // the seven at star 0.
        EXPECT_EQ(Keys(slots, 1).size(), 5u);
        EXPECT_FALSE(Keys(slots, 1).count(Key(0))) << "the star-2 group is not reached with seven at star 0";
    }
}

TEST(MissionPlan, StarsOpenLaterStepsAndExactlyFillingGroupsAreDrawnFrom) {
    // Four exercises at 3 stars or more open steps up to 10.
    mission::Candidates opened = Table({{10, 1}, {10, 1}, {10, 1}, {10, 1}, {0, 10}, {0, 11}});
    engine::Random rng(5);
    std::vector<GameData> slots = mission::Generate(opened, rng);
    // Key(4) is the only open exercise at star 0, so its group of one is taken whole whatever the
    // seed. Key(5) at step 11 is still closed, but nothing is asserted about it because the random
    // fill draws from the whole table and may bring it in.
    EXPECT_TRUE(Keys(slots).count(Key(4))) << "step 10 is open";

    // Groups of 2 at star 0 and 4 at star 1: the first is taken whole; the second exactly fits the
    // four free slots, so it is drawn from: three of it, as a replay slot is due.
    mission::Candidates groups = Table({{0, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    // The six slots add up as 2 exercises at star 0, 3 of the 4 at star 1 and 1 replay. Several
    // seeds are tried because the draw from the second group varies.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::Random r(seed);
        std::vector<GameData> m = mission::Generate(groups, r);
        ASSERT_EQ(m.size(), 6u);
        // A replay of an exercise at star 1 is stored one lower, as 1 - 1 = 0.
        EXPECT_EQ(m[0].star, 0) << "the replay slot";
        std::set<GameKey> rest = Keys(m, 1);
        EXPECT_EQ(rest.size(), 5u);
        EXPECT_TRUE(rest.count(Key(0)) && rest.count(Key(1)));
    }
}

TEST(MissionPlan, TheRandomFillGivesACompleteExerciseARandomStarAndEndsOnASmallTable) {
    // One new exercise cannot fill a mission, so five slots fall to the six complete ones. A
    // complete exercise has no next star, which is why its slot gets a random one.
    mission::Candidates complete = Table({{0, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}});
    std::set<int> stars;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random rng(seed);
        for (const GameData& s : mission::Generate(complete, rng)) {
            // A slot's star is the level to play minus one, so 9 is the highest that can be stored
            // even for an exercise with 10 stars.
            EXPECT_LT(s.star, 10);
            // Key(0) has star 0 because it is new, not by chance, so it would say nothing about
            // the random stars.
            if (s.gameKey != Key(0)) stars.insert(s.star);
        }
    }
    // Asks for at least six different stars over thirty missions; a fill that used a fixed star
    // would give just one.
    EXPECT_GT(stars.size(), 5u);

    // Fewer exercises than slots: each once, and the generation ends.
    struct Case { const char* name; std::vector<std::pair<int, int>> table; size_t size; };
    // The second case has more slots than exercises: the single exercise at star 2 appears as its
    // own replay and again as an ordinary slot. The other cases show that the fill stops when it
    // has no further exercise to add, instead of looping until it has six.
    for (const Case& c : {Case{"three new exercises", {{0, 1}, {0, 3}, {0, 8}}, 3},
                          Case{"one exercise at star 2", {{2, 1}}, 2},
                          Case{"one complete exercise", {{10, 1}}, 1},
                          Case{"an empty table", {}, 0}}) {
        engine::Random rng(1);
        std::vector<GameData> slots = mission::Generate(Table(c.table), rng);
        EXPECT_EQ(slots.size(), c.size) << c.name;
    }
}

// ---- The stored mission ----

mission::Tables Tables(std::map<GameKey, std::pair<int, int>> starsAndSteps) {
    // Builds the lookups that Restore consults. The callbacks hold their own copy of the map, so
    // they stay valid after this function returns.
    mission::Tables t;
    for (auto& [k, v] : starsAndSteps) t.keys.push_back(k);
    // This throws for an exercise outside the map, while the step lookup below answers with
    // nullopt. A key therefore has to be checked against the table before its stars are asked for.
    t.stars = [starsAndSteps](GameKey k) { return starsAndSteps.at(k).first; };
    t.step = [starsAndSteps](GameKey k) -> std::optional<int> {
        auto it = starsAndSteps.find(k);
        return it == starsAndSteps.end() ? std::nullopt : std::optional<int>(it->second.second);
    };
    return t;
}

TEST(MissionKeysFormat, TokensReadBackByTheirLastTwoSeparators) {
    // Exercise names contain underscores themselves, so a token can only be split from the right.
    // "PreK_2b_LearnToCount10_3_2" gives step 2, then star 3, and what is left is the name.
    std::vector<GameData> slots = {{GameKey::PreK_2b_LearnToCount10, 3, 2}, {GameKey::K_10g_IdentifyShapesTracedFromSolid, 0, 12}};
    std::string text = MissionKeys::JoinTokens(slots);
    EXPECT_EQ(text, "PreK_2b_LearnToCount10_3_2#K_10g_IdentifyShapesTracedFromSolid_0_12");
    std::vector<std::string> tokens = MissionKeys::SplitTokens(text);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(MissionKeys::ParseToken(tokens[0]), slots[0]);
    EXPECT_EQ(MissionKeys::ParseToken(tokens[1]), slots[1]);
    // In order: no numbers after the name, a well-formed token whose name is no exercise, a star
    // that is not a number, a negative step, and a step that is missing.
    for (const char* bad : {"PreK_2b_LearnToCount10", "Nothing_1_2", "PreK_2b_LearnToCount10_x_2",
                            "PreK_2b_LearnToCount10_3_-2", "PreK_2b_LearnToCount10_3_"})
        EXPECT_FALSE(MissionKeys::ParseToken(bad)) << bad;
    // Empty text must give no tokens at all, not a single empty token that would then fail to
    // parse.
    EXPECT_TRUE(MissionKeys::SplitTokens("").empty());
}

TEST(MissionRestore, AStoredMissionIsKeptWhileItStillFits) {
    const GameKey a = GameKey::PreK_1b_LearnToCount5, b = GameKey::PreK_2b_LearnToCount10,
                  c = GameKey::PreK_3b_LearnToCount20;
    // The learner's present state, as (stars, mission step): a has 4 stars, while b and c are
    // still new. Each case below stores a mission text and compares it with these numbers.
    std::map<GameKey, std::pair<int, int>> now = {{a, {4, 1}}, {b, {0, 3}}, {c, {0, 8}}};
    struct Case { const char* name; std::string text; int done; bool kept; std::string reason; };
    // A slot fits when its star is the present one, or one less for a replay in front: 3 fits a's
    // 4 stars, but 2 means that a was played elsewhere in between. With a done count of 2 both
    // slots are behind the learner, so the same mismatch no longer matters.
    const Case cases[] = {
        {"as it was built", "PreK_2b_LearnToCount10_0_3#PreK_3b_LearnToCount20_0_8", 0, true, ""},
        {"a replay slot first, one below the stored stars", "PreK_1b_LearnToCount5_3_1#PreK_2b_LearnToCount10_0_3", 0,
         true, ""},
        {"a done slot played again since", "PreK_2b_LearnToCount10_0_3#PreK_1b_LearnToCount5_2_1", 0, false,
         "PreK_1b_LearnToCount5 was played outside the mission since"},
        {"...unless it is done already", "PreK_2b_LearnToCount10_0_3#PreK_1b_LearnToCount5_2_1", 2, true, ""},
        {"an exercise the table no longer has", "PreK_2b_LearnToCount10_0_3#K_1b_LearnToCount5_0_1", 0, false,
         "K_1b_LearnToCount5 is not in the level table"},
        {"a step the catalogue changed", "PreK_2b_LearnToCount10_0_4", 0, false,
         "PreK_2b_LearnToCount10 now has mission step 3, not 4"},
        {"a token edited by hand", "PreK_2b_LearnToCount10_0_3#hello", 0, false, "the slot \"hello\" does not read"},
        {"a star count out of range", "PreK_2b_LearnToCount10_12_3", 0, false, "has the star count 12, outside 0..9"},
        {"seven slots", "PreK_2b_LearnToCount10_0_3#PreK_2b_LearnToCount10_0_3#PreK_2b_LearnToCount10_0_3#"
                        "PreK_2b_LearnToCount10_0_3#PreK_2b_LearnToCount10_0_3#PreK_2b_LearnToCount10_0_3#"
                        "PreK_2b_LearnToCount10_0_3", 0, false, "more than 6"},
        {"nothing stored", "", 0, false, ""},
    };
    for (const Case& c : cases) {
        mission::Restored r = mission::Restore(c.text, c.done, Tables(now));
        // Restore reports a rejected mission by returning no slots, with the reason beside them;
        // one bad slot drops the whole mission.
        EXPECT_EQ(!r.slots.empty(), c.kept) << c.name;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
        // Joining the kept slots must give back exactly the stored text, which shows that neither
        // order nor numbers changed.
        if (c.kept) EXPECT_EQ(MissionKeys::JoinTokens(r.slots), c.text) << c.name;
    }
    // The catalogue must know the exercise too.
    mission::Tables noCatalogue = Tables(now);
    // Only the step lookup is replaced. The exercise is still in the level table with its stars,
    // so the missing step alone causes the rejection.
    noCatalogue.step = [](GameKey) { return std::nullopt; };
    EXPECT_NE(mission::Restore("PreK_2b_LearnToCount10_0_3", 0, noCatalogue).reason.find("not in the exercise catalogue"),
              std::string::npos);
}

// ---- The mission screen ----

class MissionScreenTest : public ProgressFixture {
protected:
    // MainMenu and Lesson are the scenes these tests leave the mission screen for, so they must
    // exist before a switch starts. The profile is created last, for the missions to be stored
    // under.
    void SetUp() override {
        ProgressFixture::SetUp();
        WriteScenes({"MainMenu", "Lesson"});
        MakeGameManager(Grade::PreK);
        ProfileManager::CreateNewProfile();
    }
    // Visits the mission screen afresh. Each call loads the scene again, so the controller and
    // slot objects of an earlier visit must be looked up anew; only what was stored through
    // MissionKeys and the profile carries over. It uses EXPECT because GoogleTest's ASSERT macros
    // cannot be used in a function that returns a value.
    MissionController* Enter() {
        EXPECT_TRUE(eng_->world().LoadSceneNow("Scenes/Mission"));
        eng_->Step(1.0 / 60);  // the controller's first frame
        auto* mission = eng_->world().FindObjectOfType<MissionController>();
        EXPECT_NE(mission, nullptr);
        return mission;
    }
    // An object below the canvas, shown or hidden.
    engine::GameObject* Below(const std::string& path) {
        engine::Transform* t = eng_->world().Find("Canvas")->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::GameObject* Slot(int i) { return Below("Mission/Slot" + std::to_string(i)); }
    // A slot has one child per state, Active, Default and Completed, and the controller shows the
    // one that applies.
    engine::GameObject* Status(int i, const char* state) {
        engine::Transform* t = Slot(i)->transform().Find(std::string("Status/") + state);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(MissionScreenTest, ANewLearnerSeesAMissionOfTheGradesExercisesAndFindsItAgain) {
    MissionController* mission = Enter();
    // A copy, because the second visit at the end replaces the controller that owns the list.
    const std::vector<GameData> slots = mission->missionGamesData;
    // Six slots, or a short mission when the catalogue has fewer exercises: each once, none skipped.
    ASSERT_EQ(slots.size(), std::min<size_t>(6, controller_->GetActualGradeGameKeys().size()));
    EXPECT_EQ(Keys(slots).size(), slots.size());
    // The mission is stored on the first visit already, before any exercise is played, so leaving
    // the screen does not lose it.
    EXPECT_EQ(MissionKeys::MissionText(), MissionKeys::JoinTokens(slots));
    EXPECT_EQ(MissionKeys::DoneCount(), 0);

    std::shared_ptr<CategoryIcons> icons = CategoryIcons::Load(Grade::PreK);
    for (int i = 0; i < 6; ++i) {
        // The scene has six slot objects whatever the mission's length. With four exercises, slots
        // 4 and 5 must be hidden.
        if (i >= int(slots.size())) {
            EXPECT_FALSE(Slot(i)->activeSelf()) << "slot " << i << " has no exercise";
            continue;
        }
        ExerciseData data = catalogue_->GetExerciseData(slots[size_t(i)].gameKey, Grade::PreK);
        auto* title = Slot(i)->transform().Find("Title")->gameObject().GetComponent<engine::ui::Text>();
        EXPECT_EQ(title->GetText(), foundation::LanguageController::GetText(data.textIndex));
        // With nothing done, the slot at index 0 is the one to play and all later ones wait.
        EXPECT_EQ(Status(i, "Active")->activeSelf(), i == 0);
        EXPECT_EQ(Status(i, "Default")->activeSelf(), i > 0);
        EXPECT_FALSE(Status(i, "Completed")->activeSelf());
        if (i > 0) {
            auto* icon = Status(i, "Default")->transform().Find("Icon")->gameObject().GetComponent<engine::ui::Image>();
            EXPECT_EQ(icon->sprite, icons->GetIcon(data.category));
        }
    }
    // The active slot's button carries what the lesson needs: which exercise to play, that a
    // lesson is to be loaded, and that it counts for the mission.
    auto* start = Status(0, "Active")->GetComponent<LoadScene>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->gameKey, slots[0].gameKey);
    EXPECT_EQ(start->sceneTypeToLoad, foundation::SceneType::LESSON);
    EXPECT_TRUE(start->missionSlot);
    EXPECT_EQ(MissionKeys::activeMissionExerciseStar(), slots[0].star);

    // The second visit must read the stored text back instead of drawing new exercises.
    Enter();
    EXPECT_EQ(eng_->world().FindObjectOfType<MissionController>()->missionGamesData, slots) << "the same mission";
}

TEST_F(MissionScreenTest, TheActiveSlotStartsItsOneStarLessonAndTheNextSlotFollows) {
    MissionController* mission = Enter();
    const std::vector<GameData> slots = mission->missionGamesData;
    Status(0, "Active")->GetComponent<engine::ui::Button>()->Press();
    // The press only begins the switch; the lesson's root object can be looked up once it has
    // finished.
    FinishSwitch();
    ASSERT_NE(eng_->world().Find("LessonRoot"), nullptr);
    EXPECT_TRUE(controller_->weAreOnAMissionFromGod);
    EXPECT_EQ(controller_->actualGameKey, slots[0].gameKey);
    // A slot stores the stars already earned, so the level is one higher: star 0 plays level 1.
    EXPECT_EQ(controller_->LevelToPlay(), slots[0].star + 1);
    MissionKeys::AddSlotDone();  // the lesson completed the slot's star

    Enter();
    // Progress moves the done count and leaves the slot list as it was. With the count at 1, slot
    // 0 is completed and slot 1 becomes the active one.
    EXPECT_EQ(eng_->world().FindObjectOfType<MissionController>()->missionGamesData, slots);
    EXPECT_TRUE(Status(0, "Completed")->activeSelf());
    EXPECT_TRUE(Status(1, "Active")->activeSelf());
    EXPECT_EQ(Status(1, "Active")->GetComponent<LoadScene>()->gameKey, slots[1].gameKey);
}

TEST_F(MissionScreenTest, AStoredMissionOfAnotherGradeIsRebuiltNotFollowed) {
    // All three tokens are well formed, so the mission is refused only because its K exercises are
    // missing from the PreK level table.
    MissionKeys::SetMissionText("K_1b_LearnToCount5_0_1#K_2b_LearnToCount10_0_2#K_3b_LearnToCount20_0_5");
    // A count of 1 marks the first slot as done, yet that slot is the one named in the warning:
    // being done excuses a changed star, not an unknown exercise. The count must also return to 0
    // with the new mission.
    MissionKeys::SetDoneCount(1);
    // Has to exist before the screen is entered, since the warning is logged while the controller
    // starts.
    LogCapture log;
    MissionController* mission = Enter();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the stored mission is replaced by a new one: K_1b_LearnToCount5 is "
                                                "not in the level table"));
    ASSERT_FALSE(mission->missionGamesData.empty());
    for (const GameData& s : mission->missionGamesData) EXPECT_LT(int(s.gameKey), 100) << "PreK exercises only";
    EXPECT_EQ(MissionKeys::DoneCount(), 0);
    EXPECT_EQ(MissionKeys::MissionText(), MissionKeys::JoinTokens(mission->missionGamesData));
    EXPECT_TRUE(Status(0, "Active")->activeSelf());
}

TEST_F(MissionScreenTest, AFinishedMissionOpensTheChestWithTheNextCostume) {
    // The first visit only builds and stores the mission, to learn its size. Setting the done
    // count to that size makes the next visit find it finished.
    MissionController* mission = Enter();
    size_t size = mission->missionGamesData.size();
    MissionKeys::SetDoneCount(int(size));
    mission = Enter();
    EXPECT_TRUE(mission->presentOpened());
    for (size_t i = 0; i < size; ++i) EXPECT_TRUE(Status(int(i), "Completed")->activeSelf());
    // All of this is checked after a single frame, before the chest animation has shown anything.
    // The day's count, the costume and the cleared mission are settled on entry, so they do not
    // depend on the learner watching to the end.
    EXPECT_EQ(StoredDocument()["students"][0]["completedMissions"][TodayKey()], 1);
    EXPECT_EQ(ProfileManager::CurrentStudent()->unlockedCostumes, std::vector<int>{2}) << "the first costume to win";
    EXPECT_EQ(MissionKeys::DoneCount(), 0);
    EXPECT_EQ(MissionKeys::MissionText(), "");

    engine::GameObject* alias = Below("SafeArea/Cofre_animacion/Alias");
    engine::GameObject* prize = Below("SafeArea/Cofre_animacion/ScratchMe");
    // The prize's name stays hidden at first and is revealed by the animation within its first
    // second.
    EXPECT_FALSE(alias->activeSelf());
    eng_->RunSeconds(1);
    EXPECT_TRUE(alias->activeSelf());
    EXPECT_EQ(alias->GetComponent<foundation::LoadText>()->textId, costumes_->GetCostume(2).textIndex);
    EXPECT_EQ(prize->GetComponent<engine::ui::Image>()->sprite, costumes_->GetAvatar(2));

    // A tap before 4 s is not taken; the first one after is.
    eng_->input().InjectPointer({engine::PointerAction::Down, {640, 360}, 0});
    eng_->RunSeconds(1);
    EXPECT_FALSE(loader_->inTransition);
    // The chest has now been running for 1 + 1 + 2.5 = 4.5 seconds, past the 4 second limit, and
    // the hint tells the learner that a tap will work.
    eng_->RunSeconds(2.5);
    EXPECT_TRUE(Below("SafeArea/Cofre_animacion/TapHint")->activeSelf());
    eng_->input().InjectPointer({engine::PointerAction::Down, {640, 360}, 0});
    // The injected tap is only handled when the engine takes its next step.
    eng_->Step(1.0 / 60);
    EXPECT_TRUE(loader_->inTransition);
    EXPECT_EQ(loader_->GetSceneType(), foundation::SceneType::MAIN_MENU);

    // The next visit builds a new mission.
    FinishSwitch();
    mission = Enter();
    EXPECT_FALSE(mission->presentOpened());
    // The exercises were never really played, so the learner's table is unchanged and the new
    // mission has the same length.
    EXPECT_EQ(mission->missionGamesData.size(), size);
}

TEST_F(MissionScreenTest, WithEveryCostumeWonTheChestShowsTheDefaultPrize) {
    // Unlocks every costume before the mission is finished, so the chest finds none left to give.
    for (int i : costumes_->GetAllCostumes()) ProfileManager::CurrentStudent()->unlockedCostumes.push_back(i);
    MissionController* mission = Enter();
    MissionKeys::SetDoneCount(int(mission->missionGamesData.size()));
    mission = Enter();
    eng_->RunSeconds(1);
    engine::GameObject* chest = Below("SafeArea/Cofre_animacion");
    // The label shows the fixed text 652 here, where a won costume would supply its own text
    // index.
    EXPECT_EQ(chest->transform().Find("Alias")->gameObject().GetComponent<foundation::LoadText>()->textId, 652);
    EXPECT_EQ(chest->transform().Find("ScratchMe")->gameObject().GetComponent<engine::ui::Image>()->sprite,
              mission->defaultPresentSprite);
    // Without this, the comparison above would also hold if both sprites were null.
    EXPECT_NE(mission->defaultPresentSprite, nullptr);
}

}  // namespace
}  // namespace learners
