// The level rows and layouts of the adding and taking-away exercises as the lesson loader checks
// them: every shipped row fits the layouts it selects; a row that would give an unanswerable or
// one-group round, or more things than the layout holds, is reported with the table, the row and
// the column; layouts that lack what their game reads are reported with their path; and a tap
// round whose row hides its buttons shows them all the same.
#include <nlohmann/json.hpp>

#include "adding_fixture.hpp"
#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "learners/game_data_manager.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/template_check.hpp"

namespace minigames::testing {
namespace {

// Runs the loader's checks on level rows and layouts, mostly without playing a round, and compares
// the problems they report with the expected text. Problems loads an exercise's loader template
// and checks it against the current level table, so a test must set the grade or replace the row
// before calling it. Changed layouts are built in memory and checked on their own. The last test
// opens real lessons, to show that a reported row can still be played.
class AddingData : public AddingLesson {
protected:
    // The path depends on the grade as well as the exercise, and the grade is taken from the key
    // itself.
    std::shared_ptr<engine::Template> Loader(GameKey key) {
        return eng_->resources().Load<engine::Template>(lesson::GameLoader::LoaderPath(GradeOf(key), key));
    }
    std::vector<std::string> Problems(GameKey key) {
        auto loader = Loader(key);
        // A loader that can't be loaded is returned as a problem of its own, so callers comparing
        // with an empty list fail with a readable text instead of using a null pointer.
        if (!loader) return {"no loader"};
        return lesson::CheckLoaderTemplate(*loader, Levels(), key);
    }
};

TEST_F(AddingData, EveryShippedRowOfBothGradesFitsTheLayoutsItSelects) {
    StartFromTheSplash();
    for (learners::Grade grade : {learners::Grade::PreK, learners::Grade::K}) {
        // The grade is switched before its catalogue is walked, because the check reads the rows
        // from the level object passed to it.
        Levels()->SetGrade(grade);
        const auto* data = learners::GameDataManager::Ref();
        ASSERT_NE(data, nullptr);
        // Goes through the grade's whole catalogue, so exercises added to it later are checked
        // without a change here.
        for (const auto& [key, exercise] : data->Catalogue(grade)) {
            SCOPED_TRACE(learners::GameKeyName(key));
            // Comparing with an empty list, rather than testing for emptiness, prints the reported
            // problems when a row does not fit.
            EXPECT_EQ(Problems(key), std::vector<std::string>{});
        }
    }
}

TEST_F(AddingData, ARowTheGameCannotPlayIsReportedWithTheTableTheRowAndTheColumn) {
    // One row and the report it should cause. The family selects the game, and with it the rule: a
    // range from 1 is refused for dragging cubes, as a total of 1 leaves no second group, but
    // accepted for tapping, where the groups can show 1 + 0.
    struct Case {
        GameKey key;
        const char* family;
        const char* objects;
        bool hide;
        const char* kinds;
        const char* expected;  // "" when the row is fine
    } cases[] = {
        {GameKey::PreK_11a_AddWithCubes5, "DragAndDrop", "1-5", false, "1",
         "column 'NumberObjects': NumberObjects 1-5 can draw a total of 1, which leaves no second group to add; start the range at 2, as layout "},
        {GameKey::PreK_13a_SubstractWithCubes5, "DragAndDrop", "1-4", false, "1", "which leaves nothing to take away"},
        {GameKey::PreK_12a_AddWithCubes10, "DragAndDrop", "4-12", false, "1",
         "column 'NumberObjects': 12 cubes do not fit the robot's chest of 10"},
        {GameKey::PreK_11a_AddWithCubes5, "Tap", "2-5", true, "1", "column 'HideResponse': the cubes take no taps"},
        {GameKey::PreK_11a_AddWithCubes5, "Tap", "2-5", false, "1-2", "column 'ObjectTypes': only the first cube's kind"},
        {GameKey::PreK_11a_AddWithCubes5, "Tap", "1-5", false, "1", ""},  // cube groups show 1 + 0
        {GameKey::PreK_11b_AddWithPictures5, "DragAndDrop", "1-5", false, "1",
         "column 'NumberObjects': 1-5 can draw a total of 1, which leaves no second group to drag into the basket"},
        {GameKey::PreK_12b_AddWithPictures10, "DragAndDrop", "4-11", false, "1",
         "column 'NumberObjects': 11 pictures do not fit the basket's 10 slots"},
        {GameKey::PreK_13b_SubstractWithPictures5, "Tap", "2-5", true, "1", "column 'HideResponse': the pictures take no taps"},
        {GameKey::PreK_13b_SubstractWithPictures5, "Tap", "1-5", false, "1", "which leaves nothing to take away"},
        {GameKey::PreK_11b_AddWithPictures5, "Tap", "1-5", false, "1", ""},
    };
    StartFromTheSplash();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(learners::GameKeyName(c.key)) + " " + c.family + " " + c.objects);
        // The exercise is left with a single row for all its stars, which is why the reports below
        // name "star 1-10".
        OnlyRow(c.key, c.objects, "3", c.hide, c.family, true, c.kinds);
        std::vector<std::string> problems = Problems(c.key);
        // An empty expected text means the row is fine; the test looks at the first character,
        // which is then the terminator.
        if (!*c.expected) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            continue;
        }
        // Exactly one report is wanted, so one bad value must not set off further messages. The
        // assertion also guards the index 0 used below.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        // A position of 0 means the report starts with this text, so the table, the row, the stars
        // and the family come before the reason.
        EXPECT_EQ(problems[0].find("0_PreK/Levels/PreK_Levels.csv: row " + std::string(learners::GameKeyName(c.key)) +
                                   " star 1-10 (" + c.family + "): "),
                  0u)
            << problems[0];
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
        // Only "DragAndDrop" starts with D among the families used here. For that cube row the
        // report must also end with the layout and the game that set the limit.
        if (c.key == GameKey::PreK_11a_AddWithCubes5 && *c.family == 'D') {
            EXPECT_TRUE(problems[0].ends_with("Templates/Arithmetic/AddWithCubes/RobotAdd.json (AddWithCubesDragAndDropGame) needs"))
                << problems[0];
        }
    }
}

TEST_F(AddingData, ALayoutThatLacksWhatItsGameReadsIsReportedWithItsPath) {
    struct Case {
        const char* layout;
        const char* change;  // a component entry configured in place over the layout's root
        const char* expected;
    } cases[] = {
        {"Templates/Arithmetic/AddWithPictures/BalanceAdd", R"({"type": "AddWithPicturesDragAndDropGame", "fields": {"substract": true}})",
         "AddWithPicturesDragAndDropGame: field 'substract': the balance builds sums only"},
        {"Templates/Arithmetic/AddWithCubes/RobotTakeAway", R"({"type": "AddWithCubesDragAndDropGame", "fields": {"substractionX": null}})",
         "field 'substractionX': no cross template"},
        {"Templates/Arithmetic/AddWithCubes/CubeGroupsAdd",
         R"({"type": "ObjectsContainer", "fields": {"tapElements": ["Templates/Lesson/Elements/SendButton"]}})",
         "Templates/Lesson/Elements/SendButton.json': no ColorObject"},
        {"Templates/Arithmetic/AddWithPictures/PictureGroupsAdd", R"({"type": "AddWithPicturesTapGame", "fields": {}})", ""},
    };
    StartFromTheSplash();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Builds a small document whose root takes over the layout and configures one of its
        // components again. The shipped layout stays as it is, and only the named fields differ.
        auto doc = nlohmann::json::parse(std::string(R"({"version": 1, "root": {"template": ")") + c.layout +
                                         R"(", "components": [)" + c.change + "]}}");
        // The name given here stands in for a file path, and the reports are expected to begin
        // with it.
        auto layout = engine::DocumentLoader(eng_->resources()).BuildTemplateFrom(doc, "changed.json");
        ASSERT_TRUE(layout && layout->root);
        std::vector<std::string> problems = lesson::CheckLayoutTemplate(*layout);
        // The last case sets no fields, so it shows that wrapping a layout in this way causes no
        // report by itself.
        if (!*c.expected) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            continue;
        }
        // One change may cause several reports, unlike the row test above; only the first is
        // compared.
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0].find("changed.json: object '"), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(AddingData, ATapRoundWhoseRowHidesItsButtonsShowsThemAllTheSame) {
    for (GameKey key : {GameKey::PreK_11a_AddWithCubes5, GameKey::PreK_13b_SubstractWithPictures5}) {
        SCOPED_TRACE(learners::GameKeyName(key));
        // Hiding the buttons would leave a tap round without any way to answer, as no drag phase
        // brings them back.
        OpenWithRow(key, "2-5", "3", /*hide=*/true, "Tap");
        lesson::Game* g = robot_->WaitForRound();
        ASSERT_NE(g, nullptr) << robot_->problem;
        // All three answers must be active although the row asks for them to be hidden.
        EXPECT_EQ(ActiveButtons(*g).size(), 3u);
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'HideResponse'")) << "reported when the lesson loads";
        // A second message, separate from the column report, so the two are looked for one by one.
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "hides the answer buttons, which nothing here reveals"));
        // The errors do not stop the lesson: the robot must still be able to finish the round with
        // the right answer.
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        // The errors were expected, so they are cleared before the next exercise starts on a new
        // engine and looks for its own.
        log_.Clear();
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
