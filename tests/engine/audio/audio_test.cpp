// Audio clips and sources: lengths read from the files, playback that follows the game clock,
// clips that are missing or not audio, and the sounds the build generates.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"
#include "support/wav.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

using test_support::WriteWav;

// Short clips of known length are written to a temporary data root and played on an engine whose
// clock the tests step by hand, so positions can be compared with exact times. Load takes a path
// relative to that root, without extension; a source gets its clip, Play starts it and stepping
// the engine moves it on. AudioService answers what a source cannot: whether a device is open,
// whether playback is held, how many sounds are live. The fixture's engine is headless; one test
// builds a second engine with a device, and the last uses the default data root.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A data root with clips of known lengths, and files that only look like clips.
class AudioTest : public ::testing::Test {
protected:
    // Static because it runs in the initializer of root_, before the fixture is complete. Process
    // id and test name together give each test its own folder.
    static fs::path MakeRoot() {
        fs::path root = fs::temp_directory_path() /
                        ("audio_test_" + std::to_string(getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        WriteWav(root / "clips/long.wav", 1.2);
        WriteWav(root / "clips/stereo.wav", 0.5, 22050, 2, 16);
        WriteWav(root / "clips/bytes.wav", 0.25, 11025, 1, 8);
        WriteText(root / "clips/readme.txt", "not a clip");
        WriteText(root / "broken/text.wav", "hello, I am text");
        // The explicit length keeps the zero bytes of the size field; without it the string would
        // end after five characters. The file stops right after the name of the "fmt " chunk, so
        // no format follows.
        WriteText(root / "broken/truncated.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
        WriteText(root / "broken/text.ogg", "plain text in an ogg file");
        // Starts with the genuine Ogg page marker, so a check of the first four bytes alone would
        // accept it; the 200 bytes after it are no valid page.
        WriteText(root / "broken/pages.ogg", "OggS" + std::string(200, '\x01'));
        return root;
    }

    void SetUp() override { RegisterEngineTypes(); }
    void TearDown() override { fs::remove_all(root_); }

    // The world owns the object and its source. Nothing plays yet, and an unknown path leaves the
    // clip null.
    AudioSource* MakeSource(const std::string& clipPath, bool loop = false) {
        GameObject* o = eng_.world().CreateObject("Speaker");
        auto* source = o->AddComponent<AudioSource>();
        source->clip = AudioClip::Load(clipPath);
        source->loop = loop;
        return source;
    }

    // Must stay declared before eng_: members are initialized in order, and the engine's options
    // take this path.
    fs::path root_ = MakeRoot();
    Engine eng_{EngineOptions{.dataRoots = {root_}}};
};

TEST_F(AudioTest, LengthAndFormatComeFromTheFile) {
    struct Case {
        const char* path;
        double length;
        int frequency, channels;
    };
    // The values repeat the WriteWav calls in MakeRoot; the 8000 Hz mono of the first row is what
    // WriteWav writes when no format is given.
    const Case cases[] = {
        {"clips/long", 1.2, 8000, 1},
        {"clips/stereo", 0.5, 22050, 2},
        {"clips/bytes", 0.25, 11025, 1},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip) << c.path;
        // A length need not be a whole number of samples: 0.25 s at 11025 Hz would be 2756.25,
        // hence the tolerance of a millisecond.
        EXPECT_NEAR(clip->length(), c.length, 1e-3) << c.path;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.path;
        EXPECT_EQ(clip->channels(), c.channels) << c.path;
        EXPECT_EQ(clip->path(), c.path);
    }
    EXPECT_EQ(AudioClip::Load("clips/long")->name(), "long");
    EXPECT_EQ(AudioClip::Load("clips\\long"), AudioClip::Load("clips/long"));  // one cached clip
}

TEST_F(AudioTest, MissingClipIsNullWithAWarningNamingThePath) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("clips/nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "clips/nowhere"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Cleared so that the next check sees only LoadIfExists, which treats a missing clip as normal
    // and stays silent.
    log.Clear();
    EXPECT_FALSE(AudioClip::LoadIfExists("clips/nowhere"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioTest, FileThatIsNotAudioIsNullWithAnErrorNamingTheFile) {
    for (const char* path : {"broken/text", "broken/truncated"}) {
        // A fresh capture for each path, so one file's error cannot satisfy the check for the
        // next.
        LogCapture log;
        EXPECT_FALSE(AudioClip::Load(path)) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(path) + ".wav")) << path;
    }
    // Through a resource path that finds an .ogg, and through the file directly.
    for (const char* file : {"broken/text.ogg", "broken/pages.ogg"}) {
        LogCapture log;
        // FromFile takes the file itself. The resource path "broken/text" would be ambiguous,
        // since a .wav of that name lies beside the .ogg.
        EXPECT_FALSE(AudioClip::FromFile(root_ / file, "x")) << file;
        EXPECT_TRUE(log.Contains(LogLevel::Error, file)) << file;
    }
    // Failures are not cached: a clip written later loads.
    WriteWav(root_ / "broken/text.wav", 0.1);
    // The same path failed in the first loop; a remembered null would be returned here again.
    EXPECT_TRUE(AudioClip::Load("broken/text"));
}

TEST_F(AudioTest, LoadAllTakesEveryClipOfAFolderAndSkipsTheRest) {
    auto clips = AudioClip::LoadAll("clips");
    std::vector<std::string> names;
    for (auto& c : clips) names.push_back(c->name());
    // Alphabetical, not the order in which MakeRoot wrote them, and readme.txt is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"bytes", "long", "stereo"}));

    LogCapture log;
    // Unreadable clips are dropped from the result rather than returned as null entries; a folder
    // that does not exist gives an empty list too.
    EXPECT_TRUE(AudioClip::LoadAll("broken").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "text.wav"));
    EXPECT_TRUE(AudioClip::LoadAll("no/such/folder").empty());
}

TEST_F(AudioTest, IsPlayingFollowsGameTime) {
    AudioSource* source = MakeSource("clips/long");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    eng_.RunSeconds(1.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.1, 1e-4);
    eng_.RunSeconds(0.2);  // 1.3 s in all
    EXPECT_FALSE(source->isPlaying());
    // The position returns to 0 at the end, so a time of 0 alone does not tell a finished sound
    // from one just started.
    EXPECT_EQ(source->time(), 0);
    EXPECT_FALSE(AudioService::Of(eng_).deviceOpen());  // headless: nothing reaches a device
}

TEST_F(AudioTest, TimeScaleZeroHoldsPlaybackUntilTimeMovesAgain) {
    AudioSource* source = MakeSource("clips/long");
    eng_.time().SetTimeScale(0);
    source->Play();
    eng_.RunSeconds(5);
    // At scale 0 the sound still counts as playing although five seconds of frames leave it at 0;
    // held() is what tells this state apart.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(AudioService::Of(eng_).held());

    eng_.time().SetTimeScale(0.5f);  // half speed: 1.1 s of frames is 0.55 s of game time
    eng_.RunSeconds(1.1);
    EXPECT_NEAR(source->time(), 0.55, 1e-4);
    eng_.time().SetTimeScale(1);
    // 0.55 s plus 0.7 s is 1.25 s, just past the clip's 1.2 s.
    eng_.RunSeconds(0.7);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopingClipWrapsAndFinishesItsPassWhenLoopingStops) {
    AudioSource* source = MakeSource("clips/long", true);
    source->Play();
    eng_.RunSeconds(2.0);
    EXPECT_TRUE(source->isPlaying());
    // 2.0 s is one full pass of 1.2 s and 0.8 s of the second.
    EXPECT_NEAR(source->time(), 0.8, 1e-4);
    source->loop = false;
    // Clearing the flag does not cut the sound: it goes from 0.8 s to 1.1 s, still inside the
    // pass, and the next 0.2 s carry it over the end at 1.2 s.
    eng_.RunSeconds(0.3);
    EXPECT_TRUE(source->isPlaying());
    eng_.RunSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
}

// A sound started from a hook counts from the frame after, like one started between frames.
struct PlayOnStart : Component {
    // Set by the test right after AddComponent, before the first step; Start dereferences it
    // unchecked.
    AudioSource* source = nullptr;
    void Start() override { source->Play(); }
};

TEST_F(AudioTest, SoundStartedDuringAFrameAdvancesFromTheNextOne) {
    AudioSource* source = MakeSource("clips/long");
    source->gameObject().AddComponent<PlayOnStart>()->source = source;
    eng_.Step(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    // The frame in which Start ran adds nothing. Were its 1/60 s counted, the time below would be
    // about 1.117, far outside the tolerance.
    EXPECT_EQ(source->time(), 0);
    eng_.RunSeconds(1.1);
    EXPECT_NEAR(source->time(), 1.1, 1e-4);
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayStartsOver) {
    AudioSource* source = MakeSource("clips/long");
    source->Play();
    eng_.RunSeconds(0.5);
    source->Pause();
    // A paused sound reports that it is not playing; isPaused() separates it from a stopped one.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    eng_.RunSeconds(2);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    source->UnPause();
    eng_.RunSeconds(0.5);
    EXPECT_NEAR(source->time(), 1.0, 1e-4);
    // Play on a sound at 1.0 s goes back to the beginning, where UnPause went on from the held
    // position.
    source->Play();
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingTheObjectStopsTheSound) {
    AudioSource* a = MakeSource("clips/long");
    AudioSource* b = MakeSource("clips/long");
    a->Play();
    b->Play();
    a->gameObject().SetActive(false);
    // Deactivating stops the sound at once, with no frame in between.
    EXPECT_FALSE(a->isPlaying());
    // The handle turns empty once the object is gone, whereas the raw pointer b must not be used
    // after the step below.
    Handle<AudioSource> hb(b);
    eng_.world().Destroy(&b->gameObject());
    eng_.Step(1.0 / 60);
    EXPECT_FALSE(hb);
    EXPECT_EQ(AudioService::Of(eng_).activeCount(), 0u);
}

TEST_F(AudioTest, PlayWithoutAClipOrWhileInactiveWarnsAndDoesNothing) {
    AudioSource* noClip = MakeSource("clips/long");
    noClip->clip.reset();
    AudioSource* inactive = MakeSource("clips/long");
    inactive->gameObject().SetActive(false);
    // Created after the setup so that only the two Play calls are counted, one warning each.
    LogCapture log;
    noClip->Play();
    inactive->Play();
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_FALSE(inactive->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Speaker"));
}

TEST_F(AudioTest, TemplateSourcePlaysOnAwakeInEveryCopy) {
    auto doc = Json::parse(R"({"version": 1, "root": {"name": "AudioGO", "components": [
        {"type": "AudioSource", "fields": {"clip": "clips/long", "volume": 0.5, "loop": true}}]}})");
    DocumentLoader loader(eng_.resources());
    auto tpl = loader.BuildTemplateFrom(doc, "AudioGO.json");
    ASSERT_TRUE(tpl);
    // Nothing calls Play and the document does not ask for it: a source starts by itself when its
    // template is instantiated, unless told otherwise.
    GameObject* copy = eng_.world().Instantiate(*tpl->root);
    auto* source = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, AudioClip::Load("clips/long"));
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(tpl->root->GetComponent<AudioSource>()->isPlaying());  // the template stays inert
}

// The same paths through SDL2_mixer with SDL's dummy driver: sounds go nowhere, the clock rules.
TEST_F(AudioTest, WithTheDummyDeviceTheMixerFollowsTheSameClock) {
    // Must be set before the engine below is built, as that engine is not headless and opens the
    // device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine eng{EngineOptions{.dataRoots = {root_}, .headless = false}};
    if (!AudioService::Of(eng).deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    GameObject* o = eng.world().CreateObject("Speaker");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("clips/long");
    auto* other = o->AddComponent<AudioSource>();
    other->clip = AudioClip::Load("clips/stereo");
    other->loop = true;
    source->Play();
    other->Play();
    EXPECT_EQ(AudioService::Of(eng).soundingCount(), 2u);
    source->SetVolume(0.3f);
    // Three frames at scale 0 must add nothing: the later 1.1 s and 0.2 s then end the 1.2 s clip
    // between the two checks, as they do in the headless test.
    eng.time().SetTimeScale(0);
    eng.RunFrames(3);
    eng.time().SetTimeScale(1);
    eng.RunSeconds(1.1);
    EXPECT_TRUE(source->isPlaying());
    eng.RunSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    // The looping half-second clip is the one still sounding.
    EXPECT_EQ(AudioService::Of(eng).soundingCount(), 1u);
    // Both sources sit on this one object, so destroying it has to release the two of them.
    eng.world().DestroyImmediate(o);
    eng.Step(1.0 / 60);
    EXPECT_EQ(AudioService::Of(eng).activeCount(), 0u);
}

// The sounds the build generates into the generated data root, under the names the game uses.
TEST(GeneratedSounds, EverySoundKindAndPraiseFolderHasClips) {
    // Default options, so clips come from the engine's own data roots and not from a temporary
    // folder.
    Engine eng;
    const char* kinds[] = {"MusicaSplash", "BoingArdillaSplash", "RisaArdillaSplash", "MusicaMenu",
                           "BotonMenu", "MusicaMision", "CofreMision", "AciertoRondaGame",
                           "FalloRondaGame", "AciertoRondaEstrellaGame", "EstrellaGame", "TapGame",
                           "DragGame", "DropAciertoGame", "DropFalloGame", "EfectoReward",
                           "CelebracionReward", "FuegosArtificialesReward"};
    for (const char* kind : kinds) {
        auto clip = AudioClip::Load(std::string("Audios/Sounds/") + kind);
        ASSERT_TRUE(clip) << kind;
        // The bounds only rule out empty and runaway files; the 20 s menu music fits between them.
        EXPECT_GT(clip->length(), 0.05) << kind;
        EXPECT_LT(clip->length(), 30) << kind;
    }
    // Music loops have an exact length, so that they repeat in time.
    EXPECT_NEAR(AudioClip::Load("Audios/Sounds/MusicaMenu")->length(), 20.0, 0.01);
    // Five languages with three sets each make fifteen folders, and each needs at least one clip.
    // The backslashes in the path also exercise the separator handling.
    for (const char* language : {"English", "Spanish", "French", "Italian", "Portuguese"})
        for (const char* set : {"CelebracionRonda", "BajonazoRonda", "CelebracionEstrella"})
            EXPECT_FALSE(AudioClip::LoadAll(std::string("Audios\\") + language + "\\" + set).empty())
                << language << "/" << set;
}

}  // namespace
}  // namespace engine
