// Counting with stickers, played through real drags and presses: the count said at each drop and
// each sticker taken back, the kinds dealt in turn, the blender's colour, the sentence, and a
// level row with nothing to count.
#include "counting_ii_fixture.hpp"
#include "engine/ui/image.hpp"

namespace minigames::testing {
namespace {

constexpr GameKey kStickers = GameKey::PreK_2c_CountUsingStickers10;

// Each test opens the exercise on a level row of its own, brings a round up with RoundOn or
// NextRound, then acts through player_ for a single drag or tap, or through robot_ for a whole
// round. Results are read from the game's fields, the picture's children and the clips in
// robot_->ear.
class Stickers : public CountingIILesson {
protected:
    // The next round played on the picture named `picture` (the layouts come as a deck; the
    // others are won on the way).
    CountUsingStickersDragAndDropGame* RoundOn(const std::string& picture) {
        // Four rounds are tried at most. A round on another picture is played right to bring up
        // the next one, the fourth included, after which null is returned; callers must test for
        // null before using the game.
        for (int round = 0; round < 4; ++round) {
            auto* game = NextRound<CountUsingStickersDragAndDropGame>();
            if (!game) return nullptr;
            if (game->dropObject->name() == picture) {
                Listen();
                return game;
            }
            if (!robot_->PlayRound(true)) return nullptr;
        }
        return nullptr;
    }
    std::vector<std::string> CountsSince(size_t from) {
        std::vector<std::string> out;
        // `from` is a length of robot_->ear.heard taken before the action. Only clips shaped like
        // "2;_English" are kept, in the order heard, so other sounds in between do not upset the
        // comparison.
        for (auto& clip : robot_->ear.ClipsSince(from))
            if (clip.find(";_English") != std::string::npos) out.push_back(clip);
        return out;
    }
    // `child` must name a direct child that has an Image: both lookups are dereferenced without a
    // test.
    static engine::Color ImageColour(engine::GameObject& picture, const char* child) {
        return lesson::DirectChild(picture, child)->GetComponent<engine::ui::Image>()->color;
    }
};

TEST_F(Stickers, EveryDropSaysTheNewCountAndAStickerTakenBackSaysTheLowerOne) {
    // Ten stickers leave index 5 untouched by the three drops, free for the stray drag at the end.
    OpenWithRow(kStickers, {.numberObjects = "10", .specialCase = "DragAndDrop"});
    CountUsingStickersDragAndDropGame* g = RoundOn("fishBowl");
    ASSERT_NE(g, nullptr) << robot_->problem;
    // Taken once the round is found, so that clips from rounds won on the way are left out of the
    // counts.
    const size_t from = robot_->ear.heard.size();
    // Stickers 0, 1 and 2 bring the count to 1, 2 and 3; taking sticker 1 back leaves two on the
    // picture, so the last clip expected is "2" again.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player_->Drag(*g->draggableObjects[size_t(i)], *g->dropObject));
    ASSERT_TRUE(player_->Drag(*g->draggableObjects[1], *g->dragArea));
    eng_->RunSeconds(0.5, 0.05);
    EXPECT_EQ(CountsSince(from), (std::vector<std::string>{"1;_English", "2;_English", "3;_English", "2;_English"}));
    EXPECT_EQ(g->cont, 2);
    EXPECT_FALSE(robot::OnThePicture(*g->draggableObjects[1]));
    // The sticker's direct parent is the slot, which puts the area one level further up.
    EXPECT_EQ(g->draggableObjects[1]->parent()->parent(), g->dragArea.Get()) << "back in a slot of the sticker area";
    // A sticker dropped anywhere but the picture flies back and counts nothing.
    ASSERT_TRUE(player_->Drag(*g->draggableObjects[5], *g->sendButton));
    EXPECT_EQ(g->cont, 2);
}

TEST_F(Stickers, TwoKindsComeInTurnAndTheOrderIsDealtAgainAfterEachTurn) {
    OpenWithRow(kStickers, {.numberObjects = "10", .specialCase = "DragAndDrop", .objectTypes = "2"});
    CountUsingStickersDragAndDropGame* g = RoundOn("tree");
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_EQ(g->draggableObjects.size(), 10u);
    // Stickers are compared in pairs: 0 with 1, 2 with 3, up to 8 with 9. Neighbours from
    // different pairs, such as 1 and 2, may be alike because the order is dealt afresh for each
    // pair: A B B A passes.
    for (size_t i = 0; i + 1 < 10; i += 2)
        EXPECT_NE(lesson::BaseName(*g->draggableObjects[i]), lesson::BaseName(*g->draggableObjects[i + 1])) << i;
}

TEST_F(Stickers, TheBlenderTakesTheFruitsColourAndKeepsItForTheFinishedDrink) {
    OpenWithRow(kStickers, {.numberObjects = "3", .specialCase = "DragAndDrop"});
    CountUsingStickersDragAndDropGame* g = RoundOn("batidora");
    ASSERT_NE(g, nullptr) << robot_->problem;
    // The fruit is not fixed by the row, so the expected colour is worked out from the first
    // sticker's name.
    const std::string fruit = lesson::BaseName(*g->draggableObjects.front());
    const engine::Color colour = lesson::ColorObject::GetColorFromString(CountUsingStickersDragAndDropGame::BlenderColour(fruit));
    for (auto& s : g->draggableObjects) EXPECT_EQ(lesson::BaseName(*s), fruit) << "one fruit a drink";
    EXPECT_EQ(ImageColour(*g->dropObject, "juice"), colour) << fruit;
    // The finished drink stays hidden until the round is won, while "juice" already shows the
    // colour.
    EXPECT_FALSE(lesson::DirectChild(*g->dropObject, "elemento (1)")->activeSelf());
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    engine::GameObject& drink = *lesson::DirectChild(*g->dropObject, "elemento (1)");
    EXPECT_TRUE(drink.activeSelf()) << "the drink is made";
    EXPECT_EQ(ImageColour(*g->dropObject, "elemento (1)"), colour);
    // The colour is read right after the win and again 1.8 seconds later, so a change that sets in
    // late is caught too.
    eng_->RunSeconds(1.8, 0.05);
    EXPECT_EQ(ImageColour(*g->dropObject, "elemento (1)"), colour);
    for (auto& s : g->draggableObjects) {
        // Only stickers lying on the picture must be in state 1; those left elsewhere are not
        // checked.
        if (robot::OnThePicture(*s)) {
            EXPECT_EQ(s->GetComponent<lesson::ColorObject>()->state, 1) << "blended away";
        }
    }
}

TEST_F(Stickers, TheSentenceNamesTheStickersAndThePicture) {
    OpenWithRow(kStickers, {.numberObjects = "1", .specialCase = "DragAndDrop"});
    // With one object to place the nouns are singular. Fruit and picture vary from round to round,
    // so any sentence of the set is accepted.
    const std::set<std::string> sentences = {"Put 1 apple on the tree", "Put 1 pear on the tree", "Put 1 fish in the fish bowl",
                                             "Put 1 strawberry in the blender", "Put 1 kiwi in the blender",
                                             "Put 1 plum in the blender", "Put 1 orange in the blender",
                                             "Put 1 banana in the blender"};
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(NextRound<CountUsingStickersDragAndDropGame>(), nullptr) << robot_->problem;
        // The sentence is read before the round is played, while it still belongs to the round on
        // screen.
        EXPECT_TRUE(sentences.contains(Asked())) << Asked();
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
}

TEST_F(Stickers, ARowWithNothingToCountIsReportedAndTheRoundIsNoFreeWin) {
    OpenWithRow(kStickers, {.numberObjects = "0", .specialCase = "DragAndDrop"});
    auto* g = NextRound<CountUsingStickersDragAndDropGame>();
    ASSERT_NE(g, nullptr) << robot_->problem;
    // Checked before the log is cleared, since clearing drops the message.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "its NumberObjects must be at least 1"));
    log_.Clear();
    // The game falls back to one sticker and an answer of 1. Had the answer stayed 0, sending the
    // empty picture would match it and win.
    EXPECT_EQ(g->draggableObjects.size(), 1u);
    EXPECT_EQ(g->answer, 1);
    ASSERT_TRUE(player_->Tap(*g->sendButton));
    // The round does end, but the star's round count stays at 0, which tells a loss from a win.
    EXPECT_TRUE(g->roundEnded());
    EXPECT_EQ(Progress()->currentStarRound(), 0) << "sending nothing loses";
    log_.Clear();
}

}  // namespace
}  // namespace minigames::testing
