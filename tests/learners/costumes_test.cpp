// Costumes: which ones a learner has, and the rewards handed out in list order.
#include "learners/costumes.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "progress_fixture.hpp"

namespace learners {
namespace {

using testing::ProgressFixture;

// Checks the costume manager first against small lists built in memory, then against the game's
// own list. MakeGameManager must run before UseList, because UseList swaps the list inside the
// manager held in costumes_. Won() hands out the current learner's list by reference, so a test
// can plant owned costumes directly, but only once a profile exists.
class CostumesTest : public ProgressFixture {
protected:
    // A list where the costumes marked in `fromStart` are everyone's.
    void UseList(std::initializer_list<bool> fromStart) {
        auto list = std::make_shared<Costumes>();
        int text = 726;
        // Text ids count up from 726, so costume i has id 726 + i and a test can get the index
        // back from a reward's textIndex.
        for (bool start : fromStart) list->costumes.push_back(Costume{nullptr, text++, start});
        costumes_->costumes = list;
    }
    std::vector<int>& Won() { return ProfileManager::CurrentStudent()->unlockedCostumes; }
};

TEST_F(CostumesTest, RewardsComeInListOrderUntilNoneIsLeft) {
    MakeGameManager();
    struct Case { const char* name; std::vector<int> owned; std::vector<int> rewards; };
    const Case cases[] = {
        {"a learner owning nothing", {}, {1, 2}},
        {"a learner owning the last one", {2}, {1}},
        {"a learner owning everything", {1, 2}, {}},
    };
    for (const Case& c : cases) {
        ProfileManager::CreateNewProfile();
        UseList({true, false, false});
        Won() = c.owned;
        ProfileManager::SaveProfile();
        std::vector<int> rewards;
        // An empty optional means nothing is left to win, and that ends the loop.
        while (std::optional<Costume> costume = costumes_->UnlockNewCostume()) {
            rewards.push_back(costume->textIndex - 726);
            // A costume given out again and again would keep the loop running for ever; the fatal
            // check stops it at the fourth reward.
            ASSERT_LE(rewards.size(), 3u) << "a costume is never won twice";
        }
        EXPECT_EQ(rewards, c.rewards) << c.name;
        // Each reward was saved with the profile.
        nlohmann::json doc = StoredDocument();
        std::vector<int> stored = doc["students"][0]["unlockedCostumes"];
        // Winning appends: a learner who owns {2} and wins 1 is stored as {2, 1}, not in sorted
        // order.
        std::vector<int> expected = c.owned;
        expected.insert(expected.end(), c.rewards.begin(), c.rewards.end());
        EXPECT_EQ(stored, expected) << c.name;
    }
}

TEST_F(CostumesTest, UnlockedAndAvailableCostumes) {
    MakeGameManager();
    UseList({true, false, false, true, false, false});
    EXPECT_TRUE(costumes_->IsUnlocked(0)) << "from the outset, even without a profile";
    EXPECT_FALSE(costumes_->IsUnlocked(5));
    EXPECT_EQ(costumes_->GetAvailableCostumes(), (std::vector<int>{0, 3}));
    ProfileManager::CreateNewProfile();
    // Costume 0 is both won and free from the start, and 5 comes before it; the available list
    // must still be sorted and name 0 once.
    Won() = {5, 0};
    EXPECT_TRUE(costumes_->IsUnlocked(5));
    EXPECT_FALSE(costumes_->IsUnlocked(1));
    EXPECT_EQ(costumes_->GetAvailableCostumes(), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(costumes_->GetAllCostumes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_THROW(costumes_->GetCostume(6), std::out_of_range);
    EXPECT_THROW(costumes_->IsUnlocked(-1), std::out_of_range);
}

TEST_F(CostumesTest, WithoutALearnerNothingIsGiven) {
    MakeGameManager();
    // The one costume is still to be won, so the empty result comes from the missing learner and
    // not from a used-up list.
    UseList({false});
    engine::LogCapture log;
    EXPECT_FALSE(costumes_->UnlockNewCostume());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no current learner"));
}

TEST_F(CostumesTest, TheGameCostumesLoadWithTheirAvatarsAndTitles) {
    MakeGameManager();
    ASSERT_NE(costumes_->costumes, nullptr) << "loaded from Costumes/Costumes when scene data sets none";
    ASSERT_GE(costumes_->costumes->count(), 2);
    EXPECT_TRUE(costumes_->GetCostume(0).unlockedFromStart) << "a new learner wears costume 0";
    for (int i : costumes_->GetAllCostumes()) {
        EXPECT_NE(costumes_->GetAvatar(i), nullptr) << "costume " << i;
        EXPECT_FALSE(costumes_->GetTitle(i).empty()) << "costume " << i;
    }
    EXPECT_EQ(costumes_->GetTitle(2), foundation::LanguageController::GetText(costumes_->GetCostume(2).textIndex));
}

}  // namespace
}  // namespace learners
