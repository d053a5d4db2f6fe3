/*
 * Turns an answer into stored progress and a shown result: the progress changes first, then the
 * end panel is told, and the stored present flag, compared before and after, decides whether the
 * panel stays silent. The win clip is chosen from the same stored values. The remaining helpers
 * give instantiated objects their template's name back and load the number clips.
 */
#include "kit/minigames/kit_objects.hpp"

#include "foundation/audio/audio_controller.hpp"
#include "foundation/audio/speech.hpp"
#include "kit/core/audio_player.hpp"
#include "kit/core/config.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/menus/end_panel.hpp"

namespace kit::minigames {

namespace {
bool StoredPresent(const games::MinigameProgression& p) {
    return core::KitPrefs::GetInt(core::ProgressKeys::Present(p.GameKey, p.GameDifficulty)) == 1;
}
}  // namespace

bool RecordCorrectAnswer(games::MinigameProgression* progress, menus::EndPanel* panel) {
    // Has to be read before IncreaseProgress, which can change it. Stored 0 and then 1 means
    // earned just now, so false comes back; 1 both times returns true.
    const bool before = progress && StoredPresent(*progress);
    if (progress) progress->IncreaseProgress(+1);
    const bool earned = progress && !before && StoredPresent(*progress);
    if (!earned && panel) panel->ShowResult(true);
    return !earned;
}

void RecordWrongAnswer(games::MinigameProgression* progress, menus::EndPanel* panel) {
    if (progress) progress->IncreaseProgress(-1);
    if (panel) panel->ShowResult(false);
}

void ChooseWinClip(games::MinigameProgression* progress, const std::shared_ptr<engine::AudioClip>& good,
                   const std::shared_ptr<engine::AudioClip>& win) {
    if (!progress) return;
    core::AudioPlayer* player = progress->AudioPlayer.Get();
    int bar = core::KitPrefs::GetInt(core::ProgressKeys::BarLevel(progress->GameKey, progress->GameDifficulty));
    // A stored bar of 3 still gives the plain clip, 4 the win clip.
    if (player) player->GameWin = bar < 4 ? good : win;
}

void StripClone(engine::GameObject& o) {
    std::string name = o.name();
    const std::string clone = core::config::Names::GameObjects::InstantiatedClone;
    // Loops because a copy of a copy carries the mark twice.
    for (size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
    o.SetName(name);
}

std::vector<std::shared_ptr<engine::AudioClip>> CountClipsOfTheVoice() {
    const std::string language = foundation::AudioController::VoiceLanguageName();
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Missing clips are pushed too, so that index n - 1 stays the number n.
    for (int n = 1; n <= 20; ++n)
        clips.push_back(engine::AudioClip::LoadIfExists(foundation::speech::ClipPath(language, std::to_string(n), true)));
    return clips;
}

}  // namespace kit::minigames
