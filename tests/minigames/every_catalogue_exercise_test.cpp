// Every exercise of the catalogues of both grades, played by the robot child through real taps,
// drags and presses from no stars to the tenth star: each star's rounds are won, one wrong answer
// per star (after a won round, so it costs the star's rounds) shows the wrong-answer feedback,
// every sentence on screen is spoken by its clips, the present opens after the tenth star, and a
// new engine on the same preferences file reads back ten stars and every round. The game's own
// data must play without a logged error. Exercises of the key list that the catalogues leave out
// are exactly the ones the README names under "What the game does not do".
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "foundation/audio/speech.hpp"
#include "engine/resources.hpp"
#include "foundation/csv_reader.hpp"
#include "learners/game_key.hpp"
#include "support/played_lesson.hpp"

namespace robot {
namespace {

using learners::GameKey;

// The game keys of a grade's catalogue, in file order.
std::vector<GameKey> CatalogueOf(learners::Grade grade) {
    std::string name(learners::GradeName(grade));
    std::ifstream in(std::string(EM_SOURCE_DATA) + "/" + learners::GradeFolder(grade) + "/ExerciseData/" + name +
                     "_ExerciseData.csv");
    std::stringstream text;
    text << in.rdbuf();
    foundation::CsvTable table = foundation::CSVReader::Parse(text.str(), name + "_ExerciseData.csv");
    std::vector<GameKey> keys;
    for (const foundation::CsvRow& row : table.rows)
        if (const foundation::CsvValue* cell = row.Find("GameKey"))
            if (auto key = learners::GameKeyFromName(cell->cell())) keys.push_back(*key);
    return keys;
}

std::vector<GameKey> EveryCatalogueKey() {
    std::vector<GameKey> keys = CatalogueOf(learners::Grade::PreK);
    for (GameKey k : CatalogueOf(learners::Grade::K)) keys.push_back(k);
    return keys;
}

// The names in backticks of the README's section "What the game does not do".
std::set<std::string> ReadmeExercisesWithoutAMinigame() {
    std::ifstream in(std::string(EM_SOURCE_DATA) + "/../README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    size_t at = readme.find("## What the game does not do");
    std::set<std::string> names;
    if (at == std::string::npos) return names;
    size_t end = readme.find("\n## ", at + 1);
    std::string section = readme.substr(at, end == std::string::npos ? std::string::npos : end - at);
    static const std::regex name(R"(`((?:PreK|K|G1)_[A-Za-z0-9_]+)`)");
    for (std::sregex_iterator it(section.begin(), section.end(), name), last; it != last; ++it)
        names.insert((*it)[1].str());
    return names;
}

// Words of the sentence that no voice clip covers (English).
std::vector<std::string> Unspoken(engine::Resources& resources, const std::string& sentence) {
    std::vector<std::string> words = foundation::speech::SplitWords(foundation::speech::NormaliseSentence(sentence));
    auto matches = foundation::speech::MatchPhrases(
        words, "English", [&](const std::string& path) { return resources.Exists(path); });
    std::vector<bool> covered(words.size(), false);
    for (auto& m : matches)
        for (size_t i = m.first; i < m.first + m.count && i < words.size(); ++i) covered[i] = true;
    std::vector<std::string> out;
    for (size_t i = 0; i < words.size(); ++i)
        if (!covered[i]) out.push_back(words[i]);
    return out;
}

TEST(EveryCatalogueExercise, ExercisesWithoutAMinigameAreTheOnesTheReadmeNames) {
    std::set<std::string> played;
    for (GameKey key : EveryCatalogueKey()) played.insert(std::string(learners::GameKeyName(key)));
    std::set<std::string> left;
    for (GameKey key : learners::AllGameKeys())
        if (!played.contains(std::string(learners::GameKeyName(key)))) left.insert(std::string(learners::GameKeyName(key)));
    EXPECT_EQ(left, ReadmeExercisesWithoutAMinigame())
        << "the catalogues and the README's list of exercises without a minigame disagree";
    EXPECT_EQ(played.size() + left.size(), size_t(learners::kGameKeyCount)) << "an exercise is listed twice";
}

class EveryCatalogueExercise : public PlayedLesson, public ::testing::WithParamInterface<GameKey> {
protected:
    void SetUp() override {
        PlayedLesson::SetUp();
        screen_->drawEachFrame = false;  // no pixel is looked at: frames are only laid out
        robot_->waitDelta = 0.1;         // waits take game seconds, not frames
        player_->frameDelta = 1.0 / 30;
    }

    // Plays the next round as asked; checks its sentence is shown in full and spoken.
    void PlayOne(bool right, const std::string& where) {
        lesson::Game* game = robot_->WaitForRound();
        ASSERT_NE(game, nullptr) << where << ": " << robot_->problem;
        if (!foundation::AudioController::readingText) eng_->Step(robot_->waitDelta);
        std::string sentence = robot_->Sentence();
        EXPECT_FALSE(sentence.empty()) << where << ": no sentence on screen";
        EXPECT_EQ(sentence.find("[id "), std::string::npos) << where << ": a text id has no text: " << sentence;
        EXPECT_EQ(sentence.find("%VARIABLE%"), std::string::npos) << where << ": " << sentence;
        if (sentences_.insert(sentence).second) {
            std::vector<std::string> unspoken = Unspoken(eng_->resources(), sentence);
            EXPECT_TRUE(unspoken.empty()) << where << ": no clip says \"" << (unspoken.empty() ? "" : unspoken[0])
                                          << "\" of \"" << sentence << "\"";
        }
        ASSERT_TRUE(robot_->PlayRound(Intent{.right = right})) << where << ": " << robot_->problem;
    }

    std::set<std::string> sentences_;
};

TEST_P(EveryCatalogueExercise, PlaysFromNoStarsToTheTenth) {
    const GameKey key = GetParam();
    const std::string name(learners::GameKeyName(key));
    StartFromTheSplash(0, key);
    OpenLesson(key);
    lesson::GameProgressUI* progress = Progress();
    ASSERT_NE(progress, nullptr);

    int lost = 0;
    for (int star = 1; star <= 10; ++star) {
        const std::string where = name + " star " + std::to_string(star);
        bool wrongDone = false;
        for (int round = 1; progress->currentStarLevel() < star; ++round) {
            ASSERT_LE(round, 20) << where << ": the star does not come";
            const bool wrong = !wrongDone && progress->currentStarRound() >= 1;
            const size_t heard = robot_->ear.heard.size();
            PlayOne(!wrong, where + " round " + std::to_string(round));
            if (HasFatalFailure()) return;
            if (!wrong) continue;
            wrongDone = true;
            ++lost;
            // The wrong answer's feedback: the lost round's sound, the mascot's sorrow, and the
            // star's rounds start again.
            EXPECT_TRUE(robot_->ear.HeardSince(heard, "FalloRondaGame")) << where;
            EXPECT_EQ(progress->currentStarRound(), 0) << where << ": a wrong answer restarts the star's rounds";
            EXPECT_EQ(progress->currentStarLevel(), star - 1) << where;
        }
        ASSERT_TRUE(wrongDone) << where << ": the star came before a wrong answer could be given";
        const learners::Profile stored = StoredProfile();
        const learners::ExerciseResult* result = Result(stored, key);
        ASSERT_NE(result, nullptr) << where;
        EXPECT_EQ(result->starLevel, star) << where << ": the star is stored as soon as it is won";
    }

    // The tenth star opens the present; the first tap after it leaves for the selection.
    eng_->RunSeconds(1, 0.1);
    EXPECT_TRUE(progress->presentCelebration && progress->presentCelebration->activeInHierarchy()) << name;
    eng_->RunSeconds(3.5, 0.1);
    ASSERT_TRUE(player_->TapAt({640, 360}));
    EXPECT_TRUE(ArriveIn("Scenes/ExerciseSelection", 3)) << name;

    // Every round is durable: a new engine on the same preferences file reads them back.
    const std::pair<int, int> rounds = Rounds(Result(*learners::ProfileManager::myProfile(), key));
    EXPECT_EQ(rounds.first - rounds.second, lost);
    EXPECT_EQ(lost, 10);
    StopEngine();
    StartEngine();
    learners::ProfileManager::LoadProfile();
    ASSERT_NE(learners::ProfileManager::myProfile(), nullptr);
    EXPECT_EQ(learners::ProfileManager::GetLevelStar(GradeOf(key), key), 10) << name;
    EXPECT_EQ(Rounds(Result(*learners::ProfileManager::myProfile(), key)), rounds) << name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryCatalogueExercise, ::testing::ValuesIn(EveryCatalogueKey()),
                         [](const ::testing::TestParamInfo<GameKey>& info) {
                             return std::string(learners::GameKeyName(info.param));
                         });

}  // namespace
}  // namespace robot
