/*
 * Deals one round and keeps its score. Awake reads the star level, draws the answer as an index in
 * _gameSolution, and spawns the targets and then the pieces, which take their colours from the
 * targets just dealt. That one index is used in several parallel lists (the game's own, the
 * target's, the piece's), so these lists must keep the same colour order. The base class swaps
 * pictures; the two variants override the hooks that choose pictures, tints and grey colours,
 * while the dealing loops stay shared. Drops come back through CorrectSolution and WrongSolution,
 * which count down to a single result.
 */
#include "kit/minigames/sorting_games.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/core/kit_texts.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/minigames/kit_objects.hpp"
#include "foundation/audio/audio_controller.hpp"

namespace kit::minigames {

using core::KitPrefs;
using core::KitSentence;
using core::ProgressKeys;
using games::DraggableItem;
using games::DroppableTarget;
using Content = core::config::UI_Texts::Instructions::ContentType;
using Conditions = core::config::UI_Texts::Instructions::Conditions;

namespace {
// Range leaves out its upper bound, so Draw(3) gives 0, 1 or 2, and DrawBetween(6, 8) gives 6, 7
// or 8. Callers keep count at 1 or more.
int Draw(int count) { return engine::Random::Shared().Range(0, count); }
int DrawBetween(int lo, int hi) { return engine::Random::Shared().Range(lo, hi + 1); }

// A name that is not in the list, or an empty one, counts as entry 0, so the result is a valid
// index for any list that is not empty.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : int(it - names.begin());
}
}  // namespace

void DragDropElements::Report(const std::string& what) const {
    engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': " + what);
}

// An entry of a colour-ordered list, or a default (logged) when the list is too short.
template <class T>
static T At(const std::vector<T>& list, int i, const DragDropElements& game, const char* what) {
    if (i >= 0 && i < int(list.size())) return list[size_t(i)];
    engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': \"" + what + "\" has no entry " +
                       std::to_string(i) + "; the lists must hold every colour");
    // An empty value (a null sprite, an empty name) lets the deal go on after the error is logged.
    return T{};
}

// The rest picture is recognised by "resto" anywhere in its sprite name, with case mattering; a
// null sprite does not count as rest.
bool DragDropElements::IsRest(const std::shared_ptr<engine::render::Sprite>& s) const {
    return s && s->name().find("resto") != std::string::npos;
}

void DragDropElements::Awake() {
    games::MinigameProgression* p = ProgressManager.Get();
    if (!p) {
        Report("no \"ProgressManager\"; no round is set up");
        return;
    }
    p->InitProgression();
    SetupMinigame();
}

// The order matters: the amounts set _targetForOthers and trim Targets, which decides how many
// colours the instruction may draw from, and the instruction draws _gameSolution, which the
// spawning needs.
void DragDropElements::SetupMinigame() {
    SetupElementsAmount();
    SetupInstruction();
    SetupDragAndDrop();
    SetupProgress();
}

// Relies on Awake having checked ProgressManager. Outside 0 to 10 stars no branch applies: the
// amounts keep the values set on the component and both flags stay as they were.
void DragDropElements::SetupElementsAmount() {
    const games::MinigameProgression& p = *ProgressManager;
    const int s = KitPrefs::GetInt(ProgressKeys::StarLevel(p.GameKey, p.GameDifficulty));
    if (s == 0 || s == 1) {
        MaxDropAreas = 2, MaxDragItems = 1;
    } else if (s == 2 || s == 3) {
        MaxDropAreas = 3, MaxDragItems = 1;
    } else if (s == 4) {
        MaxDropAreas = 2, MaxDragItems = 3, _multiTarget = true;
    } else if (s == 5) {
        MaxDropAreas = 2, MaxDragItems = 5, _multiTarget = true;
    } else if (s == 6) {
        MaxDropAreas = 2, MaxDragItems = DrawBetween(6, 8), _multiTarget = true;
    } else if (s == 7) {
        MaxDropAreas = 2, MaxDragItems = DrawBetween(6, 8), _targetForOthers = true;
    } else if (s >= 8 && s <= 10) {
        MaxDropAreas = 3, MaxDragItems = DrawBetween(6, 8), _targetForOthers = true;
    }
    // Each piece must land right before the round is won, the grey ones included.
    _correctItemsCount = MaxDragItems;
    // Without a grey target the rest picture leaves the list, so that no colour index can point at
    // it.
    if (!_targetForOthers) std::erase_if(Targets, [&](const auto& t) { return IsRest(t); });
}

// With a grey target the rest picture is still in Targets and is taken off the count: 4 pictures
// give answers 0 to 2. It must therefore be the last entry, or it could be drawn as the answer.
int DragDropElements::ColorAnswerCount() const { return int(Targets.size()) - (_targetForOthers ? 1 : 0); }
std::string DragDropElements::ColorsText() const { return Content::Colors; }
std::string DragDropElements::RestText() const { return Conditions::MatchOthers; }

void DragDropElements::SetupInstruction() {
    KitSentence sentence;
    if (GameType == MiniGame::SIZES) {
        // Either size is asked: "small" as well as "big".
        _gameSolution = Draw(int(_sizeNames.size()));
        sentence.Text(Content::Size).Text(_sizeNames[size_t(_gameSolution)]).Text(Conditions::MatchWithSize);
    } else {
        // Colours are counted by a virtual call because the variants keep theirs in TagColors.
        // With none, the count of 1 makes the answer index 0 and the round is still dealt.
        int count = ColorAnswerCount();
        if (count < 1) {
            Report("no colour to ask for; fill \"Targets\" (or \"TagColors\")");
            count = 1;
        }
        _gameSolution = Draw(count);
        sentence.Text(ColorsText());
    }
    if (_targetForOthers) sentence.Text(GameType == MiniGame::SIZES ? std::string(Conditions::MatchOthers) : RestText());
    std::string text = sentence.Build();
    if (engine::ui::Text* label = Instruction.Get()) label->SetText(text);
    // The text is read aloud even when there is no label to show it.
    StartRoutine(foundation::AudioController::ReadText(text));
}

// p is the place of the piece sure to have the answer's colour, t the place of the right target.
// Targets must be spawned first, because the pieces look up the target colours.
void DragDropElements::SetupDragAndDrop() {
    const int p = Draw(std::max(1, MaxDragItems));
    const int t = Draw(std::max(1, MaxDropAreas));
    SpawnDropAreas(t);
    SpawnDraggableItems(p);
}

void DragDropElements::SetupProgress() { ChooseWinClip(ProgressManager.Get(), GoodAudio, WinAudio); }

std::vector<int> DragDropElements::TargetPool() const {
    std::vector<int> pool;
    for (int i = 0; i < int(Targets.size()); ++i)
        if (i != _gameSolution && !IsRest(Targets[size_t(i)])) pool.push_back(i);
    return pool;
}

void DragDropElements::ShowRightTarget(DroppableTarget& t) {
    // Trims this target's own pictures just as Targets was trimmed, so that _gameSolution means
    // the same colour in both lists.
    if (!_targetForOthers) std::erase_if(t.SpriteTypes, [&](const auto& s) { return IsRest(s); });
    if (auto* image = t.TargetImage.Get()) image->sprite = At(t.SpriteTypes, _gameSolution, *this, "SpriteTypes");
}

// Finds the picture by name, not by index. If there is none, the target keeps its template picture
// but is still named "grey" by the caller.
void DragDropElements::ShowGreyTarget(DroppableTarget& t) {
    auto it = std::find_if(t.SpriteTypes.begin(), t.SpriteTypes.end(), [&](const auto& s) { return IsRest(s); });
    if (it == t.SpriteTypes.end()) Report("the target template has no \"resto\" picture for the grey target");
    if (auto* image = t.TargetImage.Get())
        if (it != t.SpriteTypes.end()) image->sprite = *it;
}

void DragDropElements::ShowOtherTarget(DroppableTarget& t, int colour) {
    if (auto* image = t.TargetImage.Get()) image->sprite = At(Targets, colour, *this, "Targets");
}

void DragDropElements::SpawnDropAreas(int t) {
    engine::Transform* parent = DropContainer.Get();
    if (!DropAreasPrefab || !DropAreasPrefab->root || !parent) {
        Report("no \"DropAreasPrefab\" or \"DropContainer\"; the round has no targets");
        return;
    }
    int r = -1;
    if (MaxDropAreas > 1) {
        // Draws from one place fewer and steps over t. With 3 targets and t = 1, a draw of 0 stays
        // 0 and a draw of 1 becomes 2. With a single target r stays -1, so no grey target appears.
        r = Draw(MaxDropAreas - 1);
        if (r >= t) ++r;  // any position but the right target's
    }
    std::vector<int> pool = TargetPool();
    for (int i = 0; i < MaxDropAreas; ++i) {
        engine::GameObject* o = engine::GetWorld().Instantiate(*DropAreasPrefab->root, parent);
        StripClone(*o);
        auto* target = o->GetComponent<DroppableTarget>();
        if (!target) {
            Report("the target template has no DroppableTarget");
            engine::GetWorld().DestroyImmediate(o);
            return;
        }
        _areas.emplace_back(target);
        // The target gets this game as its controller, the object that implements the drop
        // verdicts.
        target->GameController = engine::Handle<engine::Component>(this);
        target->SetForegroundLayers(ForegroundsContainer.Get());
        if (i == t) {
            target->Correct = true;
            target->TargetColor = At(target->SpriteColors, _gameSolution, *this, "SpriteColors");
            ShowRightTarget(*target);
            _primaryTargetColor = target->TargetColor;
        } else if (_targetForOthers && i == r) {
            ShowGreyTarget(*target);
            target->TargetColor = "grey";
            target->Other = true;
        } else {
            // Each colour is used once until the pool runs out; then it is refilled and colours
            // may repeat.
            if (pool.empty()) pool = TargetPool();
            if (pool.empty()) {
                Report("no other colour for a second target; the lists need at least two colours");
                continue;
            }
            // The picture (or tint) and the name of one colour, together.
            int j = Draw(int(pool.size()));
            int colour = pool[size_t(j)];
            target->TargetColor = At(target->SpriteColors, colour, *this, "SpriteColors");
            ShowOtherTarget(*target, colour);
            // With several other targets the last one dealt is kept here. The levels that mix two
            // piece colours have two targets, so there it is the one other colour.
            _secondaryTargetColor = target->TargetColor;
            pool.erase(pool.begin() + j);
        }
        _targetColors.push_back(target->TargetColor);
    }
}

// SpriteTypes holds three picture sets of five colours each, one after another. For colour 2 the
// draw gives picture 2, 7 or 12, all of the same colour.
void DragDropElements::LookOfRightPiece(DraggableItem& item) {
    if (auto* image = item.ItemImage.Get())
        image->sprite = At(item.SpriteTypes, _gameSolution + 5 * Draw(3), *this, "SpriteTypes");
}

int DragDropElements::GreyPieceIndex(const DraggableItem& item) const { return Draw(std::max(1, int(item.SpriteColors.size()))); }

// Red and brown go to the grey target whatever was dealt; another name does so when no target
// carries it.
bool DragDropElements::CountsAsGrey(const std::string& name) const {
    return name == "red" || name == "brown" ||
           std::find(_targetColors.begin(), _targetColors.end(), name) == _targetColors.end();
}

void DragDropElements::LookOfPiece(DraggableItem& item, int colour) {
    if (auto* image = item.ItemImage.Get()) image->sprite = At(item.SpriteTypes, colour, *this, "SpriteTypes");
}

void DragDropElements::SpawnDraggableItems(int p) {
    engine::Transform* parent = DragContainer.Get();
    if (!ItemsPrefab || !ItemsPrefab->root || !parent) {
        Report("no \"ItemsPrefab\" or \"DragContainer\"; the round has no pieces");
        return;
    }
    // Sizes are named by the size names, colours by the game's colour names.
    const std::vector<std::string> names = GameType == MiniGame::SIZES ? _sizeNames : ColorNames();
    // These positions in the name list are used below as indices into the piece's SpriteColors, so
    // both must have the same order. With blue, purple, green, a purple answer and a green other
    // target give 1 and 2.
    const int choice[2] = {IndexOf(names, _primaryTargetColor), IndexOf(names, _secondaryTargetColor)};
    for (int i = 0; i < MaxDragItems; ++i) {
        engine::GameObject* o = engine::GetWorld().Instantiate(*ItemsPrefab->root, parent);
        StripClone(*o);
        auto* item = o->GetComponent<DraggableItem>();
        if (!item) {
            Report("the piece template has no DraggableItem");
            engine::GetWorld().DestroyImmediate(o);
            return;
        }
        _items.emplace_back(item);
        if (auto* rt = engine::ui::RectOf(*o)) {
            // Pieces start at zero width and height, and their rects are gathered for the
            // appearance animation, which starts after the loop when the list is complete.
            rt->SetLocalScale({0, 0, 1});
            if (auto* animator = ItemsAnimator.Get()) animator->SpawnedItemsRect.emplace_back(rt);
        }
        item->TouchParticle = TouchSparkle;
        item->ItemParent = DragContainer;
        item->UiContainer = UiContainer;
        // Must run before the look is set: a variant may point ItemImage at another shape here,
        // and the look goes to whatever ItemImage then names.
        PrepareShape(*item);
        if (i == p) {
            item->Correct = true;
            item->ItemColor = At(item->SpriteColors, _gameSolution, *this, "SpriteColors");
            LookOfRightPiece(*item);
        } else if (_targetForOthers) {
            int j = GreyPieceIndex(*item);
            std::string name = At(item->SpriteColors, j, *this, "SpriteColors");
            // Renaming the colour to "grey" makes it equal the grey target's TargetColor. The
            // picture still follows j, so the piece keeps its real colour on screen.
            if (CountsAsGrey(name)) name = "grey";
            item->ItemColor = name;
            LookOfPiece(*item, j);
            item->Other = name == "grey";
        } else {
            // With _multiTarget the range is 0 to 1, so the piece takes the answer's colour or the
            // other one; without it the result is 1, the other colour.
            int k = choice[engine::Random::Shared().Range(_multiTarget ? 0 : 1, 2)];
            item->ItemColor = At(item->SpriteColors, k, *this, "SpriteColors");
            LookOfPiece(*item, k);
        }
    }
    if (auto* animator = ItemsAnimator.Get()) StartRoutine(animator->AnimateItemsRectAppearance());
}

void DragDropElements::WrongSolution() {
    if (_roundOver) return;  // the round has its result already
    // Set before the result is recorded, so that any further drop returns at the test above.
    _roundOver = true;
    RecordWrongAnswer(ProgressManager.Get(), EndPanel.Get());
    core::EventDispatcher::OnSolutionSelected();
}

void DragDropElements::CorrectSolution() {
    if (_roundOver) return;
    // With 3 pieces, the first two right drops lower the count to 2 and then 1 and play the match
    // sound; the third finds 1 and ends the round.
    if (_correctItemsCount > 1) {
        --_correctItemsCount;
        if (menus::EndPanel* panel = EndPanel.Get()) panel->PlayMatchSound();
        return;
    }
    _correctItemsCount = 0;
    _roundOver = true;
    // After a win the event is sent only if RecordCorrectAnswer returns true, whereas a loss sends
    // it in every case.
    if (RecordCorrectAnswer(ProgressManager.Get(), EndPanel.Get())) core::EventDispatcher::OnSolutionSelected();
}

// ---- DragDropElementsColor ----

bool DragDropElementsColor::IsRestColor(engine::Color c) const {
    float dr = c.r - RestColor.r, dg = c.g - RestColor.g, db = c.b - RestColor.b, da = c.a - RestColor.a;
    // Compares the squared distance over all four channels, so colours less than 0.00001 apart
    // count as equal despite float rounding.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// TagColors is not trimmed at any level, so the rest colour is taken off every time and must stand
// last: 5 tints give answers 0 to 3.
int DragDropElementsColor::ColorAnswerCount() const { return int(TagColors.size()) - 1; }
std::string DragDropElementsColor::ColorsText() const { return Content::Fruits::Colors; }
std::string DragDropElementsColor::RestText() const { return Content::Fruits::MatchOthers; }

std::vector<int> DragDropElementsColor::TargetPool() const {
    std::vector<int> pool;
    for (int i = 0; i < int(TagColors.size()); ++i)
        if (i != _gameSolution && !IsRestColor(TagColors[size_t(i)])) pool.push_back(i);
    return pool;
}

void DragDropElementsColor::ShowRightTarget(DroppableTarget& t) {
    if (auto* tag = t.TargetTag.Get()) tag->color = At(t.TagColors, _gameSolution, *this, "TagColors");
}

// Takes the last of the target's tints as the rest tint, without comparing it with RestColor.
void DragDropElementsColor::ShowGreyTarget(DroppableTarget& t) {
    if (t.TagColors.empty()) Report("the target template has no \"TagColors\"");
    if (auto* tag = t.TargetTag.Get())
        if (!t.TagColors.empty()) tag->color = t.TagColors.back();
}

// Uses the game's TagColors, while the right target uses its own list; the two must agree in
// order.
void DragDropElementsColor::ShowOtherTarget(DroppableTarget& t, int colour) {
    if (auto* tag = t.TargetTag.Get()) tag->color = At(TagColors, colour, *this, "TagColors");
}

// Two picture sets of four colours here: colour 1 gives picture 1 or 5.
void DragDropElementsColor::LookOfRightPiece(DraggableItem& item) {
    if (auto* image = item.ItemImage.Get())
        image->sprite = At(item.SpriteTypes, _gameSolution + 4 * Draw(2), *this, "SpriteTypes");
}

// Leaves the last colour name out of the draw: 5 names give 0 to 3. With one name or none the
// index is 0.
int DragDropElementsColor::GreyPieceIndex(const DraggableItem& item) const {
    return Draw(std::max(1, int(item.SpriteColors.size()) - 1));
}

// Unlike the base class, no name is grey by itself, since red is one of the fruit colours.
bool DragDropElementsColor::CountsAsGrey(const std::string& name) const {
    return std::find(targetColors().begin(), targetColors().end(), name) == targetColors().end();
}

// ---- DragDropElementsGreyscale ----

std::string DragDropElementsGreyscale::ColorsText() const { return Content::Insects::Colors; }
std::string DragDropElementsGreyscale::RestText() const { return Content::Insects::MatchOthers; }

void DragDropElementsGreyscale::LookOfRightPiece(DraggableItem& item) { LookOfPiece(item, _gameSolution); }

// The colour index picks a tint from the game's TagColors and leaves the shape's picture alone, so
// the piece's SpriteColors must follow the order of TagColors.
void DragDropElementsGreyscale::LookOfPiece(DraggableItem& item, int colour) {
    if (auto* image = item.ItemImage.Get()) image->color = At(TagColors, colour, *this, "TagColors");
}

void DragDropElementsGreyscale::PrepareShape(DraggableItem& item) {
    if (!item.Greyscale) return;
    if (item.ItemTypes.empty()) {
        Report("an insect piece has no \"ItemTypes\" to pick a shape from");
        return;
    }
    int j = Draw(int(item.ItemTypes.size()));
    // From here on the tint goes to the chosen shape. ItemObjects runs parallel to ItemTypes and
    // holds the object to switch on; a shorter list or an empty handle just skips that.
    item.ItemImage = item.ItemTypes[size_t(j)];
    if (j < int(item.ItemObjects.size()))
        if (engine::GameObject* shape = item.ItemObjects[size_t(j)].Get()) shape->SetActive(true);
    // Sorting the two limits lets MinRot and MaxRot be given in either order.
    float angle = engine::Random::Shared().Range(std::min(item.MaxRot, item.MinRot), std::max(item.MaxRot, item.MinRot));
    item.transform().SetLocalEulerAngles({0, 0, angle});
}

}  // namespace kit::minigames
