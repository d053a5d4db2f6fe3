/*
 * Counts won and lost rounds and shows the result as a filling bar, a row of star icons and, when
 * the exercise is complete, a present with a costume. SetUp runs once, from Start or from
 * whichever call comes first, and finds the scene objects that the rest reaches through handles.
 * Success records the round, parks any reward in reward_ and starts the bar animation; the reward
 * is delivered when the bar arrives, or earlier if another round cuts the animation short. Fail
 * records the loss and redraws at once. The developer keys end the round in play through its Game
 * component.
 */
#include "lesson/progress/game_progress_ui.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/tween.hpp"
#include "engine/prefs.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/label_target.hpp"
#include "foundation/load_text.hpp"
#include "learners/costumes.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/star_rounds.hpp"
#include "lesson/game.hpp"
#include "lesson/progress/developer_options.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/progress/star.hpp"

namespace lesson {
namespace {

using Audio = foundation::AudioController;
using Kind = foundation::AudioController::AudioTypes;
using ObjectHandle = engine::Handle<engine::GameObject>;

// The first object of that name below `root` (depth first, inactive ones included).
engine::GameObject* FindBelow(const engine::GameObject& root, std::string_view name) {
    // Each child is tested before its own descendants, and those before the next sibling, so a
    // deep match under the first child wins over a direct match further on. The root itself is not
    // tested.
    for (auto& child : root.children()) {
        // A child that is no longer alive is skipped together with everything below it.
        if (!child->Alive()) continue;
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// A null root gives null, so lookups can be chained: without a \"ProgressBar\", the searches for
// \"Progress_UI\" and for the rows below it come out null too.
engine::GameObject* FindPath(const engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Turns a failed lookup into an empty handle, whose Get is tested wherever it is used.
ObjectHandle HandleOf(engine::GameObject* o) { return o ? o->handle() : ObjectHandle(); }

// A fading component on the object, made when it has none.
foundation::Fade& FadeOn(engine::GameObject& o) {
    // Reusing the component matters for a second present: its gotImages mark survives, so the
    // images are not collected twice.
    if (auto* f = o.GetComponent<foundation::Fade>()) return *f;
    return *o.AddComponent<foundation::Fade>();
}

}  // namespace

GameProgressUI::GameProgressUI() = default;
// Defaulted where star_rounds.hpp is included: deleting the counter through its unique_ptr needs
// the complete StarRounds type.
GameProgressUI::~GameProgressUI() = default;

// ---- Set-up -------------------------------------------------------------------------------

void GameProgressUI::Start() {
    SetUp();
}

bool GameProgressUI::SetUp() {
    if (!setUpDone_) {
        // Set before the work, so the steps run once even if a part is missing; nothing is looked
        // up again later. Their order is fixed: GetVariables finds the row and creates the
        // counter, the icons need the row, the spacing needs the star count, and SetProgress
        // lights icons that must already exist.
        setUpDone_ = true;
        GetVariables();
        InstantiateStars();
        SetStarSpacing();
        SetProgress();
    }
    // Tells whether rounds can be counted, not whether every visual part was found.
    return rounds_ != nullptr;
}

void GameProgressUI::GetVariables() {
    std::vector<std::string> missing;
    // Notes a missing object and passes the pointer through, so one run gathers all the gaps for a
    // single log message.
    auto need = [&missing](engine::GameObject* o, const std::string& what) {
        if (!o) missing.push_back(what);
        return o;
    };
    engine::World& world = *gameObject().world();

    gradeLevelController = learners::GradeLevelController::OnGameManager();
    if (!gradeLevelController) missing.push_back("the GradeLevelController on \"GameManager\" (no round is recorded)");

    engine::GameObject* bar = need(FindBelow(gameObject(), "ProgressBar"), "\"ProgressBar\"");
    progressBar = HandleOf(bar);
    engine::GameObject* barUi = FindPath(bar, "Progress_UI");
    engine::GameObject* normalRow = FindPath(barUi, "Stars");
    engine::GameObject* missionRow = FindPath(barUi, "Stars_mission");
    // The counter does not exist yet at this point, so the answer comes straight from the level
    // controller.
    bool single = singleStarMode();
    engine::GameObject* row = need(single ? missionRow : normalRow,
                                   single ? "\"Progress_UI/Stars_mission\"" : "\"Progress_UI/Stars\"");
    // The row of the other mode is optional: it is hidden if present and not reported if absent.
    if (engine::GameObject* unused = single ? normalRow : missionRow) unused->SetActive(false);
    if (row) {
        row->SetActive(true);
        starContainer = engine::Handle<engine::Transform>(&row->transform());
        rectTransform = engine::Handle<engine::ui::RectTransform>(engine::ui::RectOf(*row));
        gridLayoutGroup = engine::Handle<engine::ui::GridLayoutGroup>(row->GetComponent<engine::ui::GridLayoutGroup>());
        if (!rectTransform) missing.push_back("a RectTransform on the star row");
        if (!gridLayoutGroup) missing.push_back("a GridLayoutGroup on the star row");
    }
    present = HandleOf(need(FindPath(barUi, "Present"), "\"Progress_UI/Present\""));

    // Names are compared whole, so neither \"ProgressBar\" nor \"Progress_UI\" is taken for
    // \"Progress\". The bar's own subtree goes first; the world is searched only when that has
    // none.
    engine::GameObject* fill = bar ? FindBelow(*bar, "Progress") : nullptr;
    if (!fill) fill = world.Find("Progress");
    progressBarRectTransform = engine::Handle<engine::ui::RectTransform>(fill ? engine::ui::RectOf(*fill) : nullptr);
    if (!progressBarRectTransform) missing.push_back("the bar's filled part \"Progress\" (with a RectTransform)");

    endBackground = HandleOf(need(FindBelow(gameObject(), "EndBackground"), "\"EndBackground\""));
    engine::GameObject* celebration = need(FindBelow(gameObject(), "PresentCelebration"), "\"PresentCelebration\"");
    presentCelebration = HandleOf(celebration);
    fireworks = HandleOf(need(FindPath(celebration, "Fireworks"), "\"PresentCelebration/Fireworks\""));
    // The game text is looked up without need(), so its absence is not reported.
    engine::GameObject* text = FindBelow(gameObject(), Game::kGameTextName);
    gameText = HandleOf(text ? text : world.Find(Game::kGameTextName));

    engine::GameObject* particles = FindBelow(gameObject(), "Canvas_Particles");
    if (!particles) particles = world.Find("Canvas_Particles");
    canvasParticles = HandleOf(need(particles, "\"Canvas_Particles\""));
    // Stays off until ReplayParticles switches it on.
    if (particles) particles->SetActive(false);

    // Without a controller rounds_ stays null. The counters then fall back to fixed values,
    // BarWidth gives 0, and Success and Fail only log an error.
    if (learners::GradeLevelController* c = gradeLevelController.Get())
        rounds_ = std::make_unique<learners::StarRounds>(*c);

    // A template already assigned takes precedence over the default one.
    if (!starUI) starUI = engine::Engine::Current().resources().Load<engine::Template>(kDefaultStarTemplate);
    if (!starUI) missing.push_back("the star icon template (starUI)");
    if (!defaultPresentSprite)
        defaultPresentSprite = engine::Engine::Current().resources().Load<engine::render::Sprite>(kDefaultPresentSprite);

    if (!missing.empty()) {
        std::string list;
        for (auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        // The hint about the template is left out only when the controller is the sole gap, since
        // that one belongs on the \"GameManager\" object. With the controller and the present both
        // missing, the hint is shown.
        bool displayMissing = !(missing.size() == 1 && !gradeLevelController);
        engine::Log::Error("GameProgressUI on '" + gameObject().path() + "': missing " + list +
                           (displayMissing ? "; put the template Templates/Lesson/Progress/ProgressUI under the canvas"
                                           : ""));
    }
}

void GameProgressUI::InstantiateStars() {
    engine::Transform* row = starContainer.Get();
    // Without a row or template no icon is made and stars stays empty; later code checks its
    // bounds.
    if (!row || !starUI || !starUI->root) return;
    bool single = singleStarMode();
    // With ten stars this makes nine icons, indexes 0 to 8.
    int count = single ? 1 : numberStarsUI() - 1;  // the tenth slot holds the present
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = gameObject().world()->Instantiate(*starUI->root, row);
        // The single icon is doubled in size; the pulse in SwarpStarSprite starts from this scale,
        // not from 1.
        if (single) icon->transform().SetLocalScale(icon->transform().localScale() * 2.0f);
        stars.push_back(icon->handle());
    }
    if (single)
        if (engine::GameObject* p = present.Get()) p->SetActive(false);
}

void GameProgressUI::SetStarSpacing() {
    engine::ui::RectTransform* row = rectTransform.Get();
    engine::ui::GridLayoutGroup* grid = gridLayoutGroup.Get();
    if (!row || !grid) return;
    // Cell plus spacing always equals one slot. A row 1000 wide with 10 stars and cells of 60
    // gives slots of 100, a spacing of 40 and a left padding of 40, so icon 0 spans 40 to 100 and
    // icon 1 spans 140 to 200. Cells wider than a slot get a negative spacing and overlap, while
    // the padding stops at 0.
    float slot = row->rect().width / float(numberStarsUI());
    grid->spacing = {slot - grid->cellSize.x, 0};
    // Each icon sits at the end of its slot, so the bar reaches a star as it lights.
    if (!singleStarMode()) grid->padding.left = std::max(0.0f, slot - grid->cellSize.x);
}

// ---- Counters -----------------------------------------------------------------------------

learners::StarRounds* GameProgressUI::Rounds() const {
    // The counter records through the level controller: never once that is gone.
    return gradeLevelController ? rounds_.get() : nullptr;
}

bool GameProgressUI::singleStarMode() const {
    // Once the counter exists it alone decides. Before that, during set-up, the controller's
    // mission flag or a random-star key other than -1 selects the single star; with no controller
    // at all the normal row is used.
    if (rounds_) return rounds_->singleStar();
    const learners::GradeLevelController* c = gradeLevelController.Get();
    if (!c) c = learners::GradeLevelController::OnGameManager();
    if (!c) return false;
    return c->weAreOnAMissionFromGod || learners::GradeLevelController::actualGameKeyRandomStar() != -1;
}
int GameProgressUI::numberStarsUI() const {
    // Follows the same fallback as singleStarMode, so the row chosen and the number of slots agree
    // even without a counter.
    return rounds_ ? rounds_->numberStars() : (singleStarMode() ? 1 : learners::GradeLevelController::maxStars);
}
int GameProgressUI::numberRoundsPerStar() const { return rounds_ ? rounds_->roundsPerStar() : 5; }
int GameProgressUI::currentStarLevel() const { return rounds_ ? rounds_->currentStarLevel() : 0; }
int GameProgressUI::currentStarRound() const { return rounds_ ? rounds_->currentStarRound() : 0; }
bool GameProgressUI::isStarEndRound() const { return rounds_ && rounds_->isStarEndRound(); }

// ---- Rounds -------------------------------------------------------------------------------

Mascot* GameProgressUI::CurrentMascot(const char* reaction) const {
    // The result may be null, after a warning, and callers must test it. The reaction text serves
    // only that warning.
    Mascot* m = mascot.Get();
    if (!m)
        engine::Log::Warning("GameProgressUI: no mascot has registered for this round; it does not show \"" +
                             std::string(reaction) + "\"");
    return m;
}

void GameProgressUI::Success() {
    // A round can end before Start has run, so the set-up is made sure of here.
    SetUp();
    learners::StarRounds* rounds = Rounds();
    if (!rounds) {
        engine::Log::Error("GameProgressUI: a won round cannot be counted or recorded without the "
                           "GradeLevelController on \"GameManager\"");
        return;
    }
    // Read before Won() moves the count on: it is the index of the star being earned. With 3 stars
    // already lit, the new one is icon 3, the fourth.
    int before = rounds->currentStarLevel();
    learners::RoundOutcome outcome = rounds->Won();
    // The mission counter is written outside the profile save of the round: commit it now, so a
    // completed slot survives the app being closed on the way back to the mission screen (on the
    // store's writer thread, after the round's save, so the frame does not wait for the disk).
    if (outcome.missionSlotDone) engine::Engine::Current().prefs().SaveInBackground();

    // Must come before reward_ is assigned: a reward still pending from the previous round is
    // delivered here and would otherwise be overwritten.
    FinishBarAnimation();
    if (outcome.starCompleted) {
        // Parked before the animation starts, because StartBarAnimation delivers it immediately
        // when the object is inactive. In single-star mode the only icon has index 0.
        reward_ = Reward{true, outcome.exerciseCompleted, singleStarMode() ? 0 : before};
        StartBarAnimation(true);
        // With ten stars this clip plays for the first nine, where before is 0 to 8; the tenth
        // brings the present, which has its own sounds.
        if (before < numberStarsUI() - 1) Audio::PlayListAudioClip(Kind::AciertoRondaEstrellaGame);
    } else {
        StartBarAnimation(false);
        Audio::PlayListAudioClip(Kind::AciertoRondaGame);
    }
    if (outcome.starCompleted)
        Audio::PlayStarCelebrationAudioClip();
    else
        Audio::PlayRoundCelebrationAudioClip();

    if (Mascot* m = CurrentMascot(outcome.starCompleted ? Mascot::kStarCompleted : Mascot::kRoundWon)) {
        if (outcome.starCompleted)
            m->SetSuccessStarMascot();
        else
            m->SetSuccessRoundMascot();
    }
}

void GameProgressUI::Fail() {
    SetUp();
    learners::StarRounds* rounds = Rounds();
    if (!rounds) {
        engine::Log::Error("GameProgressUI: a lost round cannot be recorded without the GradeLevelController on "
                           "\"GameManager\"");
        return;
    }
    rounds->Lost();
    // Stops the running animation before SetProgress; otherwise its next frame would write an
    // outdated width over the new one.
    FinishBarAnimation();
    SetProgress();
    if (Mascot* m = CurrentMascot(Mascot::kRoundLost)) m->SetFailMascot();
    Audio::PlayListAudioClip(Kind::FalloRondaGame);
    Audio::PlayRoundFailAudioClip();
}

// ---- Bar ----------------------------------------------------------------------------------

float GameProgressUI::BarWidth() const {
    // The width the bar should have for the rounds counted so far. ShownBarWidth gives the one on
    // screen, which lags behind while the bar is moving.
    const engine::ui::RectTransform* row = rectTransform.Get();
    if (!row || !rounds_) return 0;
    return row->rect().width * rounds_->BarFraction();
}

float GameProgressUI::ShownBarWidth() const {
    const engine::ui::RectTransform* fill = progressBarRectTransform.Get();
    return fill ? fill->rect().width : 0;
}

void GameProgressUI::SetBarWidth(float width) {
    if (engine::ui::RectTransform* fill = progressBarRectTransform.Get())
        fill->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, width);
}

void GameProgressUI::SetProgress() {
    SetBarWidth(BarWidth());
    shownStarLevel_ = currentStarLevel();
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* icon = stars[i].Get())
            if (Star* s = icon->GetComponent<Star>()) {
                // Icons below the level are lit: at level 3 these are 0, 1 and 2. The others are
                // switched off explicitly, so the row is also right after a reset.
                if (int(i) < shownStarLevel_)
                    s->SetStarOn();
                else
                    s->SetStarOff();
            }
}

bool GameProgressUI::animating() const {
    // An undelivered reward counts as animating even when no routine runs. The scheduler is asked
    // as well, because a stored routine handle alone does not prove that it is still running.
    return reward_.pending || (barRoutine_ && gameObject().world()->scheduler().IsRunning(barRoutine_));
}

void GameProgressUI::StartBarAnimation(bool towardsStar) {
    if (!gameObject().activeInHierarchy()) {
        // No frames to animate on: show the end at once.
        SetBarWidth(BarWidth());
        // Does nothing when the round earned no star, as no reward is pending then.
        DeliverReward();
        return;
    }
    barRoutine_ = StartRoutine(SetAnimatedProgress(kBarAnimationTime, towardsStar));
}

// Leaves the bar at the width it has reached. Success goes on animating from there, while the
// other callers follow with SetProgress, which sets the final width.
void GameProgressUI::FinishBarAnimation() {
    if (barRoutine_) {
        StopRoutine(barRoutine_);
        barRoutine_ = {};
    }
    // The star the bar was heading for is earned whatever happens next: show it now.
    DeliverReward();
}

engine::Routine GameProgressUI::SetAnimatedProgress(float animationTime, bool animateNextStar) {
    // Starts from the width on screen, so an animation that follows an interrupted one continues
    // without a jump.
    float start = ShownBarWidth();
    float end = BarWidth();
    double t0 = engine::GetTime().time();
    for (;;) {
        // The elapsed share of the time, where a time of 0 or less counts as finished. Going from
        // 100 to 200 in 0.5 seconds, the bar is at f = 0.4 and width 140 after 0.2 seconds.
        double f = animationTime > 0 ? (engine::GetTime().time() - t0) / animationTime : 1;
        if (f >= 1) break;
        SetBarWidth(start + (end - start) * float(std::clamp(f, 0.0, 1.0)));
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing the last step, so the exact end width is set here.
    SetBarWidth(end);
    // Cleared before the reward goes out, so that FinishBarAnimation does not later try to stop a
    // routine that has ended.
    barRoutine_ = {};
    if (animateNextStar) DeliverReward();
}

// ---- Rewards ------------------------------------------------------------------------------

void GameProgressUI::DeliverReward() {
    if (!reward_.pending) return;
    // Copied and cleared before anything is shown, so a reward is handed out once although both
    // the routine and FinishBarAnimation call this.
    Reward r = reward_;
    reward_ = {};
    // The round that completes the exercise shows the present in place of a star icon's spin.
    if (r.present) {
        shownStarLevel_ = currentStarLevel();
        UnlockPresent();
        return;
    }
    shownStarLevel_ = std::max(shownStarLevel_, r.starIndex + 1);
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    // Without an icon the burst plays wherever it last was.
    engine::GameObject* icon =
        r.starIndex >= 0 && size_t(r.starIndex) < stars.size() ? stars[size_t(r.starIndex)].Get() : nullptr;
    ReplayParticles(icon);
    SwarpStarSprite(r.starIndex);
    Audio::PlayListAudioClip(Kind::EstrellaGame);
}

void GameProgressUI::ReplayParticles(engine::GameObject* at) {
    engine::GameObject* burst = canvasParticles.Get();
    if (!burst) return;
    if (at) {
        // An element never laid out yet would take its data position on its first layout and
        // forget this move: lay it out first.
        if (engine::ui::RectTransform* rt = engine::ui::RectOf(*burst)) rt->Resolve();
        burst->transform().SetPosition(at->transform().position());
    }
    // Off and on again, so the burst restarts even if an earlier one left the object active.
    burst->SetActive(false);
    burst->SetActive(true);
}

void GameProgressUI::SwarpStarSprite(int index) {
    if (index < 0 || size_t(index) >= stars.size()) return;
    engine::GameObject* icon = stars[size_t(index)].Get();
    if (!icon) return;
    if (Star* s = icon->GetComponent<Star>()) s->SetStarOn();
    engine::Transform& t = icon->transform();
    // An earlier spin of this icon ends first, so the pulse starts from the icon's own scale.
    engine::tween::Kill(*icon, true);
    t.SetLocalEulerAngles({0, 0, 0});
    engine::tween::LocalRotate(t, {0, 0, -360}, 1, engine::RotateMode::FullTurn).SetEase(engine::Ease::OutQuad);
    // Two yoyo loops go out and back: an icon of scale 2 grows to 6 in 0.25 seconds and is back at
    // 2 after 0.5, while the turn above lasts the full second.
    engine::tween::Scale(t, t.localScale() * 3.0f, 0.25)
        .SetEase(engine::Ease::InQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void GameProgressUI::UnlockPresent() {
    std::optional<learners::Costume> costume;
    engine::GameObject* gm = gameObject().world()->Find(Game::kGameManagerName);
    learners::StudentCostumeManager* costumes = gm ? gm->GetComponent<learners::StudentCostumeManager>() : nullptr;
    // The manager on \"GameManager\" is preferred; Ref() is asked only if that object or its
    // component is missing.
    if (!costumes) costumes = learners::StudentCostumeManager::Ref();
    if (costumes)
        costume = costumes->UnlockNewCostume();
    else
        engine::Log::Error("GameProgressUI: no StudentCostumeManager on \"GameManager\"; the present holds no costume");

    engine::GameObject* celebration = presentCelebration.Get();
    if (celebration) {
        celebration->SetActive(true);
        if (engine::GameObject* alias = FindPath(celebration, "PresentReward/Alias")) {
            auto* text = alias->GetComponent<foundation::LoadText>();
            if (!text) text = alias->AddComponent<foundation::LoadText>();
            text->autoSetText = false;
            // An empty costume covers two cases, no manager and nothing left to unlock; both show
            // the same text.
            text->SetText(costume ? costume->textIndex : learners::StudentCostumeManager::kNoCostumeLeftTextId);
        }
        if (engine::GameObject* picture = FindPath(celebration, "PresentReward/ScratchMe"))
            if (auto* image = picture->GetComponent<engine::ui::Image>())
                image->sprite = costume && costume->avatar ? costume->avatar : defaultPresentSprite;
        if (engine::GameObject* card = FindPath(celebration, "PresentReward")) {
            engine::Transform& t = card->transform();
            // The resting scale is read before the card is shrunk, since it is the tween's target.
            // A card at scale 1 starts at 0.3, and OutBack carries it slightly past 1 before it
            // settles.
            engine::Vec3 rest = t.localScale();
            t.SetLocalScale(rest * 0.3f);
            engine::tween::Scale(t, rest, 0.6).SetEase(engine::Ease::OutBack);
        }
    }
    StartRoutine(ActiveFireworks());

    if (engine::GameObject* bg = endBackground.Get()) {
        bg->SetActive(true);
        // The background and everything on it but its first child go to full alpha; the first
        // child (the glow) to half. Each fade owns its own graphics, so the two never fight.
        foundation::Fade& fade = FadeOn(*bg);
        if (!fade.gotImages) {
            if (auto* image = bg->GetComponent<engine::ui::Image>()) fade.images.push_back(image->handle<engine::ui::Image>());
            // Starts at 1 to leave out the first child, which gets its own fade further down.
            for (size_t i = 1; i < bg->children().size(); ++i) fade.GetImages(*bg->children()[i]);
            // Marks the list as collected, so a later present does not add the same images again.
            fade.gotImages = true;
        }
        // Alpha goes to 0 before the fade starts, so the background just switched on does not
        // flash up in full.
        fade.InstantAlphaChange(0);
        StartRoutine(fade.FadeAnimationAlphaObjective(2, 0, 1));
        if (!bg->children().empty()) {
            foundation::Fade& glow = FadeOn(*bg->children().front());
            glow.InstantAlphaChange(0);
            StartRoutine(glow.FadeAnimationAlphaObjective(2, 0, 0.5f));
        }
    }
    Audio::PlayListAudioClip(Kind::EfectoReward);
    Audio::PlayListAudioClip(Kind::CelebracionReward);
}

engine::Routine GameProgressUI::ActiveFireworks() {
    co_await engine::WaitSeconds(2);
    // Looked up again after the wait, because the object may have been destroyed meanwhile. The
    // burst comes over the card at 2 seconds, the fireworks with their sound at 2.5.
    engine::GameObject* celebration = presentCelebration.Get();
    ReplayParticles(celebration ? FindPath(celebration, "PresentReward") : nullptr);
    co_await engine::WaitSeconds(0.5);
    if (engine::GameObject* f = fireworks.Get()) f->SetActive(true);
    Audio::PlayListAudioClip(Kind::FuegosArtificialesReward);
}

// ---- Developer controls -------------------------------------------------------------------

void GameProgressUI::Update() {
    if (!DeveloperOptions::keysEnabled) return;
    const engine::Input& input = engine::Engine::Current().input();
    // The keys are tested independently, so several pressed in one frame all take effect, in this
    // order.
    if (input.GetKeyDown("q")) DebugSuccessProgressButton();
    if (input.GetKeyDown("w")) DebugCheatProgressButton();
    if (input.GetKeyDown("e")) DebugFailProgressButton();
    if (input.GetKeyDown("r")) DebugResetProgressButton();
}

void GameProgressUI::EndCurrentRound(bool success) {
    engine::GameObject* container = gameObject().world()->Find(Game::kLayoutContainerName);
    Game* game = nullptr;
    // Only the first child of the container is examined; a Game component on a later child is not
    // found.
    if (container && container->transform().childCount() > 0)
        game = container->transform().GetChild(0).gameObject().GetComponent<Game>();
    if (!game) {
        engine::Log::Warning("GameProgressUI: no round is being played under \"" +
                             std::string(Game::kLayoutContainerName) + "\" to end");
        return;
    }
    game->GameEnd(success, 0);
}

void GameProgressUI::DebugSuccessProgressButton() { EndCurrentRound(true); }

// With 5 rounds per star and 1 already won, the loop wins 3 more without sound or mascot, and
// ending the current round supplies the fifth. If no round is in play, EndCurrentRound only warns
// and the star stays one round short.
void GameProgressUI::DebugCheatProgressButton() {
    SetUp();
    learners::StarRounds* rounds = Rounds();
    if (!rounds) return;
    // Win the star's rounds but the last; the round ended now completes the star the usual way,
    // with its reward and its continuation (the present, the mission screen, a replay).
    while (rounds->currentStarRound() < rounds->roundsPerStar() - 1) rounds->Won();
    FinishBarAnimation();
    SetProgress();
    EndCurrentRound(true);
}

void GameProgressUI::DebugFailProgressButton() { EndCurrentRound(false); }

void GameProgressUI::DebugResetProgressButton() {
    SetUp();
    learners::GradeLevelController* c = gradeLevelController.Get();
    if (!c) return;
    c->ResetLevel();
    // The counter is built anew from the controller after ResetLevel, so it does not carry on with
    // the state it held before.
    rounds_ = std::make_unique<learners::StarRounds>(*c);
    // Comes before SetProgress because a pending reward may still light a star, which the redraw
    // then switches off.
    FinishBarAnimation();
    SetProgress();
    EndCurrentRound(false);
}

float GameProgressUI::MoreWaitTime(float current) {
    // Rounding to whole hundredths keeps float errors from piling up over repeated presses: 0.1f +
    // 0.05 comes out slightly above 0.15 and is brought back to 0.15.
    return float(std::nearbyint((double(current) + 0.05) * 100) / 100);
}

float GameProgressUI::LessWaitTime(float current) {
    // Stops at 0 instead of going negative: 0.12 becomes 0.07, then 0.02, then 0.
    if (current < 0.05f) return 0;
    return float(std::nearbyint((double(current) - 0.05) * 100) / 100);
}

namespace {
// Two decimals suffice, as the steps round to hundredths. Without the tag object the new time
// still applies and just is not displayed.
void ShowWaitTime() {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(Audio::waitTimeAudio));
    if (engine::GameObject* tag = engine::GetWorld().Find("DEBUG2/TimeAudios/Tag"))
        foundation::LabelKinds::Write(*tag, text);
}
}  // namespace

void GameProgressUI::Debug2MoreWaitTimeAudio() {
    Audio::waitTimeAudio = MoreWaitTime(Audio::waitTimeAudio);
    ShowWaitTime();
}

void GameProgressUI::Debug2LessWaitTimeAudio() {
    Audio::waitTimeAudio = LessWaitTime(Audio::waitTimeAudio);
    ShowWaitTime();
}

void GameProgressUI::Debug2ReadLastSentence() { StartRoutine(Audio::ReadText(Audio::lastSentenceRead)); }

}  // namespace lesson
