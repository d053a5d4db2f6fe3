/*
 * Ties the kit to the engine: it gives the ordered list of scenes, starts the game manager and
 * enters the component types in the engine's type registry. RegisterKitTypes pairs each type and
 * field name with its C++ class or member, which lets scene data fill components by name. Members
 * left out of a field list get their values from code, such as the game pointer that a counting
 * round gives to its buttons. The strings are separate from the C++ names, so a renamed member
 * keeps its old name in the data until the string is changed too.
 */
#include "kit/registry.hpp"

#include "engine/registry.hpp"
#include "kit/core/audio_manager.hpp"
#include "kit/core/audio_player.hpp"
#include "kit/core/game_manager.hpp"
#include "kit/games/cards.hpp"
#include "kit/games/drag_pieces.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/games/position_cards.hpp"
#include "kit/games/randomizers.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/menus/skill_menus.hpp"
#include "kit/minigames/position_games.hpp"
#include "kit/minigames/sorting_games.hpp"
#include "kit/minigames/touch_games.hpp"

namespace kit {

// The position in the list is the scene's index, as the numbers beside the entries show, so new
// scenes belong at the end. Put one before Parents and Parents moves from 2 to 3, with all that
// follow it.
const std::vector<std::string>& KitBuildList() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> list = {
        "Scenes/Kit/Loading",          // 0
        "Scenes/Kit/MainMenu",         // 1
        "Scenes/Kit/Parents",          // 2
        "Scenes/Kit/Skills",           // 3
        "Scenes/Kit/Counting",         // 4: the mission step's exercise
        "Scenes/Kit/PositionsVertical",  // 5
        "Scenes/Kit/Mission",          // 6
        "Scenes/Kit/PositionsHorizontal",  // 7
        "Scenes/Kit/AboveBelow",       // 8
        "Scenes/Kit/CookiesColors",    // 9
        "Scenes/Kit/CookiesSizes",     // 10
        "Scenes/Kit/Fruits",           // 11
        "Scenes/Kit/Insects",          // 12
    };
    return list;
}

void StartKit() {
    core::GameManager* gm = core::GameManager::Instance();
    // Without a manager instance nothing is started, and the caller is not told. Otherwise Init
    // runs before LoadSettings.
    if (!gm) return;
    gm->Init();
    gm->LoadSettings();
}

void RegisterKitTypes() {
    // Has to be a reference: a plain auto would ask for a copy of the registry, and entries made
    // in a copy would not reach the shared one.
    auto& r = engine::TypeRegistry::Get();
    using namespace kit::core;
    using namespace kit::games;
    using namespace kit::menus;
    using namespace kit::minigames;

    // The pattern for all types below: the first string is the type's name in the data, and the
    // lambda lists the fields on a builder whose type is deduced through auto. Each Field call
    // hands back something that can take the next, so a list is one chained statement.
    r.Register<AudioPlayer>("AudioPlayer", [](auto& b) {
        b.Field("Player", &AudioPlayer::Player)
            .Field("GameGood", &AudioPlayer::GameGood)
            .Field("GameWin", &AudioPlayer::GameWin)
            .Field("GameFail", &AudioPlayer::GameFail)
            .Field("PresentCheer", &AudioPlayer::PresentCheer)
            .Field("StarEarn", &AudioPlayer::StarEarn);
    });
    // The trailing underscore is part of the field's name, so the data has to spell it that way as
    // well.
    r.Register<AudioManager>("AudioManager", [](auto& b) { b.Field("fadeTimeInSeconds_", &AudioManager::fadeTimeInSeconds_); });
    // Registered without a field list: the type can be named, but no member of it is offered here
    // to be set by name.
    r.Register<DontDestroyObject>("DontDestroyObject");

    // GameKey and GameDifficulty matter beyond this type. The tap games build their storage keys
    // for stars, bar and present from this pair, so two scenes with the same pair share one saved
    // progress, while a change of either value makes a round read other entries. AudioPlayer is
    // here the name of a field; the type of that name is registered separately above.
    r.Register<MinigameProgression>("MinigameProgression", [](auto& b) {
        b.Field("ProgressUi", &MinigameProgression::ProgressUi)
            .Field("MissionProgressUi", &MinigameProgression::MissionProgressUi)
            .Field("GameKey", &MinigameProgression::GameKey)
            .Field("GameDifficulty", &MinigameProgression::GameDifficulty)
            .Field("FadeScreen", &MinigameProgression::FadeScreen)
            .Field("StarOn", &MinigameProgression::StarOn)
            .Field("StarOff", &MinigameProgression::StarOff)
            .Field("ProgressBar", &MinigameProgression::ProgressBar)
            .Field("MissionProgressBar", &MinigameProgression::MissionProgressBar)
            .Field("PresentAudio", &MinigameProgression::PresentAudio)
            .Field("AudioPlayer", &MinigameProgression::AudioPlayer)
            .Field("PresentPanel", &MinigameProgression::PresentPanel)
            .Field("PresentReward", &MinigameProgression::PresentReward)
            .Field("HasStarFade", &MinigameProgression::HasStarFade)
            .Field("Stars", &MinigameProgression::Stars)
            .Field("MissionMilestones", &MinigameProgression::MissionMilestones);
    });
    // CurrentItemType is only a starting value for the counting game: SelectSolution overwrites it
    // from 4 stars on and leaves it alone below that. The template chosen for the round,
    // CurrentRandomItem, is not offered as a field, since it is read back after the randomizer's
    // list has been initialized.
    r.Register<GameElementsRandomizer>("GameElementsRandomizer", [](auto& b) {
        b.Field("RandomObjects", &GameElementsRandomizer::RandomObjects)
            .Field("RandomGeometry", &GameElementsRandomizer::RandomGeometry)
            .Field("RandomColors", &GameElementsRandomizer::RandomColors)
            .Field("CurrentItemType", &GameElementsRandomizer::CurrentItemType)
            .Field("AlwaysUseFull", &GameElementsRandomizer::AlwaysUseFull);
    });
    r.Register<GameSolutionsRandomizer>("GameSolutionsRandomizer");

    // Some of these are overwritten on spawned cards: TouchElements sets CardsGrid and Correct on
    // each clone, so values for them in its card template have no lasting effect. QuantityDisplay
    // and TouchCircle may stay empty, as the counting code tests both before use. GameController
    // is not listed because it points to the game that spawned the card and is known only at run
    // time.
    r.Register<Card>("Card", [](auto& b) {
        b.Field("CardsGrid", &Card::CardsGrid)
            .Field("NumberAudio", &Card::NumberAudio)
            .Field("QuantityDisplay", &Card::QuantityDisplay)
            .Field("CardTouch", &Card::CardTouch)
            .Field("CardImage", &Card::CardImage)
            .Field("HighlightedArea", &Card::HighlightedArea)
            .Field("TouchCircle", &Card::TouchCircle)
            .Field("TouchSparkle", &Card::TouchSparkle)
            .Field("ItemRect", &Card::ItemRect)
            .Field("CardSpriteRect", &Card::CardSpriteRect)
            .Field("OnSprite", &Card::OnSprite)
            .Field("OffSprite", &Card::OffSprite)
            .Field("SelectedColor", &Card::SelectedColor)
            .Field("CorrectColor", &Card::CorrectColor)
            .Field("WrongColor", &Card::WrongColor)
            .Field("ItemName", &Card::ItemName)
            .Field("Correct", &Card::Correct)
            .Field("SpriteVariants", &Card::SpriteVariants)
            .Field("RandomSprite", &Card::RandomSprite)
            .Field("RandomColour", &Card::RandomColour)
            .Field("ItemVariants", &Card::ItemVariants)
            .Field("ItemOnVariants", &Card::ItemOnVariants);
    });
    // Base names an already registered type whose fields belong to this one too, so only the
    // additions are listed. Bases are registered before the types that name them, here and further
    // down; keep that order when moving entries. FixedColor is replaced by the counting game for
    // shapes at difficulties 2 and 3.
    r.Register<CardColour>("CardColour", [](auto& b) {
        b.Base("Card").Field("FixedColor", &CardColour::FixedColor).Field("ColorVariants", &CardColour::ColorVariants);
    });
    // No fields are listed. The cards to animate are appended to SpawnedItems by the game while it
    // sets up the round.
    r.Register<ItemsAppearanceAnimator>("ItemsAppearanceAnimator");

    r.Register<DragFollowMouse>("DragFollowMouse", [](auto& b) {
        b.Field("CanvasParent", &DragFollowMouse::CanvasParent)
            .Field("ItemTransform", &DragFollowMouse::ItemTransform)
            .Field("ForceMultiplier", &DragFollowMouse::ForceMultiplier)
            .Field("UseScreenCoords", &DragFollowMouse::UseScreenCoords)
            .Field("DetachParent", &DragFollowMouse::DetachParent);
    });
    // SpriteTypes and SpriteColors appear again under DroppableTarget, but the two types have no
    // common base here. A field renamed in one list therefore does not change in the other.
    r.Register<DraggableItem>("DraggableItem", [](auto& b) {
        b.Field("MouseFollower", &DraggableItem::MouseFollower)
            .Field("EmptyGridPreserver", &DraggableItem::EmptyGridPreserver)
            .Field("ItemTransform", &DraggableItem::ItemTransform)
            .Field("ItemImage", &DraggableItem::ItemImage)
            .Field("ItemSize", &DraggableItem::ItemSize)
            .Field("SpriteTypes", &DraggableItem::SpriteTypes)
            .Field("SpriteColors", &DraggableItem::SpriteColors)
            .Field("ItemTypes", &DraggableItem::ItemTypes)
            .Field("ItemObjects", &DraggableItem::ItemObjects)
            .Field("PreserveGrid", &DraggableItem::PreserveGrid)
            .Field("Greyscale", &DraggableItem::Greyscale)
            .Field("MinRot", &DraggableItem::MinRot)
            .Field("MaxRot", &DraggableItem::MaxRot);
    });
    r.Register<DroppableTarget>("DroppableTarget", [](auto& b) {
        b.Field("DropArea", &DroppableTarget::DropArea)
            .Field("TargetImage", &DroppableTarget::TargetImage)
            .Field("TargetTag", &DroppableTarget::TargetTag)
            .Field("ForegroundSprites", &DroppableTarget::ForegroundSprites)
            .Field("SpriteTypes", &DroppableTarget::SpriteTypes)
            .Field("SpriteColors", &DroppableTarget::SpriteColors)
            .Field("TagColors", &DroppableTarget::TagColors)
            .Field("DisappearOnDrop", &DroppableTarget::DisappearOnDrop);
    });
    // Takes the fields of Card through Base, yet repeats MouseFollower, EmptyGridPreserver and
    // PreserveGrid from DraggableItem, because it is not registered as derived from that type. A
    // change to such a name has to be made in both lists.
    r.Register<CardPositions>("CardPositions", [](auto& b) {
        b.Base("Card")
            .Field("MouseFollower", &CardPositions::MouseFollower)
            .Field("EmptyGridPreserver", &CardPositions::EmptyGridPreserver)
            .Field("ItemCollider", &CardPositions::ItemCollider)
            .Field("AboveTarget", &CardPositions::AboveTarget)
            .Field("BelowTarget", &CardPositions::BelowTarget)
            .Field("LeftTarget", &CardPositions::LeftTarget)
            .Field("RightTarget", &CardPositions::RightTarget)
            .Field("EmptyItemSize", &CardPositions::EmptyItemSize)
            .Field("DropCheckTime", &CardPositions::DropCheckTime)
            .Field("PreserveGrid", &CardPositions::PreserveGrid)
            .Field("DelayGridParenting", &CardPositions::DelayGridParenting)
            .Field("Draggable", &CardPositions::Draggable);
    });
    r.Register<CardTarget>("CardTarget", [](auto& b) {
        b.Field("CardComponent", &CardTarget::CardComponent).Field("CardCollider", &CardTarget::CardCollider);
    });
    r.Register<GridDropTarget>("GridDropTarget", [](auto& b) {
        b.Field("GridCollider", &GridDropTarget::GridCollider)
            .Field("TargetName", &GridDropTarget::TargetName)
            .Field("TargetPosition", &GridDropTarget::TargetPosition)
            .Field("DisappearOnDrop", &GridDropTarget::DisappearOnDrop);
    });

    // The same string serves as a type name here and as a field name in the minigames below. The
    // two uses do not clash, since a field name counts only within its own type.
    r.Register<EndPanel>("EndPanel", [](auto& b) {
        b.Field("ResultTag", &EndPanel::ResultTag)
            .Field("ProgressPanel", &EndPanel::ProgressPanel)
            .Field("CelebrationParticle", &EndPanel::CelebrationParticle)
            .Field("ConfettiParticle", &EndPanel::ConfettiParticle)
            .Field("AudioPlayer", &EndPanel::AudioPlayer)
            .Field("MascotAnim", &EndPanel::MascotAnim)
            .Field("MascotWin", &EndPanel::MascotWin)
            .Field("MascotFail", &EndPanel::MascotFail)
            .Field("PresentPanelItems", &EndPanel::PresentPanelItems)
            .Field("EndPanelItems", &EndPanel::EndPanelItems)
            .Field("RandomScenesPack", &EndPanel::RandomScenesPack);
    });
    // LoadButton, GameKey and SceneToLoad recur in other menu types with no shared base, so each
    // type has to list them for itself. Dropping the entry in one type leaves the others
    // untouched.
    r.Register<LoadSkill>("LoadSkill", [](auto& b) {
        b.Field("LoadButton", &LoadSkill::LoadButton)
            .Field("GameKey", &LoadSkill::GameKey)
            .Field("SceneToLoad", &LoadSkill::SceneToLoad)
            .Field("SkillLevel", &LoadSkill::SkillLevel)
            .Field("ScenesPack", &LoadSkill::ScenesPack)
            .Field("RandomScenesPack", &LoadSkill::RandomScenesPack)
            .Field("Locked", &LoadSkill::Locked);
    });
    r.Register<LoadMissionExercise>("LoadMissionExercise", [](auto& b) {
        b.Field("LoadButton", &LoadMissionExercise::LoadButton)
            .Field("GameKey", &LoadMissionExercise::GameKey)
            .Field("SceneToLoad", &LoadMissionExercise::SceneToLoad);
    });
    r.Register<LoadSceneRandom>("LoadSceneRandom", [](auto& b) {
        b.Field("LoadButton", &LoadSceneRandom::LoadButton).Field("RandomScenes", &LoadSceneRandom::RandomScenes);
    });
    r.Register<ReplayScene>("ReplayScene", [](auto& b) {
        b.Field("LoadButton", &ReplayScene::LoadButton).Field("FailButton", &ReplayScene::FailButton);
    });
    r.Register<ResetAll>("ResetAll", [](auto& b) { b.Field("LoadButton", &ResetAll::LoadButton); });
    r.Register<ResetProgress>("ResetProgress", [](auto& b) {
        b.Field("GameProgress", &ResetProgress::GameProgress)
            .Field("LoadButton", &ResetProgress::LoadButton)
            .Field("Mission", &ResetProgress::Mission);
    });
    r.Register<JumpToLastLevel>("JumpToLastLevel", [](auto& b) { b.Field("GameProgress", &JumpToLastLevel::GameProgress); });
    // Names are matched as spelled, and StartsUnlocked is the spelling in both the string and the
    // member. Changing the string alone would still compile, but data written with the present
    // name would no longer match this field.
    r.Register<GameStarsProgress>("GameStarsProgress", [](auto& b) {
        b.Field("ProgressBar", &GameStarsProgress::ProgressBar)
            .Field("Progress", &GameStarsProgress::Progress)
            .Field("Status", &GameStarsProgress::Status)
            .Field("Lock", &GameStarsProgress::Lock)
            .Field("StarsTag", &GameStarsProgress::StarsTag)
            .Field("Loader", &GameStarsProgress::Loader)
            .Field("GameButton", &GameStarsProgress::GameButton)
            .Field("ProgressStatus", &GameStarsProgress::ProgressStatus)
            .Field("CompleteIcon", &GameStarsProgress::CompleteIcon)
            .Field("CompleteColor", &GameStarsProgress::CompleteColor)
            .Field("GameToCheck", &GameStarsProgress::GameToCheck)
            .Field("Difficulty", &GameStarsProgress::Difficulty)
            .Field("StartsUnlocked", &GameStarsProgress::StartsUnlocked);
    });
    r.Register<ScenesPackShuffler>("ScenesPackShuffler", [](auto& b) { b.Field("ScenesPack", &ScenesPackShuffler::ScenesPack); });
    r.Register<MissionExercise>("MissionExercise", [](auto& b) {
        b.Field("ExerciseName", &MissionExercise::ExerciseName)
            .Field("ExerciseButton", &MissionExercise::ExerciseButton)
            .Field("DefaultState", &MissionExercise::DefaultState)
            .Field("ActiveState", &MissionExercise::ActiveState)
            .Field("CompletedState", &MissionExercise::CompletedState);
    });
    r.Register<MissionPath>("MissionPath", [](auto& b) { b.Field("Steps", &MissionPath::Steps); });
    r.Register<LoadingScreen>("LoadingScreen", [](auto& b) {
        b.Field("SceneToLoad", &LoadingScreen::SceneToLoad).Field("Delay", &LoadingScreen::Delay);
    });

    // ProgressManager is declared in TouchGameBase, which is not registered itself, so each tap
    // game lists it. SolutionButtons and TouchedElements are left out on purpose of the round's
    // set-up: SetSolutionButtons appends one label per spawned button, and labels already in the
    // list would be counted as buttons too. CountAudios may be left empty, in which case Awake
    // fills it.
    r.Register<TouchElements>("TouchElements", [](auto& b) {
        b.Field("ProgressManager", &TouchElements::ProgressManager)
            .Field("ItemsGrid", &TouchElements::ItemsGrid)
            .Field("SolutionsGrid", &TouchElements::SolutionsGrid)
            .Field("ItemsAnimator", &TouchElements::ItemsAnimator)
            .Field("ButtonsAnimator", &TouchElements::ButtonsAnimator)
            .Field("Instruction", &TouchElements::Instruction)
            .Field("ItemRandomPrefab", &TouchElements::ItemRandomPrefab)
            .Field("SolutionsPrefab", &TouchElements::SolutionsPrefab)
            .Field("SolutionsPanel", &TouchElements::SolutionsPanel)
            .Field("CardsContainer", &TouchElements::CardsContainer)
            .Field("SolutionButtonsContainer", &TouchElements::SolutionButtonsContainer)
            .Field("GoodAudio", &TouchElements::GoodAudio)
            .Field("WinAudio", &TouchElements::WinAudio)
            .Field("ItemsArea", &TouchElements::ItemsArea)
            .Field("EndPanel", &TouchElements::EndPanel)
            .Field("CountAudios", &TouchElements::CountAudios);
    });
    // The member named here is the one inherited from TouchGameBase. It is the only field, as the
    // class adds no members of its own.
    r.Register<TouchAllElementsOfKind>("TouchAllElementsOfKind",
                                       [](auto& b) { b.Field("ProgressManager", &TouchAllElementsOfKind::ProgressManager); });
    // GameController, RandomColorIndex and Correct are missing because the round supplies them:
    // SetSolutionButtons sets the first two on each clone, and SetupSolutions marks the right
    // answer. With singleSolution off, a press is still judged, but it does not raise the event
    // that disables the other buttons. Without a CardComponent a button that was not pressed is
    // disabled but does not play its vanishing animation.
    r.Register<Confirm>("Confirm", [](auto& b) {
        b.Field("singleSolution", &Confirm::singleSolution)
            .Field("CardComponent", &Confirm::CardComponent)
            .Field("ButtonSprite", &Confirm::ButtonSprite)
            .Field("ConfirmTouch", &Confirm::ConfirmTouch);
    });
    // Each of the two grids, vertical and horizontal, has its own animator field, unlike
    // TouchElements, whose cards use a single grid and animator. The data therefore has to fill
    // both pairs by their separate names.
    r.Register<TouchElementsPosition>("TouchElementsPosition", [](auto& b) {
        b.Field("ProgressManager", &TouchElementsPosition::ProgressManager)
            .Field("VerticalItemsGrid", &TouchElementsPosition::VerticalItemsGrid)
            .Field("HorizontalItemsGrid", &TouchElementsPosition::HorizontalItemsGrid)
            .Field("HItemsAnimator", &TouchElementsPosition::HItemsAnimator)
            .Field("VItemsAnimator", &TouchElementsPosition::VItemsAnimator)
            .Field("Instruction", &TouchElementsPosition::Instruction)
            .Field("CardsPrefab", &TouchElementsPosition::CardsPrefab)
            .Field("ItemRandomPrefab", &TouchElementsPosition::ItemRandomPrefab)
            .Field("TouchSparkle", &TouchElementsPosition::TouchSparkle)
            .Field("GoodAudio", &TouchElementsPosition::GoodAudio)
            .Field("WinAudio", &TouchElementsPosition::WinAudio)
            .Field("EndPanel", &TouchElementsPosition::EndPanel)
            .Field("GameLayout", &TouchElementsPosition::GameLayout)
            .Field("RandomItems", &TouchElementsPosition::RandomItems)
            .Field("RandomItemNames", &TouchElementsPosition::RandomItemNames)
            .Field("CardsContainer", &TouchElementsPosition::CardsContainer);
    });
    // The grids and animators follow one scheme: Table, Shelf and SmallTable, each with an Above
    // and a Below, which gives 3 x 2 = 6 grids and as many animators. Another piece of furniture
    // would need its name, two grids and two animators added here. The alias G exists only inside
    // this lambda and keeps the member pointers short.
    r.Register<TouchElementsPositionGrid>("TouchElementsPositionGrid", [](auto& b) {
        using G = TouchElementsPositionGrid;
        b.Field("ProgressManager", &G::ProgressManager)
            .Field("TableName", &G::TableName)
            .Field("ShelfName", &G::ShelfName)
            .Field("SmallTableName", &G::SmallTableName)
            .Field("TableGameObject", &G::TableGameObject)
            .Field("Table2GameObject", &G::Table2GameObject)
            .Field("TableGridAbove", &G::TableGridAbove)
            .Field("TableGridBelow", &G::TableGridBelow)
            .Field("ShelfGridAbove", &G::ShelfGridAbove)
            .Field("ShelfGridBelow", &G::ShelfGridBelow)
            .Field("SmallTableGridAbove", &G::SmallTableGridAbove)
            .Field("SmallTableGridBelow", &G::SmallTableGridBelow)
            .Field("TableAboveAnimator", &G::TableAboveAnimator)
            .Field("TableBelowAnimator", &G::TableBelowAnimator)
            .Field("ShelfAboveAnimator", &G::ShelfAboveAnimator)
            .Field("ShelfBelowAnimator", &G::ShelfBelowAnimator)
            .Field("SmallTableAboveAnimator", &G::SmallTableAboveAnimator)
            .Field("SmallTableBelowAnimator", &G::SmallTableBelowAnimator)
            .Field("LargeSize", &G::LargeSize)
            .Field("SmallSize", &G::SmallSize)
            .Field("Instruction", &G::Instruction)
            .Field("CardsPrefab", &G::CardsPrefab)
            .Field("ItemRandomPrefab", &G::ItemRandomPrefab)
            .Field("TouchSparkle", &G::TouchSparkle)
            .Field("GoodAudio", &G::GoodAudio)
            .Field("WinAudio", &G::WinAudio)
            .Field("EndPanel", &G::EndPanel)
            .Field("RandomItems", &G::RandomItems)
            .Field("RandomItemNames", &G::RandomItemNames)
            .Field("EmptyGridPreserver", &G::EmptyGridPreserver)
            .Field("CardsContainer", &G::CardsContainer);
    });
    // Kept in a variable and passed to Register by name just below. The parameter is auto, so the
    // lambda fits whatever builder type Register hands it, but the member pointers are those of
    // DragDropElements and tie the list to that class and the classes derived from it.
    auto sorting = [](auto& b) {
        using D = DragDropElements;
        b.Field("Instruction", &D::Instruction)
            .Field("ItemsAnimator", &D::ItemsAnimator)
            .Field("DropAreasPrefab", &D::DropAreasPrefab)
            .Field("ItemsPrefab", &D::ItemsPrefab)
            .Field("TouchSparkle", &D::TouchSparkle)
            .Field("DragContainer", &D::DragContainer)
            .Field("DropContainer", &D::DropContainer)
            .Field("ForegroundsContainer", &D::ForegroundsContainer)
            .Field("UiContainer", &D::UiContainer)
            .Field("GoodAudio", &D::GoodAudio)
            .Field("WinAudio", &D::WinAudio)
            .Field("ProgressManager", &D::ProgressManager)
            .Field("EndPanel", &D::EndPanel)
            .Field("MaxDropAreas", &D::MaxDropAreas)
            .Field("MaxDragItems", &D::MaxDragItems)
            .Field("Items", &D::Items)
            .Field("Items2", &D::Items2)
            .Field("Items3", &D::Items3)
            .Field("Targets", &D::Targets)
            .Field("GameType", &D::GameType);
    };
    r.Register<DragDropElements>("DragDropElements", sorting);
    // Only the two colour fields are added; the rest of the list comes from DragDropElements,
    // registered on the line before.
    r.Register<DragDropElementsColor>("DragDropElementsColor", [](auto& b) {
        b.Base("DragDropElements")
            .Field("RestColor", &DragDropElementsColor::RestColor)
            .Field("TagColors", &DragDropElementsColor::TagColors);
    });
    // The bases form a chain: this type names DragDropElementsColor, which in turn names
    // DragDropElements. It adds no field of its own, so RestColor and TagColors come from the
    // first link and the common sorting fields from the second. Registering it after both keeps
    // every base ahead of its user.
    r.Register<DragDropElementsGreyscale>("DragDropElementsGreyscale", [](auto& b) { b.Base("DragDropElementsColor"); });
}

}  // namespace kit
