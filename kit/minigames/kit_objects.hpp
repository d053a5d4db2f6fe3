// Small helpers the kit's minigames share: names of instantiated templates, the randomizer
// objects kept across rounds, and the count clips of the voice's language.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/games/randomizers.hpp"

namespace kit::menus {
class EndPanel;
}

namespace kit::minigames {

// After a correct answer: +1 on the progress, then the result, unless this very answer earned
// the present (the progression shows it, and nothing moves on by itself). Returns whether the
// result was shown. An answer after the present was reached writes nothing and shows the result.
bool RecordCorrectAnswer(games::MinigameProgression* progress, menus::EndPanel* panel);
// After a wrong answer: -1 on the progress, then the result.
void RecordWrongAnswer(games::MinigameProgression* progress, menus::EndPanel* panel);
// The clip of a won round: the plain one, or the one of the answer that would complete a star.
void ChooseWinClip(games::MinigameProgression* progress, const std::shared_ptr<engine::AudioClip>& good,
                   const std::shared_ptr<engine::AudioClip>& win);

// Removes "(Clone)" from an instantiated object's name, so that it is found by its template's name.
void StripClone(engine::GameObject& o);

// The count clips of the language the voice speaks: entry k says k + 1, for 1 to 20 (a missing
// clip is an empty entry).
std::vector<std::shared_ptr<engine::AudioClip>> CountClipsOfTheVoice();

// The randomizer of the game's key and difficulty, kept from the earlier rounds, or a new one from
// the template (null, logged, when there is neither).
template <class R>
R* FindOrMakeRandomizer(const engine::Component& game, std::string_view base,
                        const std::shared_ptr<engine::Template>& prefab, const games::MinigameProgression& progress) {
    engine::World& world = engine::GetWorld();
    const std::string name = games::RandomizerName(base, progress.GameKey, progress.GameDifficulty);
    engine::GameObject* o = world.Find(name);
    if (!o) {
        if (!prefab || !prefab->root) {
            engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() +
                               "': no \"ItemRandomPrefab\" to make the randomizer from");
            return nullptr;
        }
        o = world.Instantiate(*prefab->root);
        o->SetName(name);
    }
    R* r = o->GetComponent<R>();
    if (!r)
        engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': the object '" + name +
                           "' has no " + std::string(typeid(R).name()));
    return r;
}

}  // namespace kit::minigames
