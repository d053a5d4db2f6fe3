// The shape and sorting minigames round by round, played by the robot child through real taps
// and drags: what a right and a wrong answer show, what each kind of round asks, and rounds
// whose data leave a list empty.
#include <map>

#include "engine/motion/animator.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/language_controller.hpp"
#include "space_shape_fixture.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;

// Every object below root whose name starts with `prefix`.
std::vector<GameObject*> Named(GameObject& root, std::string_view prefix) {
    std::vector<GameObject*> out;
    // The root itself can match. An object that is no longer alive is not collected, but its
    // children are still searched.
    if (root.Alive() && root.name().starts_with(prefix)) out.push_back(&root);
    for (auto& ch : root.children())
        for (GameObject* o : Named(*ch, prefix)) out.push_back(o);
    return out;
}

// Collects root and the objects below it that are shaking at this moment. A Shaker with no active
// shake does not count, so an object that has finished shaking is not in the list.
std::vector<GameObject*> Shaking(GameObject& root) {
    std::vector<GameObject*> out;
    if (auto* s = root.GetComponent<foundation::Shaker>(); s && s->activeShakes() > 0) out.push_back(&root);
    for (auto& ch : root.children())
        for (GameObject* o : Shaking(*ch)) out.push_back(o);
    return out;
}

// Adds two helpers to the lesson fixture: one opens a game on a single data row, the other gives
// the noun the expected sentences are built from.
class ShapeRounds : public SpaceShapeLesson {
protected:
    // The row is set after the app has started and before the lesson opens, so the lesson begins
    // on it. The numbers are text so that a range such as "1-2" can be given as well as a single
    // value.
    void Open(GameKey key, const char* n, const char* c, const char* t, bool mono, const char* areas, const char* special) {
        StartFromTheSplash(0, key);
        OnlyRow(key, n, c, t, mono, areas, special);
        OpenLesson(key);
    }
    // Text of the noun of a text id, in English, without gender and plural marks: "circle".
    static std::string Noun(int id) {
        std::string text = foundation::LanguageController::Table().Text(id, engine::SystemLanguage::English);
        // Drops everything up to the first underscore, and the return below cuts at the first bar:
        // "x_circle|y" gives "circle". Without an underscore find returns npos, npos + 1 wraps to
        // 0 and the text is kept from its start.
        text = text.substr(text.find('_') + 1);
        return text.substr(0, text.find('|'));
    }
};

// Plays one right and one wrong round of each drag game and looks at the layout just after the
// first drop. Two right answers are asked for, so a single right drop must leave the round open
// while a single wrong one must close it.
TEST_F(ShapeRounds, AWrongDropShakesWhereItLandsAndNeverSparklesARightOneSparkles) {
    struct Case {
        GameKey key;
        const char* areas;
        const char* special;
    };
    for (const Case& c : {Case{GameKey::PreK_9a_Circles, "1", "DragAndDrop"}, Case{GameKey::PreK_6b_ClassifyByColor, "2", "DragAndDrop"},
                          Case{GameKey::PreK_6b_ClassifyByColor, "2", "DragAndDrop2"}, Case{GameKey::PreK_6c_ClassifyByShape, "2", "DragAndDrop"},
                          Case{GameKey::PreK_6c_ClassifyByShape, "2", "DragAndDrop2"}}) {
        SCOPED_TRACE(std::string(learners::GameKeyName(c.key)) + " " + c.special);
        Open(c.key, "4", "2", "1", false, c.areas, c.special);
        for (bool right : {true, false}) {
            lesson::Game* game = robot_->WaitForRound();
            ASSERT_NE(game, nullptr) << robot_->problem;
            GameObject& layout = game->gameObject();
            ASSERT_TRUE(robot_->PlayMove(robot::Intent{.right = right})) << robot_->problem;
            // A single short step, so that the sparkle or the shake is looked for while it is
            // still running.
            eng_->Step(1.0 / 30);
            EXPECT_EQ(!Named(layout, "Sparkle").empty(), right) << "a sparkle only for a right drop";
            EXPECT_EQ(Shaking(layout).size(), right ? 0u : 1u) << "the wrongly dropped thing shakes";
            EXPECT_EQ(game->roundEnded(), !right) << "one wrong drop ends the round";
            // The round still lacks its second right answer, so the robot finishes it; otherwise
            // the wrong pass would begin in this same round.
            if (right) {
                ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
            }
            eng_->RunSeconds(3.2);
        }
        // The right round comes first and the wrong one second, so the count has to be back at 0
        // after the win.
        EXPECT_EQ(Progress()->currentStarRound(), 0);
        StopEngine();
        StartEngine();
    }
}

// Recounts the sides or corners of each shape shown and compares the result with the mark the game
// gave it. Rounds go on until both questions have come, 16 at the most, and the check after the
// loop fails if one of them never did.
TEST_F(ShapeRounds, SidesAndCornersAskACountOfTheShapesShownAndEveryShapeOfItIsRight) {
    Open(GameKey::K_9f_CountSidesCorners, "6", "1-2", "3", false, "1", "Tap");
    robot_->waitDelta = 0.037;  // many seeds: both cases come
    std::set<int> cases;
    for (int round = 0; round < 16 && cases.size() < 2; ++round) {
        auto* g = NextRound<CountSidesCornersTapGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        cases.insert(g->sidesOrCornersCase);
        const std::string noun = g->sidesOrCornersCase == 1 ? "sides" : "corners";
        EXPECT_EQ(robot_->Sentence(), "Tap the shapes with <size=40><color=#4D86D7>" + std::to_string(g->sidesOrCornersAnswer) +
                                          "</color></size> " + noun);
        int right = 0, wrong = 0;
        for (auto& h : g->tapeableObjects) {
            // Correctness is worked out anew from the shape. If the answer is 4, each shape with a
            // count of 4 must be marked right, and no other.
            const bool counted = CountSidesCornersTapGame::CountOf(*h, g->sidesOrCornersCase) == g->sidesOrCornersAnswer;
            EXPECT_EQ(h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, counted) << h->name();
            (counted ? right : wrong) += 1;
        }
        // More shapes may be right than the round asks for, because the ones that happen to share
        // the count are right as well.
        EXPECT_GE(right, g->answer);
        EXPECT_GT(wrong, 0) << "a deal of five holds another count";
        ASSERT_TRUE(robot_->PlayRound(round % 2 == 0)) << robot_->problem;
        // Even rounds are won and odd ones lost, so the count goes 1, 0, 1 and so on: a wrong
        // round takes it back to 0.
        EXPECT_EQ(Progress()->currentStarRound(), round % 2 == 0 ? 1 : 0);
    }
    EXPECT_EQ(cases.size(), 2u) << "both sides and corners are asked";
}

// Covers both forms of the game under one key: "Tap2", where the solids with the named print are
// tapped, and "Tap", where two buttons answer whether the statement is true. The engine is
// restarted between them so that the second row starts afresh.
TEST_F(ShapeRounds, PrintsTapTheSolidsThatMakeTheShapeOrAnswerWhetherTheyMakeIt) {
    Open(GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "5", "2", "1", false, "1", "Tap2");
    for (bool right : {true, false, true}) {
        auto* g = NextRound<IdentifyShapesTracedFromSolidTap2Game>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_EQ(robot_->Sentence(), "Tap the solid shapes whose print is a " + Noun(g->correctTextId));
        int rights = 0;
        for (auto& h : g->tapeableObjects) {
            // The expected mark is derived from the solid's own kind: its trace has to be the
            // shape the sentence names.
            const bool prints = TraceOf(shapes::KindOf(*h)) == g->correctTextId;
            EXPECT_EQ(h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, prints) << h->name();
            rights += prints;
        }
        EXPECT_GE(rights, 2);
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
    }
    StopEngine();
    StartEngine();

    Open(GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "2", "1", "1", false, "1", "Tap");
    robot_->waitDelta = 0.037;
    std::set<int> cases;
    for (int round = 0; round < 16 && cases.size() < 2; ++round) {
        auto* g = NextRound<IdentifyShapesTracedFromSolidTapGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        cases.insert(g->gameCase);
        // The buttons follow the case: the statement names the solids' print or another shape.
        EXPECT_EQ(g->gameCase == 0, g->namedTextId == g->correctTextId);
        EXPECT_EQ(robot_->Sentence(), "Is the print of these solid shapes a " + Noun(g->namedTextId) + "?");
        // In case 0 the statement is true and only the good button is right; in case 1 it is false
        // and only the bad one is.
        EXPECT_EQ(g->goodButtonAux->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, g->gameCase == 0);
        EXPECT_EQ(g->badButtonAux->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, g->gameCase == 1);
        ASSERT_TRUE(robot_->PlayRound(round % 2 == 1)) << robot_->problem;
    }
    EXPECT_EQ(cases.size(), 2u);
}

// Groups the objects of a round by their right or wrong mark, then checks that the groups differ
// in the way the mode says: 0 by kind, 1 by colour, otherwise by size. It does so for rows asking
// for one and for two correct objects, until all three modes have been seen or 60 rounds are over.
TEST_F(ShapeRounds, EachWayOfDifferingHasExactlyItsRightAnswers) {
    for (const char* alike : {"1", "2"}) {
        SCOPED_TRACE(std::string("correct objects ") + alike);
        Open(GameKey::K_6a_SameDifferent, "5", alike, "1", true, "1", "Tap");
        // Each round reseeds from the clock's millisecond: uneven waits give the rounds many seeds.
        robot_->waitDelta = 0.037;
        std::set<int> modes;
        for (int round = 0; round < 60 && modes.size() < 3; ++round) {
            auto* g = NextRound<SameDifferentTapGame>();
            ASSERT_NE(g, nullptr) << robot_->problem;
            modes.insert(g->mode);
            std::vector<GameObject*> right, other;
            for (auto& h : g->tapeableObjects)
                (h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer ? right : other).push_back(h.Get());
            // Has to stop the test on a mismatch, because right.front() is read further down and
            // needs a filled list.
            ASSERT_EQ(int(right.size()), g->correctObjects) << "mode " << g->mode;
            ASSERT_FALSE(other.empty());
            auto colour = [](GameObject* o) { return o->GetComponent<lesson::ColorObject>()->colorIndex; };
            if (g->mode == 0) {
                // Exactly the right ones are of the first kind.
                for (GameObject* o : other) EXPECT_NE(lesson::BaseName(*o), lesson::BaseName(*right.front()));
                for (GameObject* o : right) EXPECT_EQ(lesson::BaseName(*o), lesson::BaseName(*right.front()));
            } else if (g->mode == 1) {
                // The alike share one colour that no other object has; with several alike, every
                // other object has a colour of its own.
                const std::vector<GameObject*>& alikeOnes = g->correctObjects == 1 ? other : right;
                // The roles swap with the count. With one correct object that object is the odd
                // one and the rest share a colour; with two, the two share a colour and the rest
                // are odd.
                const std::vector<GameObject*>& odd = g->correctObjects == 1 ? right : other;
                std::set<int> oddColours;
                for (GameObject* o : alikeOnes) EXPECT_EQ(colour(o), colour(alikeOnes.front()));
                for (GameObject* o : odd) {
                    EXPECT_NE(colour(o), colour(alikeOnes.front()));
                    // The insert reports false for a colour already in the set. With a single odd
                    // object it cannot fail; it matters when two or more objects stand apart from
                    // a matching group.
                    EXPECT_TRUE(oddColours.insert(colour(o)).second) << "two odd objects share a colour";
                }
            } else {
                // A size round has one right object even when the row asks for two. As the list
                // was just compared with correctObjects, the game must have set that to 1, and the
                // sentence must be the one about the different object.
                ASSERT_EQ(right.size(), 1u);
                for (GameObject* o : other)
                    EXPECT_NE(o->transform().localScale().x, right.front()->transform().localScale().x);
            }
            EXPECT_EQ(robot_->Sentence(), std::string(g->correctObjects == 1 ? "Tap the different one"
                                                                             : "Tap the matching ones"));
            // Rounds 0 and 1 are won and round 2 is lost, then the same again, so there are never
            // more than two wins in a row.
            ASSERT_TRUE(robot_->PlayRound(round % 3 != 2)) << robot_->problem;
        }
        EXPECT_EQ(modes.size(), 3u) << "kind, colour and size rounds all come; seen: " << ::testing::PrintToString(modes);
        StopEngine();
        StartEngine();
    }
}

// Taps the right object first, which must change nothing, then drags that same object to the box.
// As the object is the same, only the way of answering can explain the different outcome.
TEST_F(ShapeRounds, InTheDragGameATapAnswersNothingOnlyADrop) {
    Open(GameKey::PreK_6a_SameDifferent, "4", "1", "1", true, "1", "DragAndDrop");
    auto* g = NextRound<SameDifferentDragAndDropGame>();
    ASSERT_NE(g, nullptr) << robot_->problem;
    // The tap comes after the reading is over, so a tap without effect cannot be put down to the
    // text still being read.
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
    GameObject* odd = nullptr;
    for (auto& h : g->tapeableObjects)
        if (h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer) odd = h.Get();
    ASSERT_NE(odd, nullptr);
    ASSERT_TRUE(player_->Tap(*odd));
    eng_->RunSeconds(0.5);
    EXPECT_FALSE(g->roundEnded());
    EXPECT_EQ(g->cont, 0);
    EXPECT_TRUE(Named(g->gameObject(), "Sparkle").empty()) << "no sparkle for a tap, and none without a zone";
    EXPECT_EQ(robot_->Sentence(), "Put in the box the different one");
    ASSERT_TRUE(player_->Drag(*odd, *g->droppeableObjects.front()));
    EXPECT_TRUE(g->roundEnded());
    EXPECT_EQ(Progress()->currentStarRound(), 1);
    // The search starts at the box, so a sparkle elsewhere in the layout would not be counted.
    EXPECT_EQ(Named(*g->droppeableObjects.front(), "Sparkle").size(), 1u) << "the right drop sparkles on the box";
}

// Splits the zones into the catch-all and the keyed ones, then checks each item assigned to the
// catch-all against the keys on show. An item whose key has a zone of its own must not be given to
// it.
TEST_F(ShapeRounds, TheCatchAllTakesOnlyItemsOfAKeyNoShownZoneHasAndTheSentenceNamesAShownZone) {
    for (GameKey key : {GameKey::K_6b_ClassifyByColor, GameKey::K_6c_ClassifyByShape}) {
        SCOPED_TRACE(learners::GameKeyName(key));
        Open(key, "7", "1", "1", false, "3", "DragAndDrop2");
        for (int round = 0; round < 4; ++round) {
            // Both games are handled through their common base, so one loop serves the colour and
            // the shape key.
            auto* g = dynamic_cast<SortingGame*>(robot_->WaitForRound());
            ASSERT_NE(g, nullptr) << robot_->problem;
            GameObject* bin = g->CatchAll();
            ASSERT_NE(bin, nullptr);
            std::set<std::string> shown;
            for (auto& z : g->dropeableObjects)
                if (z.Get() != bin) {
                    EXPECT_TRUE(shown.insert(shapes::KeyOf(*z)).second) << "two zones share a key";
                }
            // The catch-all is the one zone left out of the set: with two keyed zones shown, the
            // list must hold three.
            EXPECT_EQ(g->dropeableObjects.size(), shown.size() + 1);
            const int binId = bin->GetComponent<lesson::Identifier>()->id;
            int binItems = 0;
            // An item belongs to the zone whose Identifier carries the same id, so the ones with
            // the catch-all's id are its items.
            for (auto& item : g->draggeableObjects)
                if (item->GetComponent<lesson::Identifier>()->id == binId) {
                    ++binItems;
                    EXPECT_FALSE(shown.contains(shapes::KeyOf(*item))) << item->name() << " has a zone of its own";
                }
            // Without this the check in the loop would pass unnoticed in a round that gave the
            // catch-all nothing.
            EXPECT_GE(binItems, 1);
            EXPECT_TRUE(robot_->Sentence().starts_with(key == GameKey::K_6b_ClassifyByColor ? "Fill each basket with the toys"
                                                                                             : "Fill each box with the shapes"))
                << robot_->Sentence();
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        StopEngine();
        StartEngine();
    }
}

// Needs no engine, hence a plain TEST. Up to 4 items the factor is 1 in this table, then it falls
// in steps, and from 20 to 40 items it stays at 0.3.
TEST(SortingScale, ManyItemsShrinkButNeverVanish) {
    for (auto [items, factor] : std::vector<std::pair<int, float>>{{4, 1}, {5, 0.75f}, {8, 0.6f}, {12, 0.4f}, {20, 0.3f}, {40, 0.3f}})
        EXPECT_FLOAT_EQ(SortingGame::ManyItemsScale(items), factor) << items << " items";
}

// Each case empties something in a layout template, then plays on it. The game must log the
// expected error and still give rounds that can be won.
TEST_F(ShapeRounds, ARoundWhoseDataLeaveAListEmptyIsAnErrorAndStillPlays) {
    const std::string layouts = "Templates/SpaceShape/Shapes/Layouts/";
    struct Case {
        const char* what;
        GameKey key;
        const char* special;
        const char* areas;
        std::string layout;
        std::function<void(engine::Template&)> empty;
        const char* error;
    };
    const Case cases[] = {
        {"no wrong shape to name", GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "Tap", "1", layouts + "TracedCircleTap",
         [](engine::Template& t) { t.root->GetComponent<IdentifyShapesTracedFromSolidTapGame>()->incorrectTextIds.clear(); },
         "incorrectTextIds is empty"},
        {"no other count dealt", GameKey::PreK_9f_CountSidesCorners, "Tap", "1", layouts + "Sides5",
         [](engine::Template& t) {
             // Only Cuadrado_1 and Rectangulo_1 stay in the deck, so no shape with another count
             // can be dealt and the round has no wrong answer to offer.
             auto& deck = t.root->GetComponent<lesson::ObjectsContainer>()->tapElements;
             std::erase_if(deck, [](const lesson::TemplateRef& s) { return s->root->name() != "Cuadrado_1" && s->root->name() != "Rectangulo_1"; });
         },
         "every shape dealt has 4"},
        {"a basket without its toys", GameKey::PreK_6b_ClassifyByColor, "DragAndDrop", "2", layouts + "ColorSort",
         [](engine::Template& t) {
             for (auto& z : t.root->GetComponent<lesson::ObjectsContainer>()->dropElements)
                 if (z->root->name() == "Cesta_rojo") z->root->GetComponent<lesson::RelatedObject>()->relatedObjects.clear();
             // With two zones left and a row of two areas, the basket emptied above cannot be
             // passed over in the draw.
             t.root->GetComponent<lesson::ObjectsContainer>()->dropElements.resize(2);  // red and blue
         },
         "has no item to deal"},
        {"a basket with no place for a single toy", GameKey::PreK_6b_ClassifyByColor, "DragAndDrop2", "1", layouts + "ColorSortGrey",
         [](engine::Template& t) {
             auto* game = t.root->GetComponent<ClassifyByColorDragAndDrop2Game>();
             // A copy of the list, so adding the catch-all zone below does not add it to the
             // layout's own zones. The renaming still reaches the templates the entries refer to.
             lesson::TemplateList zones = t.root->GetComponent<lesson::ObjectsContainer>()->dropElements;
             zones.push_back(game->dropObjectForAllDragObjects);
             for (auto& z : zones)
                 if (engine::Transform* holder = z->root->transform().Find("container")) holder->gameObject().SetName("slots");
         },
         "has no child \"container\" to hold a single item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromTheSplash(0, c.key);
        auto layout = eng_->resources().Load<engine::Template>(c.layout);
        ASSERT_TRUE(layout);
        // The change must come after the engine has started and before the lesson opens, as it is
        // made to the loaded template the rounds are built from.
        c.empty(*layout);
        // The case is recognised by the word "single" in its title: it deals 1 item, the others 4.
        // Rewording a title can therefore change the data a case plays on.
        const bool single = std::string(c.what).find("single") != std::string::npos;
        OnlyRow(c.key, single ? "1" : "4", "1", "2", false, c.areas, c.special);
        OpenLesson(c.key);
        // The rounds go on and are won; the empty list is reported in the round that meets it.
        int won = 0;
        // Stops once five rounds are won and the error has been logged, whichever comes last. An
        // error in round 1 still leaves four rounds to win; one that never comes ends the loop
        // after 16.
        for (int round = 0; round < 16 && !(won >= 5 && log_.Contains(engine::LogLevel::Error, c.error)); ++round) {
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
            ++won;
        }
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.error)) << c.error;
        EXPECT_GE(Progress()->currentStarLevel(), 1) << "the rounds were played and won";
        // Emptied so that an error of this case cannot stand in for one the next case expects.
        log_.Clear();
        StopEngine();
        StartEngine();
    }
}

// Asks for two or three zones from layouts where only one can be chosen. The draw must give up
// with a warning and leave one zone to play with, instead of searching on without end.
TEST_F(ShapeRounds, ZonesOfOneKeyOrOfASharedNamePartNeverStandTogetherAndThePickEnds) {
    const std::string layouts = "Templates/SpaceShape/Shapes/Layouts/";
    struct Case {
        const char* what;
        GameKey key;
        std::string layout;
        std::function<void(engine::Template&)> change;
        const char* warning;
    };
    const Case cases[] = {
        {"two baskets keyed red", GameKey::PreK_6b_ClassifyByColor, layouts + "ColorSort",
         [](engine::Template& t) {
             // Keeps two zones and renames the second so that it ends in "_rojo" too; both then
             // have the same key and only one may be shown.
             auto& zones = t.root->GetComponent<lesson::ObjectsContainer>()->dropElements;
             zones.resize(2);
             zones[1]->root->SetName("Canasta_rojo");
         },
         "the zones that repeat a key are left out"},
        {"boxes picked one at a time", GameKey::PreK_6c_ClassifyByShape, layouts + "ShapeSort",
         [](engine::Template& t) { t.root->GetComponent<ClassifyByShapeDragAndDropGame>()->repeatDropObjectImage = false; },
         "no zone unlike the 1 picked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromTheSplash(0, c.key);
        auto layout = eng_->resources().Load<engine::Template>(c.layout);
        ASSERT_TRUE(layout);
        c.change(*layout);
        // The lower end of the range is already 2, so one zone is fewer than the row allows and
        // the game has to settle for less.
        OnlyRow(c.key, "3", "1", "1", false, "2-3", "DragAndDrop");
        OpenLesson(c.key);
        // Two rounds are played, to show that a later draw also ends with a single zone and that
        // the round can be completed with it.
        for (int round = 0; round < 2; ++round) {
            auto* g = dynamic_cast<SortingGame*>(robot_->WaitForRound());
            ASSERT_NE(g, nullptr) << robot_->problem;
            EXPECT_EQ(g->dropeableObjects.size(), 1u) << "one zone of the key, after a bounded draw";
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, c.warning));
        log_.Clear();  // the layout checks report the row as an error when the lesson loads
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
