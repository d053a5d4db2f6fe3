// A test data root with silent clips of known lengths, the sound-object template, a profile
// language the tests choose, and a recorder of every clip start heard in the world.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/types.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/registry.hpp"
#include "support/wav.hpp"

namespace audio_test {
namespace fs = std::filesystem;

// Frames of 1/32 s: clip lengths and waits below are exact multiples, so start times are exact.
constexpr double kDt = 1.0 / 32;

using test_support::WriteWav;

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// One clip that started playing: its file name and the game time it started at (from the
// test's origin; a sound started between frames counts from the last frame's time).
struct Heard {
    std::string clip;
    double at;
    bool operator==(const Heard&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Heard& h) { return os << "{" << h.clip << " @" << h.at << "}"; }

// Watches every audio source after each frame and notes each clip start.
class Recorder {
public:
    void Observe(engine::World& world, double now) {
        for (auto* s : world.FindObjectsOfType<engine::AudioSource>()) {
            auto& last = seen_[IdKey(s->Id())];
            bool playing = s->isPlaying();
            bool restarted = playing && (!last.playing || last.clip != s->clip.get() || s->time() < last.time);
            if (restarted && s->clip) heard.push_back({s->clip->name(), now - s->time()});
            last = {playing, s->clip.get(), s->time()};
        }
    }
    std::vector<Heard> heard;

private:
    struct Last {
        bool playing = false;
        const engine::AudioClip* clip = nullptr;
        double time = 0;
    };
    static uint64_t IdKey(engine::ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
    std::map<uint64_t, Last> seen_;
};

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        foundation::AudioController::ResetState();
        root = fs::temp_directory_path() / ("foundation_audio_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        WriteText(root / "Audios/AudioGO.json",
                  R"({"version": 1, "root": {"name": "AudioGO", "components": [)"
                  R"({"type": "AudioSource", "fields": {"playOnAwake": false}}]}})");
        WriteText(root / "Scenes/Menu.json", R"({"version": 1, "objects": [{"name": "MenuRoot"}]})");
        WriteText(root / "Scenes/Lesson.json", R"({"version": 1, "objects": [{"name": "LessonRoot"}]})");
        language = engine::SystemLanguage::English;
        foundation::LanguageController::SetProfileBinding({
            [this]() -> std::optional<engine::SystemLanguage> {
                if (!profile) return std::nullopt;
                return language;
            },
            [this](engine::SystemLanguage l) {
                language = l;
                return profile;
            },
        });
    }
    void TearDown() override {
        eng.reset();
        foundation::LanguageController::SetProfileBinding({});
        foundation::AudioController::ResetState();
        fs::remove_all(root);
    }

    // Starts the engine on the data root once the test has written its clips.
    void StartEngine() {
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{.dataRoots = {root}});
        ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Menu"));
    }
    void Clip(const std::string& path, double seconds) { WriteWav(root / (path + ".wav"), seconds); }

    // Steps `seconds` of frames, recording after each.
    void Run(double seconds) {
        int frames = int(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        eng->Step(kDt);
        recorder.Observe(eng->world(), eng->time().time() - origin);
    }
    double Now() const { return eng->time().time() - origin; }
    int CountObjects(const std::string& name) const {
        int n = 0;
        for (auto* s : eng->world().FindObjectsOfType<engine::AudioSource>()) n += s->gameObject().name() == name;
        return n;
    }

    fs::path root;
    std::unique_ptr<engine::Engine> eng;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    bool profile = true;
    Recorder recorder;
    double origin = 0;
};

}  // namespace audio_test
