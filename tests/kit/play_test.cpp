// The robot child plays the kit's games from their menus by real taps and drags: rounds won and
// lost, the counting buttons by difficulty and stars, the position instructions, releases that
// are not answers, the grey target, a round after the present, a skill pack moving on, and a
// mission played back to its menu.
#include <regex>
#include <set>

#include "kit/core/audio_player.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/menus/skill_menus.hpp"
#include "kit_fixture.hpp"
#include "support/robot_kit.hpp"

namespace kit::testing {
namespace {

using K = core::ProgressKeys;
using minigames::TouchElements;

// A round follows one pattern: wait for it, let the robot answer it, then wait for the next scene.
// When a robot call fails, its reason is in the robot's problem text, which the assertions print.
class KitPlay : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The robot works on this engine and this player, so it can only be made once the base
        // class has created both.
        robot_ = std::make_unique<robot::KitRobot>(*eng_, *player_);
    }
    // The robot goes first, because the base class then destroys the player and engine it refers
    // to. The base also turns unexpected errors in the log into test failures.
    void TearDown() override {
        robot_.reset();
        KitFixture::TearDown();
    }
    // A fresh engine on the same store, for the next case.
    void Restart() {
        // Robot, player and engine are torn down in that order and built again in reverse. The
        // preferences file is not removed, so stored values carry over and each case has to write
        // the ones it depends on.
        robot_.reset();
        StopEngine();
        StartEngine();
        robot_ = std::make_unique<robot::KitRobot>(*eng_, *player_);
    }
    // Gives empty text when the panel, its text or its visibility is missing, so a result that is
    // not on screen fails the comparison instead of crashing the test.
    std::string Result() {
        engine::GameObject* o = eng_->world().Find("Canvas/EndPanel/Result/Card/Words");
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t && o->activeInHierarchy() ? t->text : std::string();
    }
    std::unique_ptr<robot::KitRobot> robot_;
};

TEST_F(KitPlay, ARoundWonAndARoundLostFromTheSkillMenu) {
    ASSERT_TRUE(OpenSkill("PK_ClickElements", 1, 4));
    // The difficulty was written by the press on the tile, as OpenSkill stores nothing itself at
    // difficulty 1.
    EXPECT_EQ(Stored(K::MaxDifficulty("PK_ClickElements")), 1);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Result(), "WELL DONE");
    EXPECT_EQ(Stored(K::BarLevel("PK_ClickElements", 1)), 1);
    ASSERT_TRUE(robot_->WaitForNextScene());
    ASSERT_TRUE(ArriveIn(4)) << "the same game again, not the loading scene";
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    EXPECT_EQ(Result(), "KEEP TRYING");
    // The wrong answer does not just leave the bar where it was: it takes the step won in the
    // first round away again.
    EXPECT_EQ(Stored(K::BarLevel("PK_ClickElements", 1)), 0);
    // The result is spoken too.
    EXPECT_EQ(foundation::AudioController::lastSentenceRead, "KEEP TRYING");
}

TEST_F(KitPlay, CountingButtonsComeByDifficultyAndStars) {
    // atOnce tells whether the number buttons are on screen without the child counting first. At
    // difficulty 2 the change comes between 2 and 3 stars, while the number of buttons stays at 3.
    struct Case {
        int difficulty, stars, buttons;
        bool atOnce;
    } cases[] = {{1, 0, 2, false}, {2, 2, 3, false}, {2, 3, 3, true}, {3, 5, 4, true}, {4, 0, 3, true}, {4, 6, 4, true}};
    for (const Case& c : cases) {
        OpenGame("PK_ClickElements", c.difficulty, 4, c.stars);
        // The robot returns a plain component. The cast gives null both when no round came and
        // when it is another kind of game, so one assertion covers both.
        auto* game = dynamic_cast<TouchElements*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr) << robot_->problem;
        eng_->RunSeconds(0.3, 0.1);
        EXPECT_EQ(game->SolutionsPanel->activeInHierarchy(), c.atOnce) << c.difficulty << "/" << c.stars;
        ASSERT_EQ(int(game->SolutionButtons.size()), c.buttons) << c.difficulty << "/" << c.stars;
        // Distinct numbers in increasing order, the answer once, one right button.
        std::vector<int> labels;
        // The number sits on a label inside the button, and the Confirm that knows whether it is
        // right is on the label's parent.
        int right = 0;
        for (auto& h : game->SolutionButtons) {
            labels.push_back(std::stoi(h->text));
            right += h->gameObject().parent()->GetComponent<minigames::Confirm>()->Correct;
        }
        EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
        EXPECT_EQ(std::set<int>(labels.begin(), labels.end()).size(), labels.size());
        EXPECT_EQ(std::count(labels.begin(), labels.end(), game->gameSolution()), 1);
        EXPECT_EQ(right, 1);
        // Playing the round to a win shows that the robot can reach and press these buttons too,
        // also where they appear only after counting.
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        Restart();
    }
}

TEST_F(KitPlay, EachTapSaysTheNextNumberAndMarksTheCard) {
    OpenGame("PK_ClickElements", 1, 4, 1);
    auto* game = dynamic_cast<TouchElements*>(robot_->WaitForRound());
    ASSERT_NE(game, nullptr) << robot_->problem;
    games::Card* first = game->cards().front().Get();
    ASSERT_TRUE(player_->Tap(first->gameObject()));
    EXPECT_EQ(game->TouchedElements, 1);
    ASSERT_TRUE(first->NumberAudio->clip);
    // A count clip is named by the number, then the separator and the language's English name.
    // Without a stored profile the fixture's default language is English.
    EXPECT_EQ(first->NumberAudio->clip->name(), "1;_English");
    EXPECT_EQ(first->QuantityDisplay->text, "1");
    EXPECT_TRUE(first->TouchCircle->enabled());
    ASSERT_TRUE(player_->Tap(first->gameObject()));
    EXPECT_EQ(game->TouchedElements, 1) << "a card counts once";
    // Something else reporting a touch (a number button, a stray index) counts nothing.
    core::EventDispatcher::OnItemTouched(0);
    // 99 is not the place of a card in this round, so the game has to check a reported index
    // before it looks up a card with it.
    core::EventDispatcher::OnItemTouched(99);
    EXPECT_EQ(game->TouchedElements, 1);
    // Past the twentieth count clip nothing is said, and nothing fails.
    game->TouchedElements = 25;
    // A round may have a single card, which has been tapped already, so this part runs only when
    // there is a second one.
    if (game->cards().size() > 1) {
        games::Card* second = game->cards()[1].Get();
        // The clip is cleared first, so that finding none after the tap means the game did not
        // assign one. The count itself still goes on, from 25 to 26.
        second->NumberAudio->clip.reset();
        ASSERT_TRUE(player_->Tap(second->gameObject()));
        EXPECT_EQ(second->NumberAudio->clip, nullptr);
        EXPECT_EQ(game->TouchedElements, 26);
    }
}

TEST_F(KitPlay, TheWinSoundIsTheStarsOneWhenTheAnswerCompletesAStar) {
    // A star takes five steps. With 2 stored, the next right answer is the third and gets the
    // ordinary sound; with 4 stored it is the fifth and completes the star.
    for (int bar : {2, 4}) {
        OpenGame("PK_ClickElements", 1, 4, 0, bar);
        auto* game = dynamic_cast<TouchElements*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr);
        // The sound is read before an answer is given, so the game must have chosen it from the
        // stored bar when the round was set up.
        const auto& clip = game->ProgressManager->AudioPlayer->GameWin;
        EXPECT_EQ(clip, bar < 4 ? game->GoodAudio : game->WinAudio) << "bar " << bar;
        Restart();
    }
}

TEST_F(KitPlay, PositionInstructionsNameTheCardToTouch) {
    // Two cards at 0 stars (top, bottom); at 6 stars the card next to the answer is named.
    OpenGame("PK_PositionsVertical", 1, 5, 0);
    auto* game = dynamic_cast<minigames::TouchElementsPosition*>(robot_->WaitForRound());
    ASSERT_NE(game, nullptr) << robot_->problem;
    // Answer 0 is the upper card. The space before the word belongs to it and so stands inside the
    // colour tag.
    const std::string word = game->gameSolution() == 0 ? " top" : " bottom";
    EXPECT_EQ(robot_->Instruction(), "Touch the object that is on the <color=#304BA8>" + word + "</color>");
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    EXPECT_EQ(Stored(K::BarLevel("PK_PositionsVertical", 1)), 0);
    Restart();
    OpenGame("PK_PositionsHorizontal", 1, 7, 6);
    game = dynamic_cast<minigames::TouchElementsPosition*>(robot_->WaitForRound());
    ASSERT_NE(game, nullptr) << robot_->problem;
    const auto& cards = game->spawnedCards();
    ASSERT_EQ(cards.size(), 3u);
    std::string sentence = robot_->Instruction();
    // Index 1 is the middle of three cards and can be named by its place. For either end the
    // sentence closes with the name of card 1, the neighbour of both, so only the tail of that
    // length is compared.
    if (game->gameSolution() == 1)
        EXPECT_EQ(sentence, "Touch the object that is on the <color=#304BA8> middle</color>");
    else
        EXPECT_EQ(sentence.substr(sentence.size() - cards[1]->ItemName.size()), cards[1]->ItemName) << sentence;
}

TEST_F(KitPlay, TheSevenStarGridRoundNamesTheGridItJudgesRightAndHasItsAnswerCard) {
    // Starting with one step on the bar, the four right answers below reach the fifth step, which
    // completes a star and puts the bar back to 0.
    OpenGame("PK_PositionsAboveBelow", 1, 8, 7, 1);
    std::set<int> answers;
    // The rounds follow each other in one engine without a restart, because the grids already used
    // have to be remembered from one scene load to the next for the four answers to differ.
    for (int round = 0; round < 4; ++round) {
        auto* game = dynamic_cast<minigames::TouchElementsPositionGrid*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr) << robot_->problem;
        ASSERT_EQ(game->GetItemsGrids().size(), 4u);
        answers.insert(game->gameSolution());
        int correctCards = 0;
        for (auto& c : game->spawnedCards()) correctCards += c->Correct;
        EXPECT_EQ(correctCards, 1) << "the answer is a card that exists";
        // The drop target on the right grid holds the two words of the instruction, so sentence
        // and judgement are checked against the same object.
        auto* right = game->rightGrid()->gameObject().GetComponent<games::GridDropTarget>();
        EXPECT_TRUE(right->Correct);
        EXPECT_NE(robot_->Instruction().find(right->TargetPosition + "</color> the " + right->TargetName), std::string::npos)
            << robot_->Instruction();
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        ASSERT_TRUE(robot_->WaitForNextScene());
    }
    EXPECT_EQ(answers.size(), 4u) << "every grid of the four is the answer once in four rounds";
    EXPECT_EQ(Stored(K::BarLevel("PK_PositionsAboveBelow", 1)), 0) << "five right answers: a star";
}

TEST_F(KitPlay, ReleasesAwayOverAPieceOrBackOverTheOwnGridAreNotAnswers) {
    // Each row pairs a game and star level with a way of letting go that must not count. The star
    // level decides what kind of round comes up, so it cannot be changed freely.
    struct Case {
        const char* key;
        int scene, stars;
        robot::KitIntent::Release release;
    } cases[] = {{"PK_PositionsVertical", 5, 8, robot::KitIntent::Release::Away},
                 {"PK_PositionsAboveBelow", 8, 3, robot::KitIntent::Release::OnHomeGrid},
                 {"PK_PositionsAboveBelow", 8, 2, robot::KitIntent::Release::Away},
                 {"PK_CookiesColors", 9, 4, robot::KitIntent::Release::OnPiece},
                 {"PK_FruitsColors", 11, 0, robot::KitIntent::Release::Away}};
    for (const Case& c : cases) {
        // The bar starts at 2 so that a judgement would show either way: a wrong answer would make
        // it 0 and a right one 3.
        OpenGame(c.key, 1, c.scene, c.stars, 2);
        engine::Component* game = robot_->WaitForRound();
        ASSERT_NE(game, nullptr) << robot_->problem;
        engine::GameObject* piece = nullptr;
        engine::Transform* home = nullptr;
        int place = -1;
        // The three casts cover the kinds of round in the table. A sorting round gives its first
        // piece; the position rounds give the card marked right.
        if (auto* s = dynamic_cast<minigames::DragDropElements*>(game)) piece = &s->items().front()->gameObject();
        if (auto* p = dynamic_cast<minigames::TouchElementsPosition*>(game))
            for (auto& h : p->spawnedCards()) piece = h->Correct ? &h->gameObject() : piece;
        if (auto* g = dynamic_cast<minigames::TouchElementsPositionGrid*>(game))
            for (auto& h : g->spawnedCards()) piece = h->Correct ? &h->gameObject() : piece;
        ASSERT_NE(piece, nullptr);
        // Parent and sibling index are noted before the drag. Both must be restored, since a piece
        // under the right parent but at another index would have changed places with its
        // neighbours.
        home = piece->transform().parent();
        place = piece->transform().GetSiblingIndex();
        // The robot returns the piece it dragged. Were it another one, the place noted above would
        // say nothing about it.
        ASSERT_EQ(robot_->ReleaseWithoutAnswer(c.release), piece) << c.key << ": " << robot_->problem;
        eng_->RunSeconds(0.3, 0.1);
        EXPECT_FALSE(robot::KitRobot::Judged(*game)) << c.key;
        EXPECT_EQ(piece->transform().parent(), home) << c.key << ": back in its place";
        EXPECT_EQ(piece->transform().GetSiblingIndex(), place) << c.key;
        EXPECT_EQ(Stored(K::BarLevel(c.key, 1)), 2) << c.key << ": nothing scored";
        // Winning afterwards shows that the released piece is not left stuck and that the round
        // still accepts an answer.
        ASSERT_TRUE(robot_->PlayRound(true)) << c.key << ": " << robot_->problem;
        EXPECT_EQ(Stored(K::BarLevel(c.key, 1)), 3) << c.key << ": the round can still be won";
        Restart();
    }
}

TEST_F(KitPlay, PiecesOfNoTargetsColourGoToTheGreyTarget) {
    // The colours are drawn anew each time, so up to five rounds are opened until one has both
    // grey and coloured pieces.
    for (int round = 0; round < 5; ++round) {
        OpenGame("PK_CookiesColors", 1, 9, 7);
        auto* game = dynamic_cast<minigames::DragDropElements*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr) << robot_->problem;
        ASSERT_TRUE(game->targetForOthers());
        std::vector<std::string> targets = game->targetColors();
        EXPECT_NE(std::find(targets.begin(), targets.end(), "grey"), targets.end());
        int greys = 0;
        for (auto& h : game->items()) greys += h->ItemColor == "grey";
        // A round with no grey piece cannot test the grey target, and one with only grey pieces
        // would be over after the drops, so neither is used.
        if (greys == 0 || greys == int(game->items().size())) {
            Restart();
            continue;
        }
        // Taken before the drops. If each grey piece is accepted, the number falls by exactly the
        // number of greys, and the coloured pieces keep the round open.
        const int left = game->correctItemsLeft();
        // The child drops every grey piece on the grey target, then has none left to drop there.
        EXPECT_FALSE(robot_->PlayRound(robot::KitIntent{.release = robot::KitIntent::Release::OnGrey}));
        // The false result above is the expected end: the robot goes on until it finds no grey
        // piece, and this text tells that end from a real failure.
        EXPECT_EQ(robot_->problem, "no grey piece in the round");
        EXPECT_EQ(game->correctItemsLeft(), left - greys) << "each was a right drop";
        EXPECT_FALSE(game->roundOver());
        return;
    }
    // Reached only when none of the five rounds was mixed. The test is then reported as skipped,
    // because nothing was checked.
    GTEST_SKIP() << "no round mixed grey and coloured pieces";
}

TEST_F(KitPlay, ARightAnswerAfterThePresentShowsTheResultAndTheNextRoundWritingNothing) {
    using K2 = core::ProgressKeys;
    OpenGame("PK_CookiesColors", 1, 9, 10, 0);
    // OpenGame does not store the present and has already loaded the scene, so the key is written
    // here and the scene loaded again for the game to start with it.
    core::KitPrefs::SetInt(K2::Present("PK_CookiesColors", 1), 1);
    eng_->world().LoadScene(9);
    eng_->RunFrames(2);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Result(), "WELL DONE");
    EXPECT_FALSE(robot_->Panel()->presentAwarded());
    // Ten stars and an empty bar are the values stored at the start. An ordinary right answer
    // would have made the bar 1.
    EXPECT_EQ(Stored(K2::Level("PK_CookiesColors", 1)), 10);
    EXPECT_EQ(Stored(K2::BarLevel("PK_CookiesColors", 1)), 0);
    ASSERT_TRUE(robot_->WaitForNextScene()) << "the next round comes";
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
}

TEST_F(KitPlay, ASkillPackMovesOnToAnotherGameAfterEachStarSeriesPositionGamesIncluded) {
    StartKit(3);
    eng_->RunFrames(2);
    ASSERT_TRUE(player_->Tap("Canvas/Column0/Mixed1"));
    ASSERT_TRUE(ArriveIn(4));
    // The shuffler is still active in the game's scene although the menu has gone. It has to
    // outlast scene loads, or the pack would end after one game.
    ASSERT_NE(menus::ScenesPackShuffler::Active(), nullptr);
    // The scene the pack opened with counts as the first entry, so eight series give nine entries
    // in all.
    std::vector<int> order = {4};
    for (int series = 0; series < 8; ++series) {
        for (int answer = 0; answer < 5; ++answer) {
            ASSERT_TRUE(robot_->PlayRound(robot::KitIntent{.countFirst = false})) << robot_->problem;
            // The first four answers fill the bar and must lead back to the same game. The fifth
            // completes the star, and its scene change is awaited after the loop because it may
            // lead elsewhere.
            if (answer < 4) {
                ASSERT_TRUE(robot_->WaitForNextScene());
                EXPECT_EQ(Scene(), order.back()) << "within a star series the game stays";
            }
        }
        ASSERT_TRUE(robot_->WaitForNextScene());
        eng_->RunFrames(2);
        order.push_back(Scene());
    }
    // Every game of the pack came once before the first one came again.
    std::set<int> firstEight(order.begin(), order.begin() + 8);
    EXPECT_EQ(firstEight, (std::set<int>{4, 5, 7, 8, 9, 10, 11, 12}));
    // These games were reached through the pack and not through a tile of their own, so the pack
    // must have stored their difficulty as it moved on.
    for (const char* key : {"PK_PositionsVertical", "PK_PositionsHorizontal", "PK_PositionsAboveBelow", "PK_CookiesColors",
                            "PK_CookiesSizes", "PK_FruitsColors", "PK_InsectsColors"})
        EXPECT_EQ(Stored(K::MaxDifficulty(key)), 1) << key << " at the pack's difficulty";
}

TEST_F(KitPlay, AMissionIsPlayedBackToItsMenu) {
    StartKit(1);
    eng_->RunFrames(2);
    ASSERT_TRUE(player_->Tap("Canvas/Missions"));
    ASSERT_TRUE(ArriveIn(6));
    eng_->RunFrames(2);
    // The path marks a step by which of its children is shown: Active for the one to play, Done
    // for a finished one.
    ASSERT_TRUE(eng_->world().Find("Canvas/Path/Step1/Active")) << "the first step is the current one";
    ASSERT_TRUE(player_->Tap("Canvas/Path/Step1/Active"));
    ASSERT_TRUE(ArriveIn(4));
    EXPECT_TRUE(Manager()->PlayingMission);
    // The difficulty comes from the mission step. No earlier difficulty had to be completed,
    // unlike with the tiles of the skill menu.
    EXPECT_EQ(Stored(K::MaxDifficulty("PK_ClickElements")), 3);
    // A wrong answer loses the mission stars and plays the exercise again.
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    ASSERT_TRUE(robot_->WaitForNextScene(4));
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    // The round before was won so that there was a mission star to lose; the 0 is a real drop from
    // there.
    EXPECT_EQ(Stored(K::MissionStarLevel("PK_ClickElements")), 0);
    ASSERT_TRUE(robot_->WaitForNextScene(4));
    // The count starts again after the loss, so five right answers in a row are needed here in
    // spite of the earlier one.
    for (int star = 1; star <= 5; ++star) {
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        ASSERT_TRUE(robot_->WaitForNextScene(4)) << "star " << star;
    }
    ASSERT_TRUE(ArriveIn(6));
    eng_->RunFrames(2);
    EXPECT_TRUE(eng_->world().Find("Canvas/Path/Step1/Done"));
    EXPECT_TRUE(eng_->world().Find("Canvas/Path/Step2/Active"));
    EXPECT_EQ(Stored("CurrentMissionLevel"), 2);
    // Six right answers were given, but the skill's own count rises by one only: mission stars are
    // kept under their own key.
    EXPECT_EQ(Stored(K::StarLevel("PK_ClickElements", 3)), 1) << "the bonus star of difficulty 3";
}

TEST_F(KitPlay, EachLanguageShowsSpeaksAndCountsInItsOwnWords) {
    // Only the start of the question is compared, as the rest depends on what is being counted.
    // Spacing in the result matters: the French text has a space before the mark and the Italian
    // has none.
    struct Case {
        engine::SystemLanguage language;
        const char* question;  // how the counting question begins
        const char* result;
    } cases[] = {{engine::SystemLanguage::Spanish, "¿Cuánt", "¡MUY BIEN!"}, {engine::SystemLanguage::French, "Combien de", "BRAVO !"},
                 {engine::SystemLanguage::Italian, "Quant", "BRAVO!"}, {engine::SystemLanguage::Portuguese, "Quant", "MUITO BEM!"}};
    for (const Case& c : cases) {
        // The profile has to be set before the game opens, since texts and clips follow its
        // language. Restart clears the profile, so each case sets its own.
        UseLanguage(c.language);
        OpenGame("PK_ClickElements", 1, 4, 1);
        auto* game = dynamic_cast<TouchElements*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr) << robot_->problem;
        const std::string language(engine::SystemLanguageName(c.language));
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(robot_->Instruction().rfind(c.question, 0), 0u) << language << ": " << robot_->Instruction();
        EXPECT_EQ(foundation::AudioController::lastSentenceRead, robot_->Instruction()) << "the question is spoken";
        ASSERT_TRUE(player_->Tap(game->cards().front()->gameObject()));
        // Ties the spoken number to the language: for Spanish the first card must carry
        // 1;_Spanish.
        EXPECT_EQ(game->cards().front()->NumberAudio->clip->name(), "1;_" + language);
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        EXPECT_EQ(Result(), c.result) << language;
        Restart();
    }
}

TEST_F(KitPlay, BigAndSmallBothComeUp) {
    std::set<std::string> asked;
    OpenGame("PK_CookiesSizes", 1, 10, 0);
    // Which size is asked for varies from round to round, so the loop ends as soon as both have
    // come up and gives up after twelve rounds.
    for (int round = 0; round < 12 && asked.size() < 2; ++round) {
        ASSERT_NE(robot_->WaitForRound(), nullptr) << robot_->problem;
        std::smatch m;
        std::string sentence = robot_->Instruction();
        // The match refers into the sentence instead of copying it, so the sentence needs a
        // variable that lives as long as the match is used.
        if (std::regex_search(sentence, m, std::regex("is (small|big) to"))) asked.insert(m[1]);
        // A right answer is what brings the next round, and with it the next chance of the other
        // size.
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        ASSERT_TRUE(robot_->WaitForNextScene());
    }
    EXPECT_EQ(asked, (std::set<std::string>{"small", "big"}));
}

}  // namespace
}  // namespace kit::testing
