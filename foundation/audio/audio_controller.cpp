#include "foundation/audio/audio_controller.hpp"

#include <stdexcept>

#include "engine/audio/audio_source.hpp"
#include "engine/device/device.hpp"
#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "foundation/audio/music.hpp"
#include "foundation/audio/speech.hpp"
#include "foundation/language_controller.hpp"

namespace foundation {
namespace {

using Type = AudioController::AudioTypes;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

constexpr AudioController::KindTraits kTraits[AudioController::kAudioTypeCount] = {
    {false, false, false},  // MusicaSplash
    {false, false, false},  // BoingArdillaSplash
    {false, false, false},  // RisaArdillaSplash
    {true, true, false},    // MusicaMenu
    {false, true, false},   // BotonMenu
    {true, true, false},    // MusicaMision
    {false, false, false},  // CofreMision
    {false, false, true},   // AciertoRondaGame
    {false, false, true},   // FalloRondaGame
    {false, false, true},   // AciertoRondaEstrellaGame
    {false, false, true},   // EstrellaGame
    {false, false, false},  // TapGame
    {false, false, false},  // DragGame
    {false, false, false},  // DropAciertoGame
    {false, false, false},  // DropFalloGame
    {false, false, true},   // EfectoReward
    {false, false, true},   // CelebracionReward
    {false, false, true},   // FuegosArtificialesReward
};

std::function<std::vector<std::string>()>& GenderSource() {
    static std::function<std::vector<std::string>()> source;
    return source;
}

bool templateReported = false;

// A one-shot sound object goes once its clip has played (game time, like the clip itself).
engine::Routine DestroyAfter(engine::Handle<GameObject> object, double seconds) {
    co_await engine::WaitSeconds(seconds);
    if (GameObject* o = object.Get(); o && o->world()) o->world()->Destroy(o);
}

// Owns the sound object of one reading: whichever way the reading's routine ends (its last
// clip, an interruption, or its host being destroyed or deactivated, which frees the routine
// without running its remaining steps), the sound object is destroyed with it.
// A reading's sound object, and the end of that reading: when the reading is still the
// current one (no newer sentence took over), its end, normal or not (the host destroyed with
// the routine), is the end of speaking.
struct ReadingSoundObject {
    engine::Handle<GameObject> object;
    ReadingSoundObject() = default;
    ReadingSoundObject(const ReadingSoundObject&) = delete;
    ReadingSoundObject& operator=(const ReadingSoundObject&) = delete;
    ~ReadingSoundObject() { Finish(); }
    void Finish() {
        if (object.Id() && AudioController::readTextGO == object) {
            AudioController::readingText = false;
            AudioController::stopReading = false;
        }
        if (GameObject* o = object.Get(); o && o->world()) o->world()->Destroy(o);
        object.Reset();
    }
};

template <class T>
T* PickRandom(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return const_cast<T*>(&list[size_t(engine::Random::Shared().Range(0, int(list.size())))]);
}

void PlayPraise(ClipList& set) {
    std::string folder = speech::VoiceFolder(AudioController::VoiceLanguageName());
    if (folder != AudioController::audioPath) {
        AudioController::audioPath = folder;
        AudioController::GetResourcesAudios(folder);
    }
    AudioController::stopReading = true;
    if (auto* clip = PickRandom(set)) AudioController::PlayAudioClip(*clip);
}

}  // namespace

AudioController::KindTraits AudioController::Traits(AudioTypes type) {
    int i = int(type);
    if (i < 0 || i >= kAudioTypeCount) return {false, false, false};
    return kTraits[i];
}

ClipList& AudioController::ClipsOf(AudioTypes type) {
    switch (type) {
#define EM_AUDIO_CASE(name) \
    case AudioTypes::name: return name;
        EM_AUDIO_TYPES(EM_AUDIO_CASE)
#undef EM_AUDIO_CASE
    }
    throw std::out_of_range("AudioController: no sound kind " + std::to_string(int(type)));
}

float& AudioController::VolumeOf(AudioTypes type) {
    switch (type) {
#define EM_AUDIO_CASE(name) \
    case AudioTypes::name: return name##Volumen;
        EM_AUDIO_TYPES(EM_AUDIO_CASE)
#undef EM_AUDIO_CASE
    }
    throw std::out_of_range("AudioController: no sound kind " + std::to_string(int(type)));
}

void AudioController::Awake() {
    // The lists are copied at creation rather than on the first frame, so that anything else in
    // the same scene can already play on its own first frame or fixed step.
    audioGO = engine::Engine::Current().resources().Load<engine::Template>(kTemplatePath);
    templateReported = false;
    if (!audioGO)
        engine::Log::Error(std::string("AudioController: no sound-object template at '") + kTemplatePath +
                           "'; sounds play on bare objects until data/" + kTemplatePath + ".json exists");
    for (int i = 0; i < kAudioTypeCount; ++i) {
        clipsStatic[size_t(i)] = ClipsOf(AudioTypes(i));
        volumeStatic[size_t(i)] = VolumeOf(AudioTypes(i));
    }
    // Only the profile's language is held: a change of language lets the praise of the old one
    // go at once (the next praise loads the new language's).
    LanguageController::LanguageUpdatedEvent().Subscribe(
        [] {
            roundCelebrationClips.clear();
            roundFailClips.clear();
            starCelebrationClips.clear();
            audioPath.clear();
        },
        handle<engine::Object>());
}

void AudioController::Start() { StartRoutine(LateStart()); }

engine::Routine AudioController::LateStart() {
    while (!ProfileLoaded()) co_await engine::NextFrame();
    GetResourcesAudios(speech::VoiceFolder(VoiceLanguageName()));
}

GameObject* AudioController::MakeSoundObject() {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng) return nullptr;
    if (!audioGO && !templateReported) {
        audioGO = eng->resources().Load<engine::Template>(kTemplatePath);
        if (!audioGO) {
            engine::Log::Error(std::string("AudioController: no sound-object template at '") + kTemplatePath +
                               "'; playing on a bare object with an audio source");
            templateReported = true;
        }
    }
    GameObject* o = audioGO && audioGO->root ? eng->world().Instantiate(*audioGO->root)
                                             : eng->world().CreateObject("AudioGO(Clone)");
    if (!o->GetComponent<AudioSource>()) {
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    return o;
}

void AudioController::PlayListAudioClip(AudioTypes audioType) {
    const int index = int(audioType);
    if (index < 0 || index >= kAudioTypeCount) return;
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng) return;
    if (audioType == AudioTypes::MusicaMenu && menuMusicGO) return;
    if (audioType == AudioTypes::MusicaMision && missionMusicGO) return;
    const KindTraits traits = kTraits[index];
    if (traits.cutsOffSpeech) stopReading = true;
    const ClipList& list = clipsStatic[size_t(index)];
    const std::string_view kind = engine::EnumToString(audioType);
    auto* picked = PickRandom(list);
    if (!picked || !*picked) {
        engine::Log::Error("AudioController: the sound kind " + std::string(kind) + " has no clip to play; add clips to "
                           "the list '" + std::string(kind) + "' of the scene's AudioController");
        return;
    }
    std::shared_ptr<AudioClip> clip = *picked;
    GameObject* o = MakeSoundObject();
    auto* source = o->GetComponent<AudioSource>();
    source->SetVolume(volumeStatic[size_t(index)]);
    source->clip = clip;
    source->loop = traits.loops;
    source->Play();
    if (!traits.loops) source->StartRoutine(DestroyAfter(o->handle(), clip->length()));
    if (traits.survivesLoads) eng->world().DontDestroyOnLoad(o);
    // The music records itself at once (and again when its component starts), so that a second
    // request in the same frame cannot start a second copy of the loop.
    if (audioType == AudioTypes::MusicaMenu) {
        o->AddComponent<MenuMusic>();
        menuMusicGO = o->handle();
    } else if (audioType == AudioTypes::MusicaMision) {
        o->AddComponent<MissionMusic>();
        missionMusicGO = o->handle();
    }
}

engine::Routine AudioController::PlayListAudioClip(AudioTypes audioType, float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    PlayListAudioClip(audioType);
}

void AudioController::PlayAudioClip(const std::string& clipName) {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng) return;
    const std::string language = VoiceLanguageName();
    if (auto clip = AudioClip::LoadIfExists(eng->resources(), speech::VoiceFolder(language) + clipName + "_" + language))
        PlayAudioClip(clip);
}

void AudioController::PlayAudioClip(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    GameObject* o = MakeSoundObject();
    if (!o) return;
    auto* source = o->GetComponent<AudioSource>();
    source->clip = clip;
    source->loop = false;
    source->Play();
    source->StartRoutine(DestroyAfter(o->handle(), clip->length()));
}

void AudioController::PlayRoundCelebrationAudioClip() { PlayPraise(roundCelebrationClips); }
void AudioController::PlayRoundFailAudioClip() { PlayPraise(roundFailClips); }
void AudioController::PlayStarCelebrationAudioClip() { PlayPraise(starCelebrationClips); }

void AudioController::GetResourcesAudios(const std::string& path) {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng) return;
    roundCelebrationClips = AudioClip::LoadAll(eng->resources(), path + kRoundCelebrationFolder);
    roundFailClips = AudioClip::LoadAll(eng->resources(), path + kRoundFailFolder);
    starCelebrationClips = AudioClip::LoadAll(eng->resources(), path + kStarCelebrationFolder);
}

void AudioController::SetOneGenderQueue(std::function<std::vector<std::string>()> source) {
    GenderSource() = std::move(source);
}

std::vector<std::string> AudioController::OneGenderQueue() {
    auto& source = GenderSource();
    return source ? source() : std::vector<std::string>{};
}

bool AudioController::ProfileLoaded() {
    const auto& binding = LanguageController::profileBinding();
    return binding.get && binding.get().has_value();
}

std::string AudioController::VoiceLanguageName() {
    const auto& binding = LanguageController::profileBinding();
    if (binding.get)
        if (auto language = binding.get()) return std::string(engine::SystemLanguageName(*language));
    if (LanguageController::IsTableLoaded()) return std::string(engine::SystemLanguageName(LanguageController::CurrentLanguage()));
    return "English";
}

engine::Routine AudioController::ReadText(std::string text) {
    readingText = true;
    lastSentenceRead = text;
    engine::Engine& eng = engine::Engine::Current();

    const std::string language = VoiceLanguageName();
    std::vector<std::string> words = speech::SplitWords(speech::NormaliseSentence(text));
    if (language == engine::SystemLanguageName(engine::SystemLanguage::Spanish))
        speech::ApplyOneGenders(words, OneGenderQueue());
    std::vector<std::shared_ptr<AudioClip>> clips;
    speech::MatchPhrases(words, language, [&](const std::string& path) {
        auto clip = AudioClip::LoadIfExists(eng.resources(), path);
        if (!clip) return false;
        clips.push_back(std::move(clip));
        return true;
    });

    stopReading = false;
    ReadingSoundObject own;
    own.object = MakeSoundObject()->handle();
    readTextGO = own.object;
    engine::Handle<AudioSource> source(own.object->GetComponent<AudioSource>());

    co_await engine::WaitSeconds(kReadingDelay);

    // Cut off: by a feedback sound (stopReading, for the current reading) or by a newer reading
    // (which owns stopReading from its start on).
    auto cutOff = [&] { return !(readTextGO == own.object) || stopReading; };
    for (const auto& clip : clips) {
        if (cutOff()) break;  // the rest of the sentence is dropped
        AudioSource* s = source.Get();
        if (!s) break;  // the sound object was destroyed under the reading (a scene load)
        s->clip = clip;
        s->Play();
        const double finish = eng.time().time() + clip->length() + waitTimeAudio;
        while (eng.time().time() + 1e-9 < finish) {
            if (cutOff()) {
                if (AudioSource* playing = source.Get()) playing->Stop();
                break;
            }
            co_await engine::NextFrame();
        }
    }
    own.Finish();
}

void AudioController::ResetState() {
    for (auto& list : clipsStatic) list.clear();
    volumeStatic.fill(1.0f);
    audioGO.reset();
    templateReported = false;
    menuMusicGO.Reset();
    missionMusicGO.Reset();
    roundCelebrationClips.clear();
    roundFailClips.clear();
    starCelebrationClips.clear();
    audioPath.clear();
    readingText = false;
    lastSentenceRead.clear();
    stopReading = false;
    readTextGO.Reset();
    waitTimeAudio = 0;
    GenderSource() = nullptr;
}

}  // namespace foundation
