// The app's sound hub. It knows eighteen sound kinds, each with clips and a volume set on the
// controller's object; playing a kind picks one of its clips at random and plays it on a fresh
// copy of the sound-object template "Audios/AudioGO". Music kinds loop, survive scene loads and
// fade out on their own when the app leaves the scenes they belong to; loud feedback kinds cut
// off the spoken sentence. It also plays the praise of the current language, single voice clips
// by name (numbers while counting) and whole spoken sentences (ReadText).
//
// The play operations are static and work from any scene: the first AudioController to start
// copies its clip lists into process-wide state, and a later one (in another scene) replaces
// them with its own.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/routine.hpp"

namespace engine {
struct Template;
class AudioSource;
}  // namespace engine

namespace foundation {

// The sound kinds, in value order: X(name).
#define EM_AUDIO_TYPES(X)                                                                                     \
    X(MusicaSplash) X(BoingArdillaSplash) X(RisaArdillaSplash) X(MusicaMenu) X(BotonMenu) X(MusicaMision)     \
    X(CofreMision) X(AciertoRondaGame) X(FalloRondaGame) X(AciertoRondaEstrellaGame) X(EstrellaGame)          \
    X(TapGame) X(DragGame) X(DropAciertoGame) X(DropFalloGame) X(EfectoReward) X(CelebracionReward)           \
    X(FuegosArtificialesReward)

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

class AudioController : public engine::Component {
public:
    enum class AudioTypes {
#define EM_AUDIO_ENUM(name) name,
        EM_AUDIO_TYPES(EM_AUDIO_ENUM)
#undef EM_AUDIO_ENUM
    };
    static constexpr int kAudioTypeCount = 18;

    // How a kind plays.
    struct KindTraits {
        bool loops;            // music: loops until its own component stops it
        bool survivesLoads;    // kept across scene loads
        bool cutsOffSpeech;    // loud feedback: the spoken sentence stops
    };
    static KindTraits Traits(AudioTypes type);

    static constexpr const char* kTemplatePath = "Audios/AudioGO";
    static constexpr const char* kRoundCelebrationFolder = "CelebracionRonda";
    static constexpr const char* kRoundFailFolder = "BajonazoRonda";
    static constexpr const char* kStarCelebrationFolder = "CelebracionEstrella";
    static constexpr float kReadingDelay = 0.5f;  // seconds before the first clip of a sentence

    // ---- Per kind, set on the object: the clips (named like the kind) and the volume ----
#define EM_AUDIO_FIELDS(name) \
    ClipList name;            \
    float name##Volumen = 1;
    EM_AUDIO_TYPES(EM_AUDIO_FIELDS)
#undef EM_AUDIO_FIELDS

    // The clips and volume of a kind on this object.
    ClipList& ClipsOf(AudioTypes type);
    float& VolumeOf(AudioTypes type);

    // ---- Process-wide state ----
    // The static twins of the per-kind fields, which the play operations use.
    static inline std::array<ClipList, kAudioTypeCount> clipsStatic{};
    static inline std::array<float, kAudioTypeCount> volumeStatic = [] {
        std::array<float, kAudioTypeCount> v{};
        v.fill(1.0f);
        return v;
    }();
    // Never destroyed at exit: the template's objects must not outlive the engine's object table.
    static inline std::shared_ptr<engine::Template>& audioGO = *new std::shared_ptr<engine::Template>();
    static inline engine::Handle<engine::GameObject> menuMusicGO;
    static inline engine::Handle<engine::GameObject> missionMusicGO;
    static inline ClipList roundCelebrationClips, roundFailClips, starCelebrationClips;
    // The language folder the praise sets were last loaded for by a praise operation.
    static inline std::string audioPath;
    // Speech state (see ReadText).
    static inline bool readingText = false;
    static inline std::string lastSentenceRead;
    static inline bool stopReading = false;
    static inline engine::Handle<engine::GameObject> readTextGO;
    static inline float waitTimeAudio = 0;

    // Creation: loads the template and copies this object's lists and volumes into the static
    // twins (before anything of its scene can play on its first frame).
    void Awake() override;
    // First frame: waits for the profile, then loads the praise sets of its language.
    void Start() override;

    // ---- Sounds ----
    // One random clip of the kind. Nothing for a kind without clips (logged), nor for menu or
    // mission music while that music plays.
    static void PlayListAudioClip(AudioTypes audioType);
    // Timed routine: waits `waitTime` seconds of game time, then plays the kind.
    static engine::Routine PlayListAudioClip(AudioTypes audioType, float waitTime);
    // The voice clip "Audios\L\<clipName>_L" of the current voice language, when it exists;
    // nothing (and no message) otherwise. Counting passes a number ("7") or its count form ("7;").
    static void PlayAudioClip(const std::string& clipName);
    // A fresh sound object plays the clip once; nothing for a null clip.
    static void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip);

    // ---- Praise of the current language ----
    // Each reloads the three sets when the language changed since the last praise, stops the
    // spoken sentence, and plays one clip of its set (nothing for an empty set).
    static void PlayRoundCelebrationAudioClip();
    static void PlayRoundFailAudioClip();
    static void PlayStarCelebrationAudioClip();
    // Loads every clip of path + "CelebracionRonda", "BajonazoRonda" and "CelebracionEstrella".
    static void GetResourcesAudios(const std::string& path);

    // ---- Speech ----
    // Timed routine that speaks a sentence as shown on screen, markup included, by chaining
    // voice clips; start it on the component whose life it should share:
    //     game.StartRoutine(AudioController::ReadText(sentence));
    // A newer reading, or a loud feedback sound, cuts it off. readingText is true from the
    // start of a sentence until the current reading ends (its last clip done, cut off, or its
    // host destroyed mid-sentence); a reading a newer one took over leaves it to the newer one.
    // lastSentenceRead keeps the text. When the host dies mid-sentence, the reading's sound
    // object goes with it.
    static engine::Routine ReadText(std::string text);

    // The genders of the spoken "1"s of the latest composed sentence, in order (Spanish). The
    // sentence composer installs its queue here; without one the queue is empty.
    static void SetOneGenderQueue(std::function<std::vector<std::string>()> source);
    static std::vector<std::string> OneGenderQueue();

    // The language whose voice speaks: the profile's, else the language texts are shown in.
    static std::string VoiceLanguageName();
    // Whether a profile is loaded (the praise sets wait for it).
    static bool ProfileLoaded();

    // A fresh copy of the sound-object template as a root of the active scene, with its audio
    // source (a bare object with a source when the template is missing, logged).
    static engine::GameObject* MakeSoundObject();

    // Tests and tools: forgets every process-wide value (lists, template, music, speech flags).
    static void ResetState();

private:
    engine::Routine LateStart();
};

// Registers AudioController, MenuMusic, MissionMusic, StartMenuMusic, ButtonSound and
// ReadAgainButton.
void RegisterAudioComponentTypes();

}  // namespace foundation

#define EM_AUDIO_NAME(name) {#name, foundation::AudioController::AudioTypes::name},
template <>
struct engine::EnumNames<foundation::AudioController::AudioTypes> {
    static std::span<const std::pair<std::string_view, foundation::AudioController::AudioTypes>> Values() {
        static const std::pair<std::string_view, foundation::AudioController::AudioTypes> values[] = {
            EM_AUDIO_TYPES(EM_AUDIO_NAME)};
        return values;
    }
};
#undef EM_AUDIO_NAME
