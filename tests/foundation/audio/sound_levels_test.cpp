// The levels of the generated sounds as the game plays them: each clip of each sound kind at the
// volume the GameManager gives its kind, and the praise jingles at full volume. Measured on the
// files in the build tree: the sample peak and the loudness (the RMS of the loudest 50 ms). The
// lesson's effects and jingles sound about as loud as the menu music, so nothing jumps out when
// a child goes from the menus into a lesson.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Mono samples in -1..1 of a 16-bit PCM WAV file or an OGG Vorbis file; nullopt when unreadable.
std::optional<std::vector<float>> Samples(const fs::path& file) {
    std::vector<float> out;
    if (file.extension() == ".ogg") {
        OggVorbis_File vf;
        if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
        const int channels = ov_info(&vf, -1)->channels;
        char buffer[8192];
        int section = 0;
        for (long n; (n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;)
            for (long i = 0; i + 2 * channels <= n; i += 2 * channels) {
                int16_t s;
                std::memcpy(&s, buffer + i, 2);
                out.push_back(float(s) / 32768.0f);
            }
        ov_clear(&vf);
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return std::nullopt;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            channels = uint8_t(bytes[at + 10]);
            bits = uint8_t(bytes[at + 22]);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (bits != 16 || channels < 1) return std::nullopt;
            const size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t i = at + 8; i + 2 * size_t(channels) <= end; i += 2 * size_t(channels)) {
                int16_t s;
                std::memcpy(&s, bytes.data() + i, 2);
                out.push_back(float(s) / 32768.0f);
            }
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

struct Level {
    double peak;      // dBFS
    double loudness;  // dBFS: RMS of the loudest 50 ms window
};
Level Measure(const std::vector<float>& s, int rate = 44100) {
    double peak = 0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    const size_t window = size_t(rate) / 20, step = size_t(rate) / 100;
    double loudest = 0;
    for (size_t start = 0; start < s.size(); start += step) {
        const size_t end = std::min(s.size(), start + window);
        double sum = 0;
        for (size_t i = start; i < end; ++i) sum += double(s[i]) * s[i];
        loudest = std::max(loudest, sum / double(window));
        if (end == s.size()) break;
    }
    return {Db(peak), 10 * std::log10(std::max(loudest, 1e-18))};
}

// A clip file of the generated data root by its resource path.
std::optional<fs::path> ClipFile(const std::string& resource) {
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = fs::path(EM_GENERATED_DATA) / (resource + ext);
        if (fs::exists(p)) return p;
    }
    return std::nullopt;
}

struct Played {
    std::string what;  // "EstrellaGame: Audios/Sounds/EstrellaGame"
    Level level;       // with the kind's volume
};

// Every clip the sound hub of the GameManager template plays, by kind, at its kind's volume.
std::map<std::string, std::vector<Played>> KindsAsPlayed() {
    nlohmann::json tpl = nlohmann::json::parse(std::ifstream(fs::path(EM_SOURCE_DATA) / "Templates/GameManager.json"));
    nlohmann::json fields;
    for (const auto& child : tpl["root"]["children"])
        for (const auto& c : child.value("components", nlohmann::json::array()))
            if (c["type"] == "AudioController") fields = c["fields"];
    std::map<std::string, std::vector<Played>> kinds;
    for (const auto& [kind, clips] : fields.items()) {
        if (!clips.is_array()) continue;
        const double volume = fields.value(kind + "Volumen", 1.0);
        for (const auto& clip : clips) {
            std::string path = clip.get<std::string>();
            auto file = ClipFile(path);
            auto samples = file ? Samples(*file) : std::nullopt;
            if (!samples || samples->empty()) {
                ADD_FAILURE() << kind << ": no readable generated clip " << path;
                continue;
            }
            Level l = Measure(*samples);
            l.peak += Db(volume);
            l.loudness += Db(volume);
            kinds[kind].push_back({kind + ": " + path, l});
        }
    }
    return kinds;
}

TEST(SoundLevels, EffectsAndJinglesSoundAboutAsLoudAsTheMenuMusicAndNothingNearsFullScale) {
    constexpr double kAround = 4;      // dB an effect may lie above or below the menu music
    constexpr double kMusicAround = 2;  // dB between the pieces of music
    constexpr double kHeadroom = -6;   // dBFS no sample may reach
    std::map<std::string, std::vector<Played>> kinds = KindsAsPlayed();
    ASSERT_EQ(kinds.size(), 18u) << "one clip list per sound kind";
    ASSERT_EQ(kinds["MusicaMenu"].size(), 1u);
    const double menu = kinds["MusicaMenu"].front().level.loudness;

    std::vector<Played> all;
    for (const auto& [kind, clips] : kinds) all.insert(all.end(), clips.begin(), clips.end());
    // The praise jingles, played at full volume next to the spoken praise of each language.
    for (const char* set : {"CelebracionRonda", "BajonazoRonda", "CelebracionEstrella"})
        for (const auto& entry : fs::directory_iterator(fs::path(EM_GENERATED_DATA) / "Audios/Jingles" / set)) {
            if (entry.path().filename().string().starts_with(".")) continue;  // one being written
            auto samples = Samples(entry.path());
            ASSERT_TRUE(samples) << entry.path();
            all.push_back({std::string(set) + ": " + entry.path().filename().string(), Measure(*samples)});
        }

    for (const Played& p : all) {
        SCOPED_TRACE(p.what);
        const bool music = p.what.starts_with("Musica");
        EXPECT_NEAR(p.level.loudness, menu, music ? kMusicAround : kAround)
            << "loudness " << p.level.loudness << " dB, the menu music " << menu << " dB";
        EXPECT_LE(p.level.peak, kHeadroom) << "sample peak " << p.level.peak << " dBFS";
    }
}

}  // namespace
