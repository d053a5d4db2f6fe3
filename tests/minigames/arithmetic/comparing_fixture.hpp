// The story problems, number sentences, fewer/more/same, enough and compare-numbers lessons as
// the game runs them (see support/played_lesson.hpp), with one level row of the test's choosing
// for every star of an exercise, and the robot child taught every one of these minigames.
#pragma once
#include <functional>
#include <string>

#include "engine/document.hpp"
#include "foundation/language_controller.hpp"
#include "lesson/layout_container.hpp"
#include "support/played_lesson.hpp"
#include "support/robot_add_with_sentences.hpp"
#include "support/robot_compare_numbers.hpp"
#include "support/robot_enough.hpp"
#include "support/robot_fewer_more_same.hpp"
#include "support/robot_problems_with_pictures.hpp"

namespace minigames::testing {

using learners::GameKey;
using learners::Grade;
using robot::GradeOf;

// One level row, written as in the level table.
struct Row {
    const char* objects = "1-5";
    const char* correct = "1";
    const char* types = "1";
    bool monochromatic = false;
    const char* buttons = "0";
    bool hide = false;
    const char* areas = "2";
    const char* specialCase = "Tap";
};

class ComparingLesson : public robot::PlayedLesson {
protected:
    void SetUp() override {
        PlayedLesson::SetUp();
        robot_->waitDelta = 0.1;  // waits take game seconds, not frames
    }

    // A learner of the exercise's grade, from the splash; the exercise plays `row` at every star.
    // `prepare` runs just before the lesson opens (to narrow the layouts, change template data).
    void OpenWithRow(GameKey key, const Row& row, engine::SystemLanguage language = engine::SystemLanguage::English,
                     const std::function<void()>& prepare = {}) {
        StartFromTheSplash(0, key);
        if (language != engine::SystemLanguage::English) foundation::LanguageController::SetLanguage(language);
        learners::GradeLevelController* levels = Levels();
        levels->SetGrade(GradeOf(key));
        std::erase_if(levels->games, [key](const lesson::GameParams& r) { return r.gameKey() == key; });
        levels->games.emplace_back(key, "1-10", row.objects, row.correct, row.types, row.monochromatic, row.buttons,
                                   row.hide, row.areas, row.specialCase);
        if (prepare) prepare();
        OpenLesson(key);
    }

    // The exercise's family deals only this layout (the loader template is shared and cached).
    void OnlyLayout(GameKey key, lesson::LayoutContainer::TypeGameLayout family, const std::string& layout) {
        auto loader = eng_->resources().Load<engine::Template>(lesson::GameLoader::LoaderPath(GradeOf(key), key));
        ASSERT_TRUE(loader && loader->root);
        auto* container = loader->root->GetComponent<lesson::LayoutContainer>();
        container->Layouts(family) = {eng_->resources().Load<engine::Template>(layout)};
        ASSERT_TRUE(container->Layouts(family).front());
    }
    // The game on a layout template, to change its template data for the test.
    template <class G>
    G* LayoutGame(const std::string& layout) {
        auto t = eng_->resources().Load<engine::Template>(layout);
        return t && t->root ? t->root->GetComponent<G>() : nullptr;
    }

    template <class G>
    G* NextRound() {
        lesson::Game* game = robot_->WaitForRound();
        EXPECT_NE(game, nullptr) << robot_->problem;
        G* typed = dynamic_cast<G*>(game);
        EXPECT_TRUE(!game || typed) << "the round is a " << game->TypeName();
        return typed;
    }

    // Rounds recorded for the exercise so far (attempts, successes).
    std::pair<int, int> Recorded(GameKey key) { return Rounds(Result(*learners::ProfileManager::myProfile(), key)); }

    // Every sparkle below obj (a right answer's, or a counted tap's).
    static int Sparkles(const engine::GameObject& obj) {
        int n = obj.name().starts_with("Sparkle") ? 1 : 0;
        for (auto& ch : obj.children())
            if (ch->Alive() && !ch->destroyPending()) n += Sparkles(*ch);
        return n;
    }
    int SparklesOnScreen(const lesson::Game& game) { return Sparkles(game.gameObject()); }
};

}  // namespace minigames::testing
