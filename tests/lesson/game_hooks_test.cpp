// The small public operations of Game: pointer hits of a whole subtree, and the public entry to
// ObjectEffect.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/text/text_label.hpp"
#include "engine/types.hpp"
#include "engine/ui/image.hpp"
#include "lesson/game.hpp"
#include "lesson/registry.hpp"

using namespace lesson;

// Three shapes are covered in one tree. The root has only a label, so the label is switched.
// "picture" has both an image and a label, so only the image changes. "deep" sits below "picture",
// which shows that the walk goes on past an object whose image has already answered.
TEST(GameHooks, ActivateRaycasterSetsTheSubtreeThroughImagesOrElsePlainLabels) {
    engine::Engine eng;
    engine::RegisterEngineTypes();
    RegisterLessonTypes();
    engine::World& w = eng.world();
    engine::GameObject* root = w.CreateObject("tile");
    auto* rootLabel = root->AddComponent<engine::ui::Text>();
    engine::GameObject* picture = w.CreateObject("picture", &root->transform());
    auto* image = picture->AddComponent<engine::ui::Image>();
    auto* pictureLabel = picture->AddComponent<engine::ui::Text>();  // the image answers for the object
    engine::GameObject* deep = w.CreateObject("deep", &picture->transform());
    auto* deepLabel = deep->AddComponent<engine::ui::Text>();
    engine::GameObject* rich = w.CreateObject("rich", &root->transform());
    auto* richLabel = rich->AddComponent<engine::ui::RichTextLabel>();

    Game::ActivateRaycaster(*root, false);
    EXPECT_FALSE(rootLabel->raycastTarget);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_TRUE(pictureLabel->raycastTarget);
    EXPECT_FALSE(deepLabel->raycastTarget);
    EXPECT_TRUE(richLabel->raycastTarget) << "rich-text labels are left alone";
    Game::ActivateRaycaster(*root, true);
    // Only the three targets that were switched off are read again. The picture's label and the
    // rich label stayed true through the first call, so a true value here would say nothing about
    // them.
    EXPECT_TRUE(rootLabel->raycastTarget && image->raycastTarget && deepLabel->raycastTarget);
}

TEST(GameHooks, CheckObjectEffectReachesTheMinigamesHookAndTheBaseDoesNothing) {
    struct Counting : Game {
        int effects = 0;
        void Inicialization() override {}
        void ObjectEffect(engine::GameObject*) override { ++effects; }
    };
    engine::Engine eng;
    engine::RegisterEngineTypes();
    engine::GameObject* o = eng.world().CreateObject("round");
    auto* counting = o->AddComponent<Counting>();
    // No frame is run before this call, so the count of exactly 1 comes from CheckObjectEffect
    // forwarding to the override once.
    counting->CheckObjectEffect(o);
    EXPECT_EQ(counting->effects, 1);
    struct Plain : Game {
        void Inicialization() override {}
    };
    // Plain leaves ObjectEffect alone, so the same public call ends in the base version. The
    // canPlay check below shows that the game is still playable afterwards.
    auto* plain = eng.world().CreateObject("plain")->AddComponent<Plain>();
    plain->CheckObjectEffect(o);  // nothing happens, nothing breaks
    EXPECT_TRUE(plain->canPlay);
}
