// Spoken sentences: which clips a sentence becomes, when each starts, how a newer reading or a
// loud feedback sound cuts a reading off, and what is left when a reading's host dies.
#include <functional>
#include <optional>

#include "audio_fixture.hpp"
#include "foundation/audio/speech.hpp"

using namespace audio_test;
using foundation::AudioController;
using AT = foundation::AudioController::AudioTypes;

namespace {

// Plays sentences through AudioController::ReadText on short made-up clips and compares what was
// heard, and when, with a table. SetUp makes the clips, starts the engine and fills a controller;
// a routine on host then does the reading while the test steps frames and watches for readingText
// to clear. The reading state is static in AudioController and one engine serves the whole table,
// so a case sets its own language, pause and genders and must leave no sound object or stop
// request behind. The phrase matching is also tested alone, with a callback in place of the clips.
struct Host : engine::Component {};

// What happens to the running reading once thenAt is reached. Nothing counts as already done, so
// the frame loop has no action to take.
enum class Then { Nothing, NewerReading, Feedback, DestroyHost };

// Times are in seconds from the start of the reading. The defaults let a row name just what it
// varies, and the rows use designated initialisers, so they must keep the order of these members.
struct SpeechCase {
    const char* name;
    const char* text;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::vector<std::string> genders = {};
    // Added after each clip, the last one included: with 0.25, "a b" runs from 0.5 to 1.0 and "c;"
    // starts at 1.25, then ends at 1.625, and the flag clears at 1.875.
    float waitTimeAudio = 0;
    Then then = Then::Nothing;
    double thenAt = 0;
    const char* newerText = "";
    // Compared as a whole, so a missing, extra or reordered clip fails the case as much as a wrong
    // start time.
    std::vector<Heard> heard = {};
    std::optional<double> readingClearedAt = {};  // nullopt: still set at the end
};

class SpeechTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The name's ending picks the folder. Some clips are there to expose a wrong choice: a and
        // b exist singly beside "a b", and 1F_English exists so that a gender wrongly applied in
        // English would be heard.
        for (auto [name, seconds] : std::initializer_list<std::pair<const char*, double>>{
                 {"a b_English", 0.5}, {"a_English", 0.125}, {"b_English", 0.125}, {"c_English", 0.25},
                 {"c;_English", 0.375}, {"is it_English", 0.5}, {"w_English", 0.25}, {"w-_English", 0.25},
                 {"v_English", 0.25}, {"v-;_English", 0.375}, {"3_English", 0.25}, {"-_English", 0.25},
                 {"2;_English", 0.25}, {"x-y_English", 0.25}, {"tap_English", 0.25}, {"now;_English", 0.25},
                 {"toca_Spanish", 0.25}, {"1F_Spanish", 0.25}, {"1_Spanish", 0.25}, {"1;_Spanish", 0.25},
                 {"y_Spanish", 0.25}, {"flor_Spanish", 0.25}, {"1F_English", 0.25}})
            Clip(std::string("Audios/") + (std::string_view(name).ends_with("Spanish") ? "Spanish/" : "English/") + name,
                 seconds);
        Clip("Audios/Sounds/Acierto", 1.0);
        StartEngine();
        auto* controllerObj = eng->world().CreateObject("Audio");
        // Inactive until its clip list is filled, so the controller does not become active with an
        // empty AciertoRondaGame.
        controllerObj->SetActive(false);
        controller = controllerObj->AddComponent<AudioController>();
        controller->AciertoRondaGame = {engine::AudioClip::Load(eng->resources(), "Audios/Sounds/Acierto")};
        controllerObj->SetActive(true);
        Frame();
        host = eng->world().CreateObject("Game")->AddComponent<Host>();
        // Drops whatever was recorded during set-up, so the tests start from an empty list and a
        // fresh time origin.
        recorder.heard.clear();
        origin = eng->time().time();
    }
    AudioController* controller = nullptr;
    Host* host = nullptr;
};

}  // namespace

// Trace of the first row: "A b c" is lowered, "a b" wins over "a" and starts at 0.5, "c" ends the
// sentence and so takes its "c;" clip at 1.0, and 0.375 s later, at 1.375, readingText clears.
TEST_F(SpeechTest, SentencesBecomeTimedClipSequences) {
    // Times are from the start of the reading; every reading waits 0.5 s before its first clip.
    const std::vector<SpeechCase> cases = {
        {.name = "greedy: the phrase a b, then c as the sentence-end variant",
         .text = "A b c",
         .heard = {{"a b_English", 0.5}, {"c;_English", 1.0}},
         .readingClearedAt = 1.375},
        {.name = "a first word without any clip is skipped",
         .text = "zz a b",
         .heard = {{"a b_English", 0.5}},
         .readingClearedAt = 1.0},
        {.name = "question: w- finds the plain clip of w before the plain clip with the sign",
         .text = "Is it w?",
         .heard = {{"is it_English", 0.5}, {"w_English", 1.0}},
         .readingClearedAt = 1.25},
        {.name = "question: the sentence-end variant with the sign comes first",
         .text = "¿Is it v?",
         .heard = {{"is it_English", 0.5}, {"v-;_English", 1.0}},
         .readingClearedAt = 1.375},
        {.name = "a minus between spaces is the word -, a hyphen stays in its word",
         .text = "3 - x-y",
         .heard = {{"3_English", 0.5}, {"-_English", 0.75}, {"x-y_English", 1.0}},
         .readingClearedAt = 1.25},
        {.name = "colour tags, %VARIABLE% and punctuation never reach the clip names",
         .text = "¡Tap <color=#4D86D7><size=40>3</size></color>, now!%VARIABLE%.",
         .heard = {{"tap_English", 0.5}, {"3_English", 0.75}, {"now;_English", 1.0}},
         .readingClearedAt = 1.25},
        {.name = "the extra pause after each clip",
         .text = "a b c",
         .waitTimeAudio = 0.25f,
         .heard = {{"a b_English", 0.5}, {"c;_English", 1.25}},
         .readingClearedAt = 1.875},
        {.name = "Spanish: the first 1 takes the queued gender, a 1 beyond the queue and the last word stay 1",
         .text = "Toca 1 y 1 flor 1",
         .language = engine::SystemLanguage::Spanish,
         .genders = {"F"},
         .heard = {{"toca_Spanish", 0.5},
                   {"1F_Spanish", 0.75},
                   {"y_Spanish", 1.0},
                   {"1_Spanish", 1.25},
                   {"flor_Spanish", 1.5},
                   {"1;_Spanish", 1.75}},
         .readingClearedAt = 2.0},
        {.name = "the gender queue is for Spanish only",
         .text = "a b 1 c",
         .genders = {"F"},
         .heard = {{"a b_English", 0.5}, {"c;_English", 1.0}},
         .readingClearedAt = 1.375},
        {.name = "a sentence with no clip ends right after the wait", .text = "zz qq", .readingClearedAt = 0.5},
        {.name = "a sentence empty after normalisation", .text = "<b>¡!</b> ,", .readingClearedAt = 0.5},
        {.name = "a newer reading: the first stops within a frame, the second speaks 0.5 s after it started",
         .text = "a b c",
         .then = Then::NewerReading,
         .thenAt = 0.75,
         .newerText = "c",
         .heard = {{"a b_English", 0.5}, {"c;_English", 1.25}},
         // the flag stays set through the newer reading and clears when it has been said
         .readingClearedAt = 1.625},
        {.name = "a newer reading during the first one's wait: the first drops everything",
         .text = "a b c",
         .then = Then::NewerReading,
         .thenAt = 0.25,
         .newerText = "c",
         .heard = {{"c;_English", 0.75}},
         .readingClearedAt = 1.125},
        {.name = "a loud feedback sound ends the reading at its next frame",
         .text = "a b c",
         .then = Then::Feedback,
         .thenAt = 0.75,
         .heard = {{"a b_English", 0.5}, {"Acierto", 0.75}},
         .readingClearedAt = 0.75 + kDt},
        {.name = "the host dies mid-sentence: the reading stops and speaking is over",
         .text = "a b c",
         .then = Then::DestroyHost,
         .thenAt = 0.75,
         .heard = {{"a b_English", 0.5}},
         .readingClearedAt = 0.75 + kDt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        language = c.language;
        AudioController::waitTimeAudio = c.waitTimeAudio;
        // Replaced in each case, so genders left over from the Spanish row cannot reach the next
        // one.
        AudioController::SetOneGenderQueue([g = c.genders] { return g; });
        // The row that destroys the host leaves a null pointer here; the next row gets a new
        // object to run its routine on.
        if (!host) host = eng->world().CreateObject("Game")->AddComponent<Host>();
        recorder.heard.clear();
        origin = eng->time().time();

        host->StartRoutine(AudioController::ReadText(c.text));
        // Checked before any frame has run: the flag must be up as soon as the routine starts,
        // already during the silent 0.5 s wait.
        EXPECT_TRUE(AudioController::readingText);
        // The raw text is kept, capitals, tags and punctuation included, not the normalised words.
        EXPECT_EQ(AudioController::lastSentenceRead, c.text);
        bool done = c.then == Then::Nothing;
        std::optional<double> clearedAt;
        // Four seconds is twice the longest reading in the table, so a clip that comes too late is
        // still recorded.
        for (int frame = 0; frame < int(4.0 / kDt); ++frame) {
            // The small tolerance absorbs rounding in the summed frame times; without it the
            // action could slip to the next frame and shift the expected times by kDt. It runs
            // before Frame(), so that frame already sees its effect.
            if (!done && Now() + 1e-9 >= c.thenAt) {
                done = true;
                if (c.then == Then::NewerReading) host->StartRoutine(AudioController::ReadText(c.newerText));
                if (c.then == Then::Feedback) AudioController::PlayListAudioClip(AT::AciertoRondaGame);
                if (c.then == Then::DestroyHost) eng->world().Destroy(&host->gameObject());
            }
            Frame();
            // Keeps the first frame that ends with the flag down. With a newer reading at 0.75
            // that has to be 0.75 + 0.5 + 0.375 = 1.625; a first reading that lowered the flag as
            // it stopped would give an earlier time.
            if (!clearedAt && !AudioController::readingText) clearedAt = Now();
        }
        EXPECT_EQ(recorder.heard, c.heard);
        if (c.readingClearedAt) {
            ASSERT_TRUE(clearedAt.has_value());
            EXPECT_NEAR(*clearedAt, *c.readingClearedAt, 1e-6);
        } else {
            EXPECT_FALSE(clearedAt.has_value());
        }
        // Every reading's sound object is gone by now, the one whose host died included.
        EXPECT_EQ(CountObjects("AudioGO(Clone)"), 0);
        // host now points to a destroyed component, so it is cleared before the next case could
        // start a routine on it.
        if (c.then == Then::DestroyHost) {
            host = nullptr;
            AudioController::readingText = false;
        }
        // A stop request has to be used up within its own case: the flag is static, and one left
        // set would carry over into the next reading.
        EXPECT_FALSE(AudioController::stopReading);
    }
}

TEST_F(SpeechTest, HostDestroyedMidClipSilencesTheReadingAtOnce) {
    host->StartRoutine(AudioController::ReadText("a b c"));
    // At 0.75 the clip "a b" is half-way through, from 0.5 to 1.0, so there is exactly one sound
    // object to lose.
    Run(0.75);
    ASSERT_EQ(CountObjects("AudioGO(Clone)"), 1);
    eng->world().Destroy(&host->gameObject());
    Frame();
    // Gone in the frame the host went, not at the end of the scene.
    EXPECT_EQ(CountObjects("AudioGO(Clone)"), 0);
    // The controller's handle to the reading's object must be empty too, so that nothing refers to
    // the dead reading.
    EXPECT_FALSE(AudioController::readTextGO);
    EXPECT_FALSE(AudioController::readingText) << "nobody would clear it later";
    host = eng->world().CreateObject("Game")->AddComponent<Host>();
    host->StartRoutine(AudioController::ReadText("c"));
    // A new reading must work after the killed one: 0.5 s of wait and 0.375 s of "c;" end at
    // 0.875, within this second.
    Run(1.0);
    EXPECT_FALSE(AudioController::readingText);
}

// Needs no engine and no clip files, since MatchPhrases asks the callback whether a path exists.
// The order matters because the first path accepted decides which clip is spoken.
TEST(SpeechNormalisation, MatchingProbesInTheDocumentedOrder) {
    // The probes made for one question word at the end of a sentence, recorded in order.
    std::vector<std::string> probed;
    // Refusing each path makes the matcher go through its whole list for the word: the
    // sentence-end variant with the sign, the plain clip without it, then the plain clip with it.
    foundation::speech::MatchPhrases({"w-"}, "English", [&](const std::string& p) {
        probed.push_back(p);
        return false;
    });
    EXPECT_EQ(probed, (std::vector<std::string>{"Audios\\English\\w-;_English", "Audios\\English\\w_English",
                                                "Audios\\English\\w-_English"}));
    // Mid-sentence: no sentence-end probe first, the variant last.
    probed.clear();
    // Just "a;" is accepted. The two-word phrase is tried first and fails in both forms; "a" is
    // not last, so its plain clip comes before the variant; the match uses up one word and the
    // search goes on with "b", now at the sentence end.
    foundation::speech::MatchPhrases({"a", "b"}, "English", [&](const std::string& p) {
        probed.push_back(p);
        return p == "Audios\\English\\a;_English";
    });
    EXPECT_EQ(probed, (std::vector<std::string>{"Audios\\English\\a b;_English", "Audios\\English\\a b_English",
                                                "Audios\\English\\a_English", "Audios\\English\\a;_English",
                                                "Audios\\English\\b;_English", "Audios\\English\\b_English"}));
    // Outer spaces go, inner runs and the tab become one space, accented capitals are lowered as
    // well, the opening sign is dropped and the closing one becomes a "-" joined to the last word.
    EXPECT_EQ(foundation::speech::NormaliseSentence("  ¿CUÁNTAS   Ñandúes\thay? "), "cuántas ñandúes hay-");
}
