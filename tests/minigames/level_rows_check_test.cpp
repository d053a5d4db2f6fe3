// The limits the story, sentence and comparing games put on the level rows that select their
// layouts and on their own template data: a table of rows each game refuses, named by the column
// at fault, and a layout that lacks what its game reads. (The game's own data passes them: the
// lesson data test checks every loader, row and layout of both grades.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/startup.hpp"
#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "lesson/template_check.hpp"
#include "minigames/arithmetic/add_with_sentences/add_with_sentences_games.hpp"
#include "minigames/arithmetic/enough/enough_drag_and_drop_game.hpp"
#include "minigames/arithmetic/fewer_more_same/fewer_more_same_games.hpp"
#include "minigames/arithmetic/problems_with_pictures/addition_problems_with_pictures_tap_game.hpp"

namespace {

namespace fs = std::filesystem;
using learners::GameKey;

// The games are taken straight from their layout templates and asked through CheckLevelRow or
// CheckLayout; no lesson is opened and no round is played. Every test has its own engine, with
// preferences in a temporary folder.
class LevelRows : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // within one process the name is the same for each test, and TearDown removes the folder
        // in between.
        dir_ = fs::temp_directory_path() / ("level_rows_test_" + std::to_string(getpid()));
        engine::EngineOptions options;
        options.prefsPath = dir_ / "prefs.sqlite";
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        // Done before a test loads any template, as GameOf depends on finding the games'
        // components by type.
        app::RegisterAllTypes();
    }
    void TearDown() override {
        // The engine goes first because its preferences file lives in the folder removed next.
        eng_.reset();
        fs::remove_all(dir_);
    }
    // The game on the root of a layout template.
    template <class G>
    const G* GameOf(const std::string& layout) {
        // The game belongs to the template, not to the caller, so the pointer is usable only while
        // the template stays loaded in eng_. A missing template, a missing root and a root without
        // a G all give null.
        auto t = eng_->resources().Load<engine::Template>(layout);
        return t && t->root ? t->root->GetComponent<G>() : nullptr;
    }
    // The columns a game blames for a row, in order.
    static std::vector<std::string> Blamed(const lesson::Game& game, const lesson::GameParams& params) {
        lesson::GameRoundParams row;
        // Rows are written as text, as in a level table, and Clone turns them into the form the
        // games check. A row that fails to convert fails the test without stopping it.
        EXPECT_TRUE(row.Clone(params));
        std::vector<std::string> columns;
        for (const std::string& p : game.CheckLevelRow(row)) {
            EXPECT_TRUE(p.starts_with("column '")) << p;
            // The prefix "column '" is 8 characters long, so the name runs from index 8 to the
            // next quote: in "column 'Areas'" that quote is at 13, and 13 - 8 = 5 characters give
            // "Areas". A column blamed twice is listed twice.
            columns.push_back(p.substr(8, p.find('\'', 8) - 8));
        }
        return columns;
    }
    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

TEST_F(LevelRows, TheComparingAndStoryGamesRefuseTheRowsTheyCannotPlay) {
    using V = std::vector<std::string>;
    const lesson::Game* story = GameOf<minigames::AdditionProblemsWithPicturesTapGame>("Templates/Arithmetic/ProblemsWithPictures/StoryAdd");
    const lesson::Game* sentences = GameOf<minigames::AddWithSentencesTapGame>("Templates/Arithmetic/AddWithSentences/SentencesWrittenTakeAway");
    const lesson::Game* containers = GameOf<minigames::FewerMoreSameTapGame>("Templates/Arithmetic/FewerMoreSame/FewerMoreSameDots");
    const lesson::Game* kinds = GameOf<minigames::FewerMoreSameTap2Game>("Templates/Arithmetic/FewerMoreSame/FewerMoreSameKinds");
    const lesson::Game* yesNo = GameOf<minigames::FewerMoreSameMatrixGame>("Templates/Arithmetic/FewerMoreSame/FewerMoreSameYesNo");
    const lesson::Game* enough = GameOf<minigames::EnoughDragAndDropGame>("Templates/Arithmetic/Enough/EnoughPlates");
    // A null game has to stop the test here, because Blamed takes the game by reference.
    for (const lesson::Game* g : {story, sentences, containers, kinds, yesNo, enough}) ASSERT_NE(g, nullptr);
    struct Case {
        const char* what;
        const lesson::Game* game;
        // NumberObjects, ObjectTypes, ButtonResponse, Areas
        const char *objects, *types, *buttons, *areas;
        V columns;
    };
    // Each game has at least one row it accepts, with an empty list, next to rows it refuses. For
    // the sentences, "3-5" offers three values for three areas and passes, while "3-4" offers two
    // and is blamed on NumberObjects. "2-11" breaks two limits of the story game on the same
    // column, hence the name twice.
    const Case cases[] = {
        {"a story", story, "2-10", "1", "3", "1", {}},
        {"a story of one picture", story, "1-5", "1", "3", "1", {"NumberObjects"}},
        {"a story of two kinds", story, "2-5", "1-2", "3", "1", {"ObjectTypes"}},
        {"a story with one button", story, "2-5", "1", "1", "1", {"ButtonResponse"}},
        {"a story beyond the rug's ten slots", story, "2-11", "1", "3", "1", {"NumberObjects", "NumberObjects"}},
        {"sentences", sentences, "3-5", "1", "0", "3", {}},
        {"sentences, one card", sentences, "3-5", "1", "0", "1", {"Areas"}},
        {"sentences, too few values", sentences, "3-4", "1", "0", "3", {"NumberObjects"}},
        {"dot cards", containers, "1-10", "1", "0", "3", {}},
        {"dot cards beyond ten", containers, "1-11", "1", "0", "3", {"NumberObjects"}},
        {"dot cards, one container", containers, "1-5", "1", "0", "1", {"Areas"}},
        {"dot cards, equal counts only", containers, "4", "1", "0", "2", {"NumberObjects"}},
        {"kinds", kinds, "6-10", "2-3", "0", "2", {}},
        {"kinds, one kind", kinds, "6-10", "1", "0", "2", {"ObjectTypes"}},
        {"kinds, too few for three counts", kinds, "4-8", "3", "0", "2", {"NumberObjects"}},
        {"kinds beyond the pool", kinds, "28-30", "7", "0", "2", {"ObjectTypes"}},
        {"yes or no", yesNo, "2-8", "2", "0", "2", {}},
        {"yes or no, one thing", yesNo, "1-8", "2", "0", "2", {"NumberObjects"}},
        {"enough", enough, "1-5", "1", "0", "3-5", {}},
        {"enough without slots", enough, "1-5", "1", "0", "0-3", {"Areas"}},
    };
    // The key and "Tap" are the same for every row, whichever game checks it, so the cases differ
    // only in the game and the four columns of the table. A mismatch is reported under its label
    // and the remaining rows are still checked.
    for (const Case& c : cases)
        EXPECT_EQ(Blamed(*c.game, {GameKey::PreK_4a_FewerMoreSame, "1", c.objects, "1", c.types, false, c.buttons, false, c.areas, "Tap"}),
                  c.columns)
            << c.what;
}

TEST_F(LevelRows, ALayoutLackingWhatItsGameReadsIsReported) {
    auto layout = eng_->resources().Load<engine::Template>("Templates/Arithmetic/FewerMoreSame/FewerMoreSameKinds");
    auto* game = layout->root->GetComponent<minigames::FewerMoreSameTap2Game>();
    // The untouched layout must pass first, so that the problems found below can only come from
    // the two changes.
    EXPECT_TRUE(game->CheckLayout().empty());
    // These changes are made on the loaded template itself, which the test's own engine holds; the
    // next test starts with a new engine.
    game->generalTextId = -1;
    game->objButton = nullptr;
    // This goes through the check of the whole layout rather than the game's own CheckLayout, and
    // the first message is expected to carry the game's class name.
    std::vector<std::string> problems = lesson::CheckLayoutTemplate(*layout);
    // The size must be right before entries 0 and 1 are read. The order counts as well: the text
    // id is reported ahead of the button template.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("FewerMoreSameTap2Game: generalTextId names no word"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("objButton names no answer-button template"), std::string::npos) << problems[1];
}

}  // namespace
