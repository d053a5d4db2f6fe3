// Story problems with pictures: the pictures that stay and the ones that glide, the question
// after the story has been spoken to its end, the buttons (shown even when the row hides them,
// only the pressed one left after the answer), and the Spanish story's agreement.
#include "comparing_fixture.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/load_text.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"

namespace minigames::testing {
namespace {

// Both rows are played by AdditionProblemsWithPicturesTapGame, so the key alone tells an adding
// round from a taking-away one in these tests.
constexpr GameKey kAdd = GameKey::PreK_12d_AdditionProblemsWithPictures10;
constexpr GameKey kTakeAway = GameKey::PreK_13d_SubstractionProblemsWithPictures5;

// The tests follow one timeline, counted from the round's setUpTime: the pictures stand for 2 s,
// walk until 5 s, and the question follows once the story has been spoken. The helpers look at the
// scene itself, so parentage, position and visible buttons are checked apart from what the game
// says about its own state.
class Story : public ComparingLesson {
protected:
    // Reads the hierarchy, not the position: a picture in slot 3 of the rug gives
    // "containerAreaInside/3" even while it is still walking there. The picture needs a parent and
    // a grandparent, as neither pointer is checked.
    static std::string SlotOf(const engine::GameObject& picture) {
        const engine::GameObject* slot = picture.parent();
        return slot->parent()->name() + "/" + slot->name();
    }
    // Tells whether the picture has arrived, to within 0.01 on x and y; z is left out. SlotOf
    // names the destination, so a finished walk needs both checks.
    static bool At(const engine::GameObject& picture) {
        engine::Vec3 d = picture.transform().position() - picture.parent()->transform().position();
        return std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f;
    }
    // Counts a button only if its parents are active too, so one inside a switched-off group is
    // hidden. Empty handles are skipped.
    static std::vector<engine::GameObject*> ShownButtons(const lesson::Game& g) {
        std::vector<engine::GameObject*> out;
        for (auto& b : g.buttonsResponse)
            if (b && b->activeInHierarchy()) out.push_back(b.Get());
        return out;
    }
};

// The walk is sampled at 1.95 s (still standing), 3.5 s (between the slots) and 5.05 s (arrived),
// then the test waits for the question.
TEST_F(Story, AddingThePicturesBesideTheRugWalkOntoItAndTheQuestionComesAfterTheStory) {
    OpenWithRow(kAdd, {.objects = "5-9", .monochromatic = true, .buttons = "3", .specialCase = "Tap"});
    auto* game = NextRound<AdditionProblemsWithPicturesTapGame>();
    ASSERT_NE(game, nullptr);
    // From a moment just after its set-up: the round of the lesson's first frames is past it.
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    // The game has to be fetched again, because the earlier pointer belongs to the round that was
    // just played.
    game = NextRound<AdditionProblemsWithPicturesTapGame>();
    ASSERT_NE(game, nullptr);
    // Each later wait runs for the time left until a mark after this moment, so small overshoots
    // of one wait don't add up in the next. The 0.5 s limit leaves room to read the standing
    // positions before anything moves.
    const double start = game->setUpTime;
    ASSERT_LT(eng_->time().time() - start, 0.5);
    // Adding creates the pictures of both groups: indexes 0 to n1 - 1 stand on the rug, and those
    // from n1 on walk in.
    ASSERT_EQ(int(game->tapeableObjects.size()), game->n1 + game->n2);
    EXPECT_EQ(game->answer, game->n1 + game->n2);
    const std::string noun =
        foundation::LanguageController::GetText(game->tapeableObjects.front()->GetComponent<foundation::LoadText>()->textId);
    // The text holds the singular and the plural with a bar between them, as in "apple|apples".
    // Without a bar, npos + 1 wraps to 0 and the whole text is used.
    const std::string plural = noun.substr(noun.find('|') + 1);
    // The expected sentence is worded for several in both groups, so a round with a group of one
    // skips this check.
    if (game->n1 > 1 && game->n2 > 1) {
        EXPECT_EQ(robot_->Sentence(), "There are " + lesson::SentenceNumber(game->n1) + " " + plural + " and here come " +
                                          lesson::SentenceNumber(game->n2) + " more.");
    }
    // Standing: the first group on the rug, the second beside it in the slots of their own numbers
    // (already the children of the rug's slots they walk to).
    engine::GameObject* outside = game->containerAreaOutside.Get();
    for (int i = 0; i < int(game->tapeableObjects.size()); ++i) {
        engine::GameObject* p = game->tapeableObjects[size_t(i)].Get();
        EXPECT_EQ(SlotOf(*p), "containerAreaInside/" + std::to_string(i));
        // With n1 = 3 and n2 = 2, pictures 3 and 4 are children of the rug's slots 3 and 4 but
        // still stand on the outside slots of the same numbers.
        if (i >= game->n1) {
            EXPECT_EQ(p->transform().position().xy(), lesson::DirectChild(*outside, std::to_string(i))->transform().position().xy());
        }
    }
    // The positions are copied as values, so the later comparison is with where the pictures stood
    // and not with where they are by then.
    std::vector<engine::Vec3> beside;
    for (auto& m : game->movingObjects) beside.push_back(m->transform().position());
    eng_->RunSeconds(start + 1.95 - eng_->time().time(), 0.05);
    for (size_t i = 0; i < beside.size(); ++i)
        EXPECT_EQ(game->movingObjects[i]->transform().position().xy(), beside[i].xy()) << "nothing moves for 2 s";
    // 3.5 s is the middle of the walk from 2 s to 5 s, so a picture that jumped to its slot at
    // once would be caught here.
    eng_->RunSeconds(start + 3.5 - eng_->time().time(), 0.05);
    for (auto& m : game->movingObjects) EXPECT_FALSE(At(*m)) << "halfway";
    eng_->RunSeconds(start + 5.05 - eng_->time().time(), 0.05);
    for (int i = game->n1; i < int(game->tapeableObjects.size()); ++i) {
        engine::GameObject* m = game->tapeableObjects[size_t(i)].Get();
        EXPECT_EQ(SlotOf(*m), "containerAreaInside/" + std::to_string(i)) << "the slot with its own number";
        EXPECT_TRUE(At(*m)) << "arrived after 5 s";
    }
    ASSERT_TRUE(eng_->RunUntil([&] { return game->questionAsked(); }, 10, 0.1));
    // The earliest moment is one second after the 5 s at which the walk ends; the 1e-6 only
    // absorbs rounding in the time difference.
    EXPECT_GE(eng_->time().time() - start, 6.0 - 1e-6);
    // 13 is the length of "Now how many " with its last space. The noun between the two checked
    // ends is left open.
    EXPECT_EQ(robot_->Sentence().substr(0, 13), "Now how many ");
    EXPECT_TRUE(robot_->Sentence().ends_with(" are there?"));
    // Every picture on the rug counts now.
    for (auto& t : game->tapeableObjects) EXPECT_NE(t->GetComponent<lesson::Tapeable>(), nullptr);
    eng_->RunSeconds(0.2, 0.1);
    EXPECT_EQ(ShownButtons(*game).size(), 3u);
}

// Here n1 is the whole group and n2 a part of it, so only n1 pictures exist. With n1 = 5 and n2 =
// 2, pictures 3 and 4 leave, pictures 0 to 2 stay, and the answer is 3.
TEST_F(Story, TakingAwayTheLastOnesWalkOffAndOnlyThoseThatStayCount) {
    OpenWithRow(kTakeAway, {.objects = "3-5", .monochromatic = true, .buttons = "3", .specialCase = "Tap"});
    auto* game = NextRound<AdditionProblemsWithPicturesTapGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(int(game->tapeableObjects.size()), game->n1);
    EXPECT_EQ(game->answer, game->n1 - game->n2);
    // The pictures start to leave after 2 s, so their places on the rug are compared only if
    // opening the lesson took less time than that.
    if (eng_->time().time() - game->setUpTime < 2) {
        for (int i = 0; i < game->n1; ++i)
            EXPECT_EQ(game->tapeableObjects[size_t(i)]->transform().position().xy(),
                      lesson::DirectChild(*game->containerAreaInside, std::to_string(i))->transform().position().xy())
                << "all on the rug first";
    }
    ASSERT_TRUE(eng_->RunUntil([&] { return game->questionAsked(); }, 15, 0.1));
    for (int i = 0; i < game->n1; ++i) {
        engine::GameObject* p = game->tapeableObjects[size_t(i)].Get();
        // The leavers are the highest indexes and keep their numbers outside: of 5 less 2, picture
        // 3 ends in "containerAreaOutside/3", not in slot 0.
        const bool away = i >= game->n1 - game->n2;
        EXPECT_EQ(SlotOf(*p), (away ? "containerAreaOutside/" : "containerAreaInside/") + std::to_string(i));
        EXPECT_TRUE(At(*p));
        EXPECT_EQ(p->GetComponent<lesson::Tapeable>() != nullptr, !away) << "picture " << i;
    }
    // Remembering how much was heard so far limits the next two checks to the sounds of the
    // robot's own counting.
    const size_t from = robot_->ear.heard.size();
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_TRUE(robot_->ear.HeardSince(from, std::to_string(game->answer) + ";_English")) << "counted up to the answer";
    // Hearing the next number would mean that a picture that had walked off was still counted.
    EXPECT_FALSE(robot_->ear.HeardSince(from, std::to_string(game->answer + 1) + ";_English"));
}

TEST_F(Story, TheQuestionWaitsForTheLastWordOfALongStory) {
    OpenWithRow(kAdd, {.objects = "5-9", .monochromatic = true, .buttons = "3", .specialCase = "Tap"}, engine::SystemLanguage::English,
                [] { foundation::AudioController::waitTimeAudio = 0.7f; });  // a slow voice: the story lasts past 5 s
    auto* game = NextRound<AdditionProblemsWithPicturesTapGame>();
    ASSERT_NE(game, nullptr);
    const double start = game->setUpTime;
    // Negative until the end of the story has been seen. The condition below runs at every step
    // and notes the first one in which nothing is being read.
    double storyEnded = -1;
    ASSERT_TRUE(eng_->RunUntil(
        [&] {
            // The end is noted before the question is checked in the same step. If the voice were
            // silent at the first step, this would record too early an end, and the 5.5 s check
            // below would fail.
            if (storyEnded < 0 && !foundation::AudioController::readingText) storyEnded = eng_->time().time();
            EXPECT_FALSE(game->questionAsked() && storyEnded < 0) << "the question came during the story";
            return game->questionAsked();
        },
        30, 0.05));
    EXPECT_GT(storyEnded - start, 5.5) << "the story really is longer than the pictures' walk";
    // The end is noticed up to one 0.05 s step late, which can make the measured pause that much
    // shorter; 0.06 covers it.
    EXPECT_GE(eng_->time().time() - storyEnded, 1.0 - 0.06) << "and the question comes 1 s after its end";
    // The wait is a static value that outlives this lesson, so it is put back for the tests that
    // follow.
    foundation::AudioController::waitTimeAudio = 0;
}

TEST_F(Story, AfterTheAnswerOnlyThePressedButtonStaysAndHiddenButtonsAreShownAfterTheStory) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        OpenWithRow(kTakeAway, {.objects = "3-5", .monochromatic = true, .buttons = "3", .hide = true, .specialCase = "Tap"});
        auto* game = NextRound<AdditionProblemsWithPicturesTapGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(eng_->RunUntil([&] { return game->questionAsked(); }, 15, 0.1));
        eng_->RunSeconds(0.2, 0.1);
        EXPECT_EQ(ShownButtons(*game).size(), 3u) << "a row that hides the answers still gets them once the story is told";
        // The handle turns false when the layout is destroyed, so it can still be asked after the
        // round is gone, when the raw game pointer must no longer be used.
        engine::Handle<engine::GameObject> layout = game->gameObject().handle();
        ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right, .countFirst = false})) << robot_->problem;
        std::vector<engine::GameObject*> left = ShownButtons(*game);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(robot::ButtonNumber(*left.front()) == game->answer, right);
        eng_->Step(0.05);
        EXPECT_EQ(Sparkles(*left.front()), right ? 1 : 0);
        auto* shaker = left.front()->GetComponent<foundation::Shaker>();
        // A button without a Shaker counts as having no shakes, which is allowed after a right
        // answer.
        EXPECT_EQ(shaker ? shaker->activeShakes() : 0, right ? 0 : 1);
        // With the 0.05 s step above this makes 2.85 s, just short of the 3 s; the next 0.4 s
        // leads to 3.25 s, past it.
        eng_->RunSeconds(2.8, 0.1);
        EXPECT_TRUE(layout) << "the round stays for 3 s";
        eng_->RunSeconds(0.4, 0.1);
        EXPECT_FALSE(layout);
        // The round is recorded either way; only the second number depends on the answer. Each
        // pass expects a first number of 1, so the engine is restarted between them.
        EXPECT_EQ(Recorded(kTakeAway), std::make_pair(1, right ? 1 : 0));
        StopEngine();
        StartEngine();
    }
}

TEST_F(Story, TheSpanishStoryAgreesWithAFeminineOrMasculineNoun) {
    struct Case {
        const char* name;
        const char* thing;  // the only picture of the pool
        int gap;            // the id the story passes after the numbers
        const char* one;    // the noun, one and several
        const char* many;
        const char* newOne;  // the word after the second number
        const char* newMany;
    };
    const Case cases[] = {
        {"feminine", "Apple", 544, "manzana", "manzanas", "nueva.", "nuevas."},
        {"masculine", "Chick", 162, "pollito", "pollitos", "nuevo.", "nuevos."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithRow(kAdd, {.objects = "3-6", .monochromatic = true, .buttons = "3", .specialCase = "Tap"},
                    engine::SystemLanguage::Spanish, [&] {
                        // Leaving one picture in the template's pool fixes the noun, so the gender
                        // and both word forms are known whatever the seed.
                        auto layout = eng_->resources().Load<engine::Template>("Templates/Arithmetic/ProblemsWithPictures/StoryAdd");
                        layout->root->GetComponent<lesson::ObjectsContainer>()->tapElements = {
                            eng_->resources().Load<engine::Template>(std::string("Templates/Arithmetic/ProblemsWithPictures/Things/") + c.thing)};
                    });
        auto* game = NextRound<AdditionProblemsWithPicturesTapGame>();
        ASSERT_NE(game, nullptr);
        // The first index is compared with itself, so it may be anything; what is checked is that
        // there are three and that the last two carry the gender's id.
        EXPECT_EQ(game->variableTextIndexes, (std::vector<int>{game->variableTextIndexes[0], c.gap, c.gap}));
        // The noun follows n1, while the verb and the last word follow n2: one apple and then
        // three gives "manzana", "llegan" and "nuevas."
        EXPECT_EQ(robot_->Sentence(), "Hay " + lesson::SentenceNumber(game->n1) + " " + (game->n1 > 1 ? c.many : c.one) +
                                          (game->n2 > 1 ? " y llegan " : " y llega ") + lesson::SentenceNumber(game->n2) + " " +
                                          (game->n2 > 1 ? c.newMany : c.newOne));
        // A spoken "1" says the noun's gender.
        std::vector<std::string> ones(size_t((game->n1 == 1) + (game->n2 == 1)), c.gap == 544 ? "F" : "M");
        // One entry is expected for each group of exactly one, so the list is empty when both
        // groups are larger.
        EXPECT_EQ(lesson::Game::oneGenderSpanishText, ones);
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
