/*
 * Makes the learners layer's components known to the engine's type registry and ties some of their
 * members to field names. The quoted names are plain strings, so renaming a C++ member leaves its
 * registered name as it was until the string here is changed too. The data assets and the menu
 * types follow once the components are registered.
 */
#include "learners/registry.hpp"

#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "engine/render/sprite.hpp"
#include "learners/category_icons.hpp"
#include "learners/costumes.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/menus/menu_types.hpp"
#include "learners/mission_controller.hpp"
#include "learners/profile_manager.hpp"
#include "learners/scene_buttons.hpp"

namespace learners {

void RegisterLearnersTypes() {
    engine::TypeRegistry::Get().Register<ProfileManager>("ProfileManager");
    // Level table, catalogue, costumes, missions, scene buttons and the layer's data assets.
    auto& r = engine::TypeRegistry::Get();
    // StarRounds raises roundsPerStar to at least 1, so a bound value of 0 still gives stars of
    // one round.
    r.Register<GradeLevelController>("GradeLevelController", [](engine::TypeBuilder<GradeLevelController>& b) {
        b.Field("grade", &GradeLevelController::grade).Field("roundsPerStar", &GradeLevelController::roundsPerStar);
    });
    r.Register<GameDataManager>("GameDataManager");
    r.Register<StudentCostumeManager>("StudentCostumeManager", [](engine::TypeBuilder<StudentCostumeManager>& b) {
        b.Field("costumes", &StudentCostumeManager::costumes);
    });
    r.Register<MissionController>("MissionController", [](engine::TypeBuilder<MissionController>& b) {
        b.Field("gamesUI", &MissionController::gamesUI)
            .Field("defaultPresentSprite", &MissionController::defaultPresentSprite);
    });
    r.Register<GoToSceneButton>("GoToSceneButton", [](engine::TypeBuilder<GoToSceneButton>& b) {
        b.Field("myNextScene", &GoToSceneButton::myNextScene);
    });
    // loadButton and gradeLevelController are not bound here, because Awake fills both from live
    // objects.
    r.Register<LoadScene>("LoadScene", [](engine::TypeBuilder<LoadScene>& b) {
        b.Field("gameKey", &LoadScene::gameKey)
            .Field("sceneTypeToLoad", &LoadScene::sceneTypeToLoad)
            .Field("missionSlot", &LoadScene::missionSlot);
    });
    EnsureLearnersAssets();
    RegisterMenuTypes();
}

}  // namespace learners
