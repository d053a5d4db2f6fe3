// Sound kinds, music that outlives scene loads and stops where it does not belong, praise that
// follows the language, and voice clips by name.
#include "audio_fixture.hpp"
#include "engine/log.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/button_sound.hpp"
#include "foundation/audio/music.hpp"
#include "foundation/audio/read_again_button.hpp"
#include "foundation/scene_loader.hpp"

using namespace audio_test;
using foundation::AudioController;
using foundation::SceneType;
using AT = foundation::AudioController::AudioTypes;

namespace {

class SoundsTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Clip("Audios/Sounds/Menu", 1.0);
        Clip("Audios/Sounds/Mission", 1.0);
        Clip("Audios/Sounds/Click", 0.5);
        Clip("Audios/Sounds/Tap", 0.25);
        Clip("Audios/Sounds/Win", 0.75);
        Clip("Audios/English/CelebracionRonda/Great", 0.5);
        Clip("Audios/English/CelebracionRonda/Jingle1", 0.5);
        Clip("Audios/Spanish/CelebracionRonda/Genial", 0.5);
        Clip("Audios/English/7;_English", 0.5);
        Clip("Audios/English/a_English", 2.0);
        StartEngine();
        // The persistent manager with the scene loader the music watches.
        engine::GameObject* gm = eng->world().CreateObject("GameManager");
        eng->world().DontDestroyOnLoad(gm);
        loader = gm->AddComponent<foundation::SceneLoader>();
        loader->_Scene = SceneType::MAIN_MENU;

        engine::GameObject* audio = eng->world().CreateObject("Audio");
        audio->SetActive(false);
        auto* c = audio->AddComponent<AudioController>();
        auto clip = [&](const char* p) { return engine::AudioClip::Load(eng->resources(), p); };
        c->MusicaMenu = {clip("Audios/Sounds/Menu")};
        c->MusicaMenuVolumen = 0.5f;
        c->MusicaMision = {clip("Audios/Sounds/Mission")};
        c->BotonMenu = {clip("Audios/Sounds/Click")};
        c->TapGame = {clip("Audios/Sounds/Tap")};
        c->TapGameVolumen = 0.25f;
        c->AciertoRondaGame = {clip("Audios/Sounds/Win")};
        audio->SetActive(true);
        Frame();
    }
    std::vector<engine::AudioSource*> Playing(const std::string& clipName) {
        std::vector<engine::AudioSource*> out;
        for (auto* s : eng->world().FindObjectsOfType<engine::AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->name() == clipName) out.push_back(s);
        return out;
    }
    foundation::SceneLoader* loader = nullptr;
};

}  // namespace

TEST_F(SoundsTest, MusicLoopsSurvivesLoadsAndStopsWhereItDoesNotBelong) {
    struct Row {
        AT kind;
        const char* clip;
        SceneType stays;  // the music plays on while this scene is requested
        SceneType leaves; // and fades out once this one is
        engine::Handle<engine::GameObject>& slot;
    };
    for (const Row& row : {Row{AT::MusicaMenu, "Menu", SceneType::EXERCISE_SELECTION, SceneType::LESSON,
                               AudioController::menuMusicGO},
                           Row{AT::MusicaMision, "Mission", SceneType::MISSION, SceneType::MAIN_MENU,
                               AudioController::missionMusicGO}}) {
        SCOPED_TRACE(row.clip);
        loader->_Scene = row.stays;
        AudioController::PlayListAudioClip(row.kind);
        AudioController::PlayListAudioClip(row.kind);  // same frame: the first copy already counts
        Run(0.25);
        AudioController::PlayListAudioClip(row.kind);  // after its component started: nothing either
        ASSERT_EQ(Playing(row.clip).size(), 1u);
        engine::AudioSource* music = Playing(row.clip)[0];
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(row.slot.Get(), &music->gameObject());
        engine::Handle<engine::AudioSource> h(music);

        ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Lesson"));
        Run(2.5);  // beyond the clip's length: it loops
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->isPlaying());
        const float full = h->volume;

        loader->_Scene = row.leaves;
        Run(0.25);
        ASSERT_TRUE(h);
        EXPECT_NEAR(h->volume, full * 0.5f, full * 0.1f);  // half-way through the 0.5 s fade
        Run(0.5);
        EXPECT_FALSE(h);
        EXPECT_FALSE(row.slot);
        EXPECT_TRUE(Playing(row.clip).empty());

        loader->_Scene = row.stays;  // back where it belongs: a new request starts a new copy
        AudioController::PlayListAudioClip(row.kind);
        Frame();
        EXPECT_EQ(Playing(row.clip).size(), 1u);
        loader->_Scene = row.leaves;
        Run(1.0);
    }
    // The menu music takes the kind's volume.
    loader->_Scene = SceneType::MAIN_MENU;
    AudioController::PlayListAudioClip(AT::MusicaMenu);
    Frame();
    ASSERT_EQ(Playing("Menu").size(), 1u);
    EXPECT_FLOAT_EQ(Playing("Menu")[0]->volume, 0.5f);
}

TEST_F(SoundsTest, OneShotSoundsLastTheirClipAndOnlyTheClickOutlivesTheScene) {
    AudioController::PlayListAudioClip(AT::TapGame);
    AudioController::PlayListAudioClip(AT::BotonMenu);
    Frame();
    ASSERT_EQ(Playing("Tap").size(), 1u);
    EXPECT_FLOAT_EQ(Playing("Tap")[0]->volume, 0.25f);
    EXPECT_FALSE(Playing("Tap")[0]->loop);
    ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Lesson"));
    Frame();
    EXPECT_TRUE(Playing("Tap").empty());     // went with its scene
    EXPECT_EQ(Playing("Click").size(), 1u);  // heard to its end in the next scene
    Run(0.5);
    EXPECT_EQ(CountObjects("AudioGO(Clone)"), 0);  // and destroyed once its clip has played

    engine::LogCapture log;
    AudioController::PlayListAudioClip(AT::CofreMision);  // a kind without clips
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CofreMision"));
    EXPECT_EQ(CountObjects("AudioGO(Clone)"), 0);
}

TEST_F(SoundsTest, PraiseFollowsTheProfileLanguage) {
    // The sets load once a profile exists.
    profile = false;
    engine::GameObject* second = eng->world().CreateObject("Audio2");
    second->AddComponent<AudioController>();
    Run(0.25);
    AudioController::roundCelebrationClips.clear();
    profile = true;
    Frame();
    Frame();
    EXPECT_EQ(AudioController::roundCelebrationClips.size(), 2u);
    EXPECT_TRUE(AudioController::audioPath.empty());

    AudioController::PlayRoundCelebrationAudioClip();
    EXPECT_EQ(AudioController::audioPath, "Audios\\English\\");
    EXPECT_TRUE(AudioController::stopReading);
    Frame();
    EXPECT_EQ(Playing("Great").size() + Playing("Jingle1").size(), 1u);

    language = engine::SystemLanguage::Spanish;
    AudioController::PlayRoundCelebrationAudioClip();
    Frame();
    EXPECT_EQ(AudioController::audioPath, "Audios\\Spanish\\");
    EXPECT_EQ(Playing("Genial").size(), 1u);
    ASSERT_EQ(AudioController::roundCelebrationClips.size(), 1u);

    // An empty set plays nothing but still stops the speech.
    AudioController::stopReading = false;
    size_t before = eng->world().FindObjectsOfType<engine::AudioSource>().size();
    AudioController::PlayRoundFailAudioClip();
    EXPECT_TRUE(AudioController::stopReading);
    EXPECT_EQ(eng->world().FindObjectsOfType<engine::AudioSource>().size(), before);
}

TEST_F(SoundsTest, VoiceClipsByName) {
    engine::LogCapture log;
    AudioController::PlayAudioClip("8");  // no such clip: nothing, silently
    AudioController::PlayAudioClip(std::shared_ptr<engine::AudioClip>());
    Frame();
    EXPECT_EQ(CountObjects("AudioGO(Clone)"), 0);
    EXPECT_TRUE(log.Entries().empty());

    AudioController::PlayAudioClip("7;");  // the count form
    Frame();
    EXPECT_EQ(Playing("7;_English").size(), 1u);
    Run(0.5);
    EXPECT_EQ(CountObjects("AudioGO(Clone)"), 0);
}

TEST_F(SoundsTest, FeedbackDuringASentenceCutsItOff) {
    struct Host : engine::Component {};
    auto* host = eng->world().CreateObject("Game")->AddComponent<Host>();
    host->StartRoutine(AudioController::ReadText("a"));
    Run(0.75);
    ASSERT_EQ(Playing("a_English").size(), 1u);
    AudioController::PlayListAudioClip(AT::AciertoRondaGame);
    Frame();
    EXPECT_TRUE(Playing("a_English").empty());
    EXPECT_FALSE(AudioController::readingText);
    EXPECT_EQ(Playing("Win").size(), 1u);
    // The tap sound is not loud feedback: a sentence goes on through it.
    host->StartRoutine(AudioController::ReadText("a"));
    Run(0.75);
    AudioController::PlayListAudioClip(AT::TapGame);
    Run(0.25);
    EXPECT_EQ(Playing("a_English").size(), 1u);
    EXPECT_TRUE(AudioController::readingText);
}

TEST_F(SoundsTest, ButtonsPlayTheirSounds) {
    // The click sound restarts its source on every click.
    engine::GameObject* menuButton = eng->world().CreateObject("Play");
    auto* click = menuButton->AddComponent<engine::AudioSource>();
    click->playOnAwake = false;
    click->clip = engine::AudioClip::Load(eng->resources(), "Audios/Sounds/Click");
    auto* button = menuButton->AddComponent<engine::ui::Button>();
    menuButton->AddComponent<foundation::Menus::ButtonSound>()->SoundEffect = click;
    button->Press();
    Run(0.25);
    button->Press();
    Frame();
    EXPECT_TRUE(click->isPlaying());
    EXPECT_LT(click->time(), 0.1);

    // The read-again button: the tap sound, then the last sentence spoken again.
    AudioController::lastSentenceRead = "a";
    engine::GameObject* again = eng->world().CreateObject("ReadAgain");
    auto* againButton = again->AddComponent<engine::ui::Button>();
    again->AddComponent<foundation::ReadAgainButton>();
    Frame();
    againButton->Press();
    EXPECT_TRUE(AudioController::readingText);
    Frame();
    EXPECT_EQ(Playing("Tap").size(), 1u);
    Run(0.5);
    EXPECT_EQ(Playing("a_English").size(), 1u);
    EXPECT_EQ(AudioController::lastSentenceRead, "a");
}
