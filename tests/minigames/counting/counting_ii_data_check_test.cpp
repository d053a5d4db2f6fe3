// The level rows and layouts of the ten frames, cubes on the robot, stickers, keypad games and one
// more, one less, checked against what the games can play: every shipped row on every layout of
// the family it selects, each problem named by file, line and column; and a table of rows and
// layout settings outside the games' limits that must be reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/startup.hpp"
#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "foundation/csv_reader.hpp"
#include "learners/grade_level_controller.hpp"
#include "lesson/layout_container.hpp"
#include "minigames/counting/row_checks/counting_row_checks.hpp"
#include "minigames/counting/stickers/count_using_stickers_drag_and_drop_game.hpp"

namespace minigames::testing {
namespace {

namespace fs = std::filesystem;
using learners::GameKey;
using learners::Grade;

// Checks level rows and layouts as data, without playing a lesson. One engine serves the whole
// suite; the tests load layouts through it and pass them to CheckCountingRow, which names a column
// and a reason, or to CheckCountingLayout, which returns plain messages. The shipped rows and
// layouts must give no problems, while a table of made-up rows and one altered copy of a layout
// must give the expected ones. As the engine and its cached layouts are shared, a test must not
// change a loaded layout in place.
class CountingDataCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run side by side out of each other's directory,
        // where the preferences file is kept.
        dir_ = fs::temp_directory_path() / ("counting_data_check_" + std::to_string(getpid()));
        engine::EngineOptions options;
        options.prefsPath = dir_ / "prefs.sqlite";
        eng_ = new engine::Engine(std::move(options));
        // The types are registered once for the suite, before a test loads a layout and asks it
        // for its components.
        app::RegisterAllTypes();
    }
    static void TearDownTestSuite() {
        // The engine goes first, since its preferences file lies in the directory that is removed
        // next.
        delete eng_;
        fs::remove_all(dir_);
    }
    static std::shared_ptr<engine::Template> Layout(const std::string& path) {
        return eng_->resources().Load<engine::Template>(path);
    }
    static lesson::GameRoundParams Round(GameKey key, const char* objects, const char* correct, const char* areas) {
        lesson::GameRoundParams round;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one. A row that fails to convert marks the test as failed, but the round is
        // still handed back.
        EXPECT_TRUE(round.Clone(lesson::GameParams(key, "1-10", objects, correct, "1", true, "3", false, areas, "Tap")));
        return round;
    }
    static inline fs::path dir_;
    static inline engine::Engine* eng_ = nullptr;
};

TEST_F(CountingDataCheck, EveryShippedRowFitsEveryLayoutItIsPlayedOn) {
    int checked = 0;
    // Problems are gathered and reported after the loops, so one run lists the faulty rows of both
    // grades instead of stopping at the first.
    std::vector<std::string> problems;
    for (Grade grade : {Grade::PreK, Grade::K}) {
        const std::string levels = learners::GradeLevelController::LevelsPath(grade);
        foundation::CsvTable table = foundation::CSVReader::Read(levels);
        // The rows are read straight from the level file rather than from the lesson's own table,
        // so that a message can say where in the file a row stands.
        for (const foundation::CsvRow& row : table.rows) {
            auto key = learners::GameKeyFromName(row.At("GameKey").cell());
            // The key is dereferenced below, so a name that matches no exercise has to end the
            // test here.
            ASSERT_TRUE(key) << row.Where();
            auto text = [&](const char* column) { return row.At(column).cell(); };
            lesson::GameRoundParams round;
            // The two flags are fixed at true and false and not read from the file; the other
            // columns reach the round as they are written.
            ASSERT_TRUE(round.Clone(lesson::GameParams(*key, text("StarLevel"), text("NumberObjects"), text("CorrectObjects"),
                                                       text("ObjectTypes"), true, text("ButtonResponse"), false, text("Areas"),
                                                       text("SpecialCase"))))
                << row.Where();
            auto loader = Layout(lesson::GameLoader::LoaderPath(grade, *key));
            // A missing loader, a loader without a root and a root without the component all end
            // up as null, so the single check below covers the three.
            auto* container = loader && loader->root ? loader->root->GetComponent<lesson::LayoutContainer>() : nullptr;
            ASSERT_NE(container, nullptr) << row.Where();
            // The row's special case selects the family, and the row is tried on each layout of
            // it, since a round may be played on any of them.
            for (const auto& layout : container->Layouts(lesson::LayoutContainer::FamilyOf(round.specialCase))) {
                ASSERT_TRUE(layout && layout->root) << row.Where();
                // This condition governs the count alone. The row check below also runs for
                // layouts of LearnToCount and of other subjects, and must find nothing wrong there
                // either.
                if (layout->path.find("/Counting/") != std::string::npos && layout->path.find("LearnToCount") == std::string::npos)
                    ++checked;
                for (const RowProblem& p : CheckCountingRow(round, *layout))
                    problems.push_back(row.Where() + ": column '" + p.column + "': " + p.what + " (layout " + layout->path + ")");
            }
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // What is counted is pairs of row and layout: a row whose family has three layouts adds 3. The
    // floor catches a run that found no problems because it looked at few rows.
    EXPECT_GT(checked, 250) << "the rows of the games were all looked at";
}

TEST_F(CountingDataCheck, EveryShippedLayoutOfTheseGamesIsSetUpSoundly) {
    // The list is kept by hand, so a new layout of these games is checked here only once its path
    // is added.
    const char* layouts[] = {
        "Templates/Counting/TenFrames/TenFrameCount",           "Templates/Counting/TenFrames/TenFrameBuild",
        "Templates/Counting/TenFrames/TwoTenFramesCount",       "Templates/Counting/TenFrames/TwoTenFramesBuild",
        "Templates/Counting/TenFrames/FillTenFrame",            "Templates/Counting/CubesOnRobot/CubesOnRobot",
        "Templates/Counting/CubesOnRobot/CubesOnRobotLeft",     "Templates/Counting/Stickers/StickersOnTheTree",
        "Templates/Counting/Stickers/StickersInTheFishBowl",    "Templates/Counting/Stickers/StickersInTheBlender",
        "Templates/Counting/KeypadCounting/CountBlocks",        "Templates/Counting/KeypadCounting/CountUpDown10",
        "Templates/Counting/KeypadCounting/CountUpDown20",      "Templates/Counting/KeypadCounting/TallyMarks10",
        "Templates/Counting/KeypadCounting/TallyMarks20",       "Templates/Counting/OneMoreLess/OneMoreLessFrames",
        "Templates/Counting/OneMoreLess/OneMoreLessBoxes"};
    for (const char* path : layouts) {
        auto layout = Layout(path);
        ASSERT_TRUE(layout && layout->root) << path;
        EXPECT_EQ(CheckCountingLayout(*layout), std::vector<std::string>{}) << path;
    }
}

TEST_F(CountingDataCheck, ARowOutsideAGamesLimitsIsReportedWithTheColumnToMend) {
    // A case with a null column must pass. Several pairs mark a limit from both sides: "8-12" puts
    // up to 12 counters on 10 cells and is refused, while "3-10" fits; counting up and down
    // refuses "0-5" but takes "1-10"; filling the frame refuses 10 alone but takes "5-10".
    struct Case {
        const char* name;
        const char* layout;
        const char* objects;
        const char* correct;
        const char* areas;
        const char* column;  // nullptr: no problem
        const char* says;
    } cases[] = {
        {"counting on one frame within its cells", "TenFrames/TenFrameCount", "3-10", "1", "1", nullptr, ""},
        {"more counters than one frame holds", "TenFrames/TenFrameCount", "8-12", "1", "1", "NumberObjects", "do not fit on 10 cells"},
        {"no frame at all", "TenFrames/TenFrameCount", "3", "1", "0", "Areas", "at least one ten frame"},
        {"nothing to build", "TenFrames/TenFrameBuild", "3", "0-4", "1", "CorrectObjects", "won by sending the empty frame"},
        {"more to build than two frames hold", "TenFrames/TwoTenFramesBuild", "3", "15-21", "2", "CorrectObjects", "cannot be built on 20 cells"},
        {"a full frame shown", "TenFrames/FillTenFrame", "10", "1", "1", "NumberObjects", "leave nothing to add up to 10"},
        {"the top of the range left out", "TenFrames/FillTenFrame", "5-10", "1", "1", nullptr, ""},
        {"more cubes than the robot holds", "CubesOnRobot/CubesOnRobot", "5-11", "1", "1", "NumberObjects", "do not fit on the robot"},
        {"a sticker round with nothing to count", "Stickers/StickersOnTheTree", "0-3", "1", "1", "NumberObjects", "nothing to count"},
        {"more stickers than slots", "Stickers/StickersInTheFishBowl", "11", "1", "1", "NumberObjects", " slots"},
        {"counting down from 0", "KeypadCounting/CountUpDown10", "0-5", "1", "1", "NumberObjects", "below 0"},
        {"tally marks counting down from 0", "KeypadCounting/TallyMarks20", "0-20", "1", "1", "NumberObjects", "below 0"},
        {"counting from 1", "KeypadCounting/CountUpDown10", "1-10", "1", "1", nullptr, ""},
        {"no number between the ends", "OneMoreLess/OneMoreLessFrames", "3-4", "1", "1", "NumberObjects", "no number between its ends"},
        {"a two-digit answer on frames", "OneMoreLess/OneMoreLessFrames", "1-10", "1", "1", "NumberObjects", "more than the 9"},
        {"more than three answer boxes", "OneMoreLess/OneMoreLessBoxes", "1-5", "1", "2-4", "Areas", "1 to 3 boxes"},
        {"more than ten things in a box", "OneMoreLess/OneMoreLessBoxes", "1-11", "1", "2", "NumberObjects", "more than the 10"},
        {"a box round that fits", "OneMoreLess/OneMoreLessBoxes", "1-10", "1", "3", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = Layout(std::string("Templates/Counting/") + c.layout);
        ASSERT_TRUE(layout && layout->root);
        // The same key goes with each case, so the outcome rests on the layout and on the three
        // columns the case sets.
        std::vector<RowProblem> problems = CheckCountingRow(Round(GameKey(0), c.objects, c.correct, c.areas), *layout);
        if (!c.column) {
            // The message is built only when the expectation fails, which means the list has an
            // entry, so front() is not called on an empty one.
            EXPECT_TRUE(problems.empty()) << problems.front().column << ": " << problems.front().what;
            continue;
        }
        // The loop below would pass without a check if nothing had been reported.
        ASSERT_FALSE(problems.empty()) << "nothing reported";
        // Each reported problem must name the expected column and contain the expected words. A
        // new case should therefore break one limit at a time.
        for (const RowProblem& p : problems) {
            EXPECT_EQ(p.column, c.column) << p.what;
            EXPECT_NE(p.what.find(c.says), std::string::npos) << p.what;
        }
    }
}

TEST_F(CountingDataCheck, ALayoutWhoseStickersVanishOnThePictureIsReported) {
    // A copy of the shipped layout, so the cached template stays as it is.
    auto shipped = Layout("Templates/Counting/Stickers/StickersOnTheTree");
    ASSERT_TRUE(shipped && shipped->root);
    engine::GameObject* copy = eng_->world().Instantiate(*shipped->root);
    // The one setting changed on the copy; the test above requires the shipped layout to be free
    // of problems, so what is reported next comes from this line.
    copy->GetComponent<CountUsingStickersDragAndDropGame>()->hideElementsOnDropArea = true;
    // The path is passed separately, because the copy is a plain object in the world and the
    // message still has to name the layout it came from.
    std::vector<std::string> problems = CheckCountingLayout(*copy, shipped->path);
    // The copy is destroyed before the checks, as a failed ASSERT leaves the test at once and
    // would otherwise leave it in the world shared by the suite.
    eng_->world().DestroyImmediate(copy);
    // Exactly one message: the changed field should not set off others, and front() below needs an
    // entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("field 'CountUsingStickersDragAndDropGame.hideElementsOnDropArea'"), std::string::npos)
        << problems.front();
    EXPECT_NE(problems.front().find("Templates/Counting/Stickers/StickersOnTheTree"), std::string::npos) << problems.front();
}

}  // namespace
}  // namespace minigames::testing
