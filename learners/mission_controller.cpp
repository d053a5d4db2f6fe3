/*
 * Runs one visit to the mission screen, from the stored playlist to the drawn path and, when it is
 * finished, the prize. Start resolves the shared managers, restores or generates the slots, draws
 * them against the stored done count and then decides whether the chest opens. That order matters:
 * candidates are gathered before a mission can be built, and the slots exist before they are drawn
 * or faded. Progress lives in the preferences behind MissionKeys, not in this component, so each
 * visit works it out again. The prize sequence runs on tweens and routines that continue after
 * Start has returned.
 */
#include "learners/mission_controller.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/tween.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/label_target.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/category_icons.hpp"
#include "learners/costumes.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/profile_manager.hpp"
#include "learners/scene_buttons.hpp"

namespace learners {
namespace {

using Sound = foundation::AudioController::AudioTypes;
void Play(Sound sound) { foundation::AudioController::PlayListAudioClip(sound); }

// Gives null for a missing parent as well as a missing child, so lookups can be chained: without a
// Status object, the searches for its children yield null and SetActive skips them.
engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void MissionController::Start() {
    Play(Sound::MusicaMision);
    engine::GameObject* gm = gameObject().world()->Find("GameManager");
    GradeLevelController* controller = gm ? gm->GetComponent<GradeLevelController>() : nullptr;
    GameDataManager* catalogue = gm ? gm->GetComponent<GameDataManager>() : nullptr;
    if (!catalogue) catalogue = GameDataManager::Ref();
    gradeLevelController = engine::Handle<GradeLevelController>(controller);
    gameDataManager = engine::Handle<GameDataManager>(catalogue);
    if (engine::GameObject* reset = Child(&gameObject(), "ResetMission"))
        if (auto* button = reset->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([this] { ResetMission(); }, this);
    // Fills the handles used just below; on an empty handle SetActive does nothing, and the prize
    // objects would stay as the scene has them.
    FindChest();
    SetActive(cofreAlias.Get(), false);
    SetActive(cofreScratchMe.Get(), false);
    SetActive(cofreConfettiParticle_caen_infitino.Get(), false);
    SetActive(cofreBalloonsParticle.Get(), false);
    // The reset button is bound and the prize hidden before this exit. The steps after it depend
    // on both managers, as they call Ref() on the handles without a test of their own.
    if (!controller || !catalogue) {
        engine::Log::Error("MissionController: the persistent GameManager lacks its GradeLevelController or "
                           "GameDataManager; no mission can be shown");
        return;
    }
    controller->SetGrade(controller->grade);  // the table of the grade being played

    int done = MissionKeys::DoneCount();
    GetAllGradeGamesData();
    GetMissionGamesData();
    done = MissionKeys::DoneCount();  // a rebuilt mission starts again at 0
    for (const GameData& slot : missionGamesData)
        engine::Log::Info(std::string(GameKeyName(slot.gameKey)) + " - Star:" + std::to_string(slot.star) +
                          " - MissionOrder:" + std::to_string(slot.missionOrder));
    LoadMissionUI();
    // The test for an empty mission is needed because its done count is 0, and 0 >= 0 would open
    // the chest with nothing played. With >= a count above the number of slots also ends the
    // mission.
    if (!missionGamesData.empty() && done >= int(missionGamesData.size())) {
        ProfileManager::MissionCompleted();
        UnlockPresent();
        // Clears the stored values only; missionGamesData and the drawn slots stay as they are
        // while the path fades. Left in place, the count would still say finished on the next
        // visit.
        ResetMissionPlayerPrefs();
    }
}

// A missing SafeArea or chest leaves all five handles empty, because Child passes null along, and
// the code that uses them tests for that.
void MissionController::FindChest() {
    engine::GameObject* safeArea = gameObject().world()->Find("SafeArea");
    engine::GameObject* chest = Child(safeArea, "Cofre_animacion");
    present = engine::Handle<engine::GameObject>(chest);
    cofreAlias = engine::Handle<engine::GameObject>(Child(chest, "Alias"));
    cofreScratchMe = engine::Handle<engine::GameObject>(Child(chest, "ScratchMe"));
    cofreConfettiParticle_caen_infitino = engine::Handle<engine::GameObject>(Child(chest, "ConfettiParticle_caen_infitino"));
    cofreBalloonsParticle = engine::Handle<engine::GameObject>(Child(chest, "BalloonsParticle"));
}

void MissionController::GetAllGradeGamesData() {
    GradeLevelController& controller = gradeLevelController.Ref();
    GameDataManager& catalogue = gameDataManager.Ref();
    Grade grade = controller.grade;
    // An exercise of the level table without a catalogue row can still be played; it simply
    // never opens late (mission step 0).
    auto step = [&](GameKey key) {
        const ExerciseData* data = catalogue.FindExerciseData(key, grade);
        if (!data)
            engine::Log::Error("MissionController: " + std::string(GameKeyName(key)) + " is in the " +
                               std::string(GradeName(grade)) + " level table but not in its catalogue");
        return data ? data->missionOrder : 0;
    };
    mission::Candidates c = mission::GetAllGradeGamesData(
        controller.GetActualGradeGameKeys(), [&](GameKey key) { return controller.GetLevelStar(key); }, step);
    allGamesData = std::move(c.all);
    allGamesPreviousData = std::move(c.previous);
}

void MissionController::GetMissionGamesData() {
    GradeLevelController& controller = gradeLevelController.Ref();
    GameDataManager& catalogue = gameDataManager.Ref();
    Grade grade = controller.grade;
    mission::Tables tables;
    tables.keys = controller.GetActualGradeGameKeys();
    tables.stars = [&](GameKey key) { return controller.GetLevelStar(key); };
    // A missing catalogue row is nullopt here, not 0 as in GetAllGradeGamesData, so restoring can
    // tell an exercise without a row from one whose step is 0.
    tables.step = [&](GameKey key) -> std::optional<int> {
        const ExerciseData* data = catalogue.FindExerciseData(key, grade);
        return data ? std::optional<int>(data->missionOrder) : std::nullopt;
    };
    mission::Restored restored = mission::Restore(MissionKeys::MissionText(), MissionKeys::DoneCount(), tables);
    // Restored slots are taken as they are, with the stored done count untouched, so the learner
    // continues where the path stopped.
    if (!restored.slots.empty()) {
        missionGamesData = std::move(restored.slots);
        return;
    }
    if (!restored.reason.empty())
        engine::Log::Warning("MissionController: the stored mission is replaced by a new one: " + restored.reason);
    // The old done count must not carry over: a leftover 3 would show the first three slots of the
    // new mission as completed.
    ResetMissionPlayerPrefs();
    // Only exercises the catalogue knows can be shown on the path.
    mission::Candidates candidates;
    for (const GameData& d : allGamesData)
        if (catalogue.FindExerciseData(d.gameKey, grade)) candidates.all.push_back(d);
    for (const GameData& d : allGamesPreviousData)
        if (catalogue.FindExerciseData(d.gameKey, grade)) candidates.previous.push_back(d);
    missionGamesData = mission::Generate(candidates, engine::Random::Shared());
    // Stored at once, so that a later visit can restore this same choice instead of drawing
    // another at random.
    MissionKeys::SetMissionText(MissionKeys::JoinTokens(missionGamesData));
}

void MissionController::LoadMissionUI() {
    GradeLevelController& controller = gradeLevelController.Ref();
    GameDataManager& catalogue = gameDataManager.Ref();
    Grade grade = controller.grade;
    std::shared_ptr<CategoryIcons> icons = CategoryIcons::Load(grade);
    int done = MissionKeys::DoneCount();
    // Goes over the scene's slot objects, not the mission's entries: with six objects and four
    // entries, objects 4 and 5 are hidden. An unset handle is skipped but still uses up its index,
    // so the objects after it keep their own entries.
    for (size_t i = 0; i < gamesUI.size(); ++i) {
        engine::GameObject* slotObject = gamesUI[i].Get();
        if (!slotObject) continue;
        if (i >= missionGamesData.size()) {  // a short mission of a small grade
            slotObject->SetActive(false);
            continue;
        }
        slotObject->SetActive(true);
        const GameData& slot = missionGamesData[i];
        ExerciseData data = catalogue.GetExerciseData(slot.gameKey, grade);
        if (engine::GameObject* title = Child(slotObject, "Title")) {
            if (auto* text = title->GetComponent<foundation::LoadText>())
                text->SetText(data.textIndex);
            else
                foundation::LabelKinds::Write(*title, foundation::LanguageController::GetText(data.textIndex));
        }
        engine::GameObject* status = Child(slotObject, "Status");
        engine::GameObject* byDefault = Child(status, "Default");
        engine::GameObject* active = Child(status, "Active");
        engine::GameObject* completed = Child(status, "Completed");
        int index = int(i);
        // Exactly one of the three states is on for each slot. With done = 2, slots 0 and 1 are
        // completed, slot 2 is active and the rest wait; once done reaches the slot count, none is
        // active.
        SetActive(completed, index < done);
        SetActive(active, index == done);
        SetActive(byDefault, index > done);
        if (index == done && active) {
            // An existing LoadScene is reused, so drawing the path again changes its settings and
            // does not add a second loader to the button.
            auto* load = active->GetComponent<LoadScene>();
            if (!load) load = active->AddComponent<LoadScene>();
            load->gameKey = slot.gameKey;
            load->sceneTypeToLoad = foundation::SceneType::LESSON;
            load->missionSlot = true;
            // Kept per engine and not in this component, because it has to outlive the change from
            // this scene to the lesson.
            MissionKeys::activeMissionExerciseStar() = slot.star;
        }
        if (index > done && icons)
            if (engine::GameObject* icon = Child(byDefault, "Icon"))
                if (auto* image = icon->GetComponent<engine::ui::Image>()) {
                    image->sprite = icons->GetIcon(data.category);
                    image->color = icons->GetColor(data.category);
                }
    }
}

void MissionController::UnlockPresent() {
    presentOpened_ = true;
    // Stays empty both when there is no costume manager and when no costume is unlocked; the label
    // and the picture below then fall back to their default text and sprite.
    std::optional<Costume> costume;
    if (StudentCostumeManager* costumes = StudentCostumeManager::Ref())
        costume = costumes->UnlockNewCostume();
    else
        engine::Log::Error("MissionController: no StudentCostumeManager on the GameManager; the chest holds no costume");
    SetActive(cofreConfettiParticle_caen_infitino.Get(), true);
    SetActive(cofreBalloonsParticle.Get(), true);
    // The label and the picture appear after 0.9 s, just after the chest's 0.8 s move. Both are
    // filled in below while still hidden, so they are ready when shown.
    StartRoutine(ActivateThings(0.9f));
    if (engine::GameObject* alias = cofreAlias.Get()) {
        auto* text = alias->GetComponent<foundation::LoadText>();
        if (!text) text = alias->AddComponent<foundation::LoadText>();
        text->textId = costume ? costume->textIndex : StudentCostumeManager::kNoCostumeLeftTextId;
        text->autoSetText = true;
    }
    if (engine::GameObject* scratch = cofreScratchMe.Get())
        if (auto* image = scratch->GetComponent<engine::ui::Image>())
            image->sprite = costume && costume->avatar ? costume->avatar : defaultPresentSprite;
    if (engine::GameObject* chest = present.Get()) {
        // The chest comes to the middle of the screen, grows, and bounces as it opens.
        if (auto* rect = chest->GetComponent<engine::ui::RectTransform>()) {
            // The tween calls these lambdas after this function has returned, so they capture a
            // handle by value and not the local pointer.
            engine::Handle<engine::ui::RectTransform> r(rect);
            engine::tween::Vector2(
                *rect, [r] { return r->anchoredPosition(); }, [r](engine::Vec2 v) { r->SetAnchoredPosition(v); },
                {0, -60}, 0.8)
                .SetEase(engine::Ease::OutQuad);
        }
        engine::tween::Scale(chest->transform(), 1.6f, 0.8).SetEase(engine::Ease::OutBack);
        // The lid waits 0.8 s for the chest to finish growing, then takes 4 x 0.25 s = 1 s. An
        // even number of yoyo loops brings it back to its starting scale.
        if (engine::GameObject* lid = Child(chest, "cofre"))
            engine::tween::Scale(lid->transform(), 1.1f, 0.25).SetDelay(0.8).SetLoops(4, engine::LoopType::Yoyo);
    }
    Play(Sound::CofreMision);
    Play(Sound::CelebracionReward);
    Play(Sound::EfectoReward);
    auto fadeOut = [](engine::GameObject* o) {
        if (!o) return;
        auto* fade = o->GetComponent<foundation::Fade>();
        if (!fade) fade = o->AddComponent<foundation::Fade>();
        // Started on the Fade component itself, so each object runs its own fade beside the
        // others.
        fade->StartRoutine(fade->FadeAnimation(2));
    };
    fadeOut(Child(&gameObject(), "Recorrido"));
    for (auto& slot : gamesUI) fadeOut(slot.Get());
    StartRoutine(GoToMenuAfterTap(4));
}

// Reloading the scene runs Start again, which finds no stored mission and builds one. The values
// have to be cleared before the load, or the old path could be restored.
void MissionController::ResetMission() {
    ResetMissionPlayerPrefs();
    if (foundation::SceneLoader* loader = foundation::SceneLoader::Ref())
        loader->GoToScene(foundation::SceneType::MISSION, false);
}

engine::Routine MissionController::ActivateThings(float time) {
    co_await engine::WaitSeconds(time);
    // The handles are read after the wait, so an object that went away in the meantime is skipped.
    SetActive(cofreScratchMe.Get(), true);
    SetActive(cofreAlias.Get(), true);
}

// Presses in the first timeWait seconds are ignored, which lets the prize be seen. After that a
// new press is needed, since the input is asked for a pointer going down in the current frame and
// not for one being held.
engine::Routine MissionController::GoToMenuAfterTap(float timeWait) {
    co_await engine::WaitSeconds(timeWait);
    engine::Input& input = engine::Engine::Current().input();
    if (engine::GameObject* hint = Child(present.Get(), "TapHint")) hint->SetActive(true);
    while (!input.primaryDownThisFrame()) co_await engine::NextFrame();
    if (foundation::SceneLoader* loader = foundation::SceneLoader::Ref())
        loader->GoToScene(foundation::SceneType::MAIN_MENU, false);
}

}  // namespace learners
