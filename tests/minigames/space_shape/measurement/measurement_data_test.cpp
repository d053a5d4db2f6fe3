// The limits of the measurement games on level rows and layouts, as a lesson checks them when it
// loads: rows no round could play and pools whose name marks the games would read wrongly are
// problems naming the column, the field or the template.
#include <functional>

#include "lesson/objects_container.hpp"
#include "measurement_fixture.hpp"

namespace minigames::testing {
namespace {

// Asks the game on a layout's template root for its problems, without dealing a round. One test
// builds a round's parameters from four columns and passes them to CheckLevelRow; the other spoils
// the layout's pools and calls CheckLayout. Both join the returned messages into one text and
// search it for the fragment the case expects. The second test edits the loaded templates in
// place, so each case first needs a clean layout and must put the names back afterwards.
class MeasurementData : public MeasurementLesson {
protected:
    // Returns the game of the template itself, not of a copy placed in the world. A failed load is
    // recorded here and gives null, as does a root without a game, so callers assert on the
    // result.
    lesson::Game* GameOf(const std::string& layout) {
        auto t = eng_->resources().Load<engine::Template>("Templates/SpaceShape/Measurement/" + layout);
        EXPECT_TRUE(t && t->root) << layout;
        layouts_.push_back(t);
        return t && t->root ? t->root->GetComponent<lesson::Game>() : nullptr;
    }
    // Key, level and family are the same for every layout, so cases differ in the four columns
    // passed. Clone must accept the texts; a refusal is recorded as a failure of the case.
    static lesson::GameRoundParams Row(const char* objects, const char* correct, const char* buttons,
                                       const char* areas) {
        lesson::GameRoundParams r;
        EXPECT_TRUE(r.Clone(lesson::GameParams(GameKey::PreK_8a_BigSmall, "1", objects, correct, "1", false, buttons,
                                               false, areas, "Tap")));
        return r;
    }
    // Each message ends in a line break, so an empty list gives "", which the tests compare with
    // to mean no problem.
    static std::string Joined(const std::vector<std::string>& problems) {
        std::string all;
        for (auto& p : problems) all += p + "\n";
        return all;
    }
    // Holds the loaded templates for the life of the fixture, because GameOf hands out raw
    // pointers into them.
    std::vector<std::shared_ptr<engine::Template>> layouts_;
};

TEST_F(MeasurementData, LevelRowsNoRoundCouldPlayAreProblems) {
    StartFromTheSplash();
    struct Case {
        const char* layout;
        const char* objects;
        const char* correct;
        const char* buttons;
        const char* areas;
        const char* problem;  // in the problems found, or "" for none
    };
    // In the drag rows a range leaves its upper end out: "2-5" deals 2 to 4 things and passes,
    // while "2-6" can deal 5 and is refused.
    const Case cases[] = {
        {"LongShort/DragBars", "3", "1", "0", "1", ""},
        {"LongShort/DragBars", "3", "0", "0", "1", "column 'CorrectObjects'"},   // nothing to stretch
        {"TallShort/DragBars", "2", "2", "0", "1", "column 'CorrectObjects'"},   // nothing to compare with
        {"LongShort/TapBars", "3", "1", "2", "1", "column 'ButtonResponse'"},    // buttons that judge nothing
        {"TallShort/TapBars", "2-9", "1", "0", "1", "column 'NumberObjects'"},   // more bars than slots
        {"BigSmall/DragToFriend", "2-5", "1", "0", "1", ""},                     // 5 is never drawn
        {"BigSmall/DragToFriend", "2-6", "1", "0", "1", "column 'NumberObjects'"},
        {"BigSmall/TapToys", "1", "1", "0", "1", "column 'NumberObjects'"},      // an odd copy alone
        {"WideNarrow/DragRibbons", "2-6", "1", "0", "1", "column 'NumberObjects'"},
        {"HoldsMoreOrLess/DragBuckets", "2", "1", "0", "1-2", ""},
        {"HoldsMoreOrLess/DragBuckets", "3", "1", "0", "2", "3 containers for 2 friends"},
        {"HoldsMoreOrLess/DragBuckets", "2", "1", "0", "3", "2 containers for 3 friends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " objects " + c.objects + " correct " + c.correct + " areas " + c.areas);
        lesson::Game* g = GameOf(c.layout);
        ASSERT_NE(g, nullptr);
        const std::string problems = Joined(g->CheckLevelRow(Row(c.objects, c.correct, c.buttons, c.areas)));
        // An empty text selects the strict branch, where no problem at all may be found. Otherwise
        // the named fragment has to appear, and further messages beside it are tolerated.
        if (*c.problem)
            EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        else
            EXPECT_EQ(problems, "");
    }
}

TEST_F(MeasurementData, PoolsWhoseNameMarksReadWronglyAreProblems) {
    StartFromTheSplash();
    struct Case {
        const char* layout;
        const char* what;
        std::function<void(lesson::ObjectsContainer&)> spoil;
        const char* problem;
    };
    // Templates are shared between layouts: each renaming is undone after its case.
    std::vector<std::pair<engine::GameObject*, std::string>> renamed;
    // The old name is saved before the change; the loop below restores from this list.
    auto rename = [&](lesson::TemplateList& pool, size_t i, const char* name) {
        engine::GameObject* root = pool.at(i)->root.get();
        renamed.emplace_back(root, root->name());
        root->SetName(name);
    };
    // The weight cases turn on the capital "P": "FeatherP" reads as heavy in the light pool,
    // "Rock" as light in the heavy one. The last case empties a pool, which restoring names does
    // not undo; no other case here uses that layout.
    const Case cases[] = {
        {"HoldsMoreOrLess/DragBuckets", "a friend named with \"_\"",
         [&](lesson::ObjectsContainer& p) { rename(p.dropElements, 0, "Cat_grande"); }, "holds \"_\""},
        {"HoldsMoreOrLess/TapJugs", "no container that holds less",
         [&](lesson::ObjectsContainer& p) { rename(p.tapElements, 2, "Jug_grande"); }, "\"pequeno\""},
        {"WideNarrow/TapScarves", "a thing without a width",
         [&](lesson::ObjectsContainer& p) { rename(p.tapElements, 0, "Scarf"); }, "Scarf"},
        {"LightHeavy/TapWeights", "a heavy thing in the light pool",
         [&](lesson::ObjectsContainer& p) { rename(p.tapElements, 0, "FeatherP"); }, "reads as heavy"},
        {"LightHeavy/DragToBalance", "a light thing in the heavy pool",
         [&](lesson::ObjectsContainer& p) { rename(p.auxiliarElements, 0, "Rock"); }, "reads as light"},
        {"BigSmall/TapToys", "no copies to deal", [](lesson::ObjectsContainer& p) { p.tapElements.clear(); },
         "the tap pool is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + ": " + c.what);
        lesson::Game* g = GameOf(c.layout);
        ASSERT_NE(g, nullptr);
        // A clean result first shows that the problem found below comes from this case's change
        // and not from one left by an earlier case.
        EXPECT_EQ(Joined(g->CheckLayout()), "") << "the shipped layout passes";
        auto* pools = g->gameObject().GetComponent<lesson::ObjectsContainer>();
        ASSERT_NE(pools, nullptr);
        c.spoil(*pools);
        const std::string problems = Joined(g->CheckLayout());
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        // Reached even when the expectation above fails, since that one does not leave the test;
        // the assertions that do leave it come before the spoiling.
        for (auto& [root, name] : renamed) root->SetName(name);
        renamed.clear();
    }
}

}  // namespace
}  // namespace minigames::testing
