/*
 * Prints and draws the state of position rounds for a person to read, with few checks of its own.
 * One test opens the game named by DBG_KEY and prints its round, its sentence and the log. Another
 * plays the beside drag game for up to 30 rounds and prints the board at the first round the robot
 * cannot play. The last one draws a table of layouts, with an engine restart before each. The
 * tests wait for the robot to report a round before they read anything from it, and the first two
 * share one recursive printer of the object tree.
 */
#include "positions_fixture.hpp"
#include "engine/ui/rect_transform.hpp"
namespace minigames::testing {
namespace {
// Prints an object and then its children, one line each, with d as the depth. The scale shown is
// the x part only, and an object without a rect transform gets the size (0,0).
void Dump(engine::GameObject& o, int d = 0) {
    auto* r = engine::ui::RectOf(o);
    std::string comps;
    for (auto& c : o.components()) comps += c->TypeName() + " ";
    // The indent comes from padding an empty string to d * 2 columns: nothing at the root, four
    // spaces at depth 2.
    printf("%*s%s s=%.2f active=%d pos=(%.0f,%.0f) lpos=(%.0f,%.0f) size=(%.0f,%.0f) [%s]\n", d * 2, "", o.name().c_str(), o.transform().localScale().x, o.activeSelf(),
           o.transform().position().x, o.transform().position().y, o.transform().localPosition().x, o.transform().localPosition().y,
           r ? r->rect().width : 0, r ? r->rect().height : 0, comps.c_str());
    for (auto& ch : o.children()) Dump(*ch, d + 1);
}
TEST_F(PositionsLesson, Debug) {
    const char* key = getenv("DBG_KEY");
    StartFromTheSplash(0, *learners::GameKeyFromName(key));
    OpenLesson(*learners::GameKeyFromName(key));
    lesson::Game* g = robot_->WaitForRound();
    ASSERT_NE(g, nullptr) << robot_->problem;
    eng_->RunSeconds(1);
    Dump(g->gameObject());
    printf("sentence: %s\n", robot_->Sentence().c_str());
    for (auto& e : log_.Entries()) printf("LOG %s\n", e.message.c_str());
}
}  // namespace
}  // namespace minigames::testing
namespace minigames::testing {
namespace {
// Looks for a round that cannot be played. The first one found is printed in full and FAIL leaves
// the test, so later rounds do not bury its output.
TEST_F(PositionsLesson, DebugBeside) {
    Open(GameKey::PreK_5e_BesideNextTo, "3", "1", "2", "DragAndDrop", {});
    for (int i = 0; i < 30; ++i) {
        // The cast gives null both when no round came and when the round is of another class;
        // either one stops the test.
        auto* g = dynamic_cast<BesideNextToDragAndDropGame*>(robot_->WaitForRound());
        ASSERT_NE(g, nullptr);
        // Even rounds are answered right and odd ones wrong, so both paths are tried in turn on
        // the same running lesson.
        bool right = i % 2 == 0;
        if (!robot_->PlayRound(right)) {
            printf("FAILED round %d right=%d target=%d: %s\n", i, right, g->targetCell, robot_->problem.c_str());
            // Nine cells are listed. "zone" tells whether the cell has a Draggable at all, and
            // "enabled" is read only if it has, so a cell without one prints 0 for both.
            for (int c = 0; c < 9; ++c) {
                auto* cell = g->board().Cell(c);
                auto* d = cell->GetComponent<lesson::Draggable>();
                printf(" cell %d occupied=%d zone=%d enabled=%d children=%zu\n", c, g->board().Occupied(c), d != nullptr, d && d->enabled(), cell->children().size());
            }
            Dump(g->gameObject());
            // Plain log lines are left out here, so that warnings and errors stand out below the
            // dump.
            for (auto& e : log_.Entries()) if (e.level != engine::LogLevel::Log) printf("LOG %s\n", e.message.c_str());
            FAIL();
        }
    }
}
}  // namespace
}  // namespace minigames::testing
namespace minigames::testing {
namespace {
TEST_F(PositionsLesson, DebugAllShots) {
    // Family and layout stand before the counts here, whereas Open takes the counts first, so the
    // call below picks the fields by name and not in their order.
    struct S { GameKey key; const char* fam; const char* layout; const char* n; const char* c; const char* t; const char* b; const char* a; };
    S shots[] = {
        {GameKey::PreK_5b_LeftMiddleRight, "DragAndDrop", "LeftMiddleRight/DragCushions", "2", "1", "1", "0", "1"},
        {GameKey::PreK_5b_LeftMiddleRight, "DragAndDrop", "LeftMiddleRight/DragBench", "2", "1", "1", "0", "1"},
        {GameKey::PreK_5b_LeftMiddleRight, "DragAndDrop", "LeftMiddleRight/DragThreeToBox", "2", "1", "3", "0", "1"},
        {GameKey::PreK_5b_LeftMiddleRight, "Matrix", "LeftMiddleRight/MatrixTrays", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5b_LeftMiddleRight, "Matrix", "LeftMiddleRight/MatrixBench", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5c_TopMiddleBottom, "Matrix", "TopMiddleBottom/MatrixCupboard", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5c_TopMiddleBottom, "Matrix", "TopMiddleBottom/MatrixHouse", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5c_TopMiddleBottom, "Tap", "TopMiddleBottom/TapCards", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5c_TopMiddleBottom, "Tap", "TopMiddleBottom/TapLadder", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5c_TopMiddleBottom, "DragAndDrop", "TopMiddleBottom/ShelfToBunny", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5b_LeftMiddleRight, "Tap", "LeftMiddleRight/TapCards", "3", "1", "3", "0", "1"},
        {GameKey::PreK_5b_LeftMiddleRight, "DragAndDrop", "LeftMiddleRight/DragBench", "2", "1", "1", "0", "1"},
        {GameKey::PreK_5d_AboveBelow, "Tap", "AboveBelow/TapBridge", "4", "2", "4", "0", "1"},
        {GameKey::PreK_5d_AboveBelow, "DragAndDrop", "AboveBelow/DragTable", "2", "1", "2", "0", "1"},
        {GameKey::PreK_5a_InsideOutside, "DragAndDrop", "InsideOutside/DragToyBoxs", "3", "1", "1", "3", "3"},
        {GameKey::PreK_5a_InsideOutside, "DragAndDrop", "InsideOutside/DragBaskets", "4", "1", "1", "3", "4"},
        {GameKey::PreK_5a_InsideOutside, "Tap", "InsideOutside/TapPictures", "5", "2", "1", "3", "1"},
    };
    // The running number keeps pictures of the same layout apart: LeftMiddleRight/DragBench is
    // listed twice and is written once with 1 and once with 11.
    int i = 0;
    for (const S& s : shots) {
        // The restart comes before the renderer is made because the renderer is built on *eng_ and
        // must get the engine that will run this layout.
        StopEngine(); StartEngine();
        screen_.reset();
        screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
        Open(s.key, s.n, s.c, s.t, s.fam, {s.layout}, s.b, false, s.a);
        lesson::Game* game = robot_->WaitForRound();
        ASSERT_NE(game, nullptr) << robot_->problem;
        eng_->RunSeconds(1.5);
        screen_->drawEachFrame = true;
        // A slash would be taken as a directory in the path, so "AboveBelow/TapBridge" becomes
        // "AboveBelow-TapBridge".
        std::string name = s.layout; std::replace(name.begin(), name.end(), '/', '-');
        screen_->WriteScreenshot("/tmp/i21/shots/all-" + std::to_string(i++) + "-" + name + ".png");
    }
}
}  // namespace
}  // namespace minigames::testing
