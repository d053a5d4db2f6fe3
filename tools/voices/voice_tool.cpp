// Build-time voice generator. Reads the localisation table, works out every clip the speech
// routine can look for (with the game's own normalisation and clip naming), and synthesises
// the missing or changed ones with espeak-ng, several at a time:
//
//   voice_tool --table languages.csv --out <generated data>/Audios --state <dir>
//              [--espeak espeak-ng] [--jobs N] [--stamp FILE] [--list]
//
// Per language it writes <out>/<Language>/<clip>.wav and the spoken praise in the three praise
// folders. <state>/<Language>.manifest remembers what each clip was made from, so a run only
// synthesises clips whose text (or voice) changed, and deletes the clips it made earlier that
// are no longer wanted; files it did not make are never touched.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "foundation/audio/speech.hpp"
#include "foundation/audio/voice_lines.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/language_controller.hpp"
#include "voice_catalogue.hpp"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using foundation::speech::ClipFileStem;

// Bumped when the processing of a synthesised clip changes, so every clip is made again.
constexpr const char* kProcessVersion = "v1";
constexpr int kSpeed = 140;           // words per minute: slow and clear for young children
constexpr double kPeak = 0.63;        // -4 dBFS
constexpr size_t kMaxFileName = 250;  // bytes, below the file system's 255

// One clip to make: where it goes and what the voice says (empty: a short silence).
struct Clip {
    fs::path file;     // relative to the output folder
    std::string recipe;  // what it is made from; a change means synthesising again
    std::string voice;
    std::string spoken;
};

struct Options {
    fs::path table, out, state, stamp;
    std::string espeak = "espeak-ng";
    int jobs = 4;
    bool list = false;
};

std::string Join(const std::vector<std::string>& words, size_t first, size_t count) {
    std::string s;
    for (size_t i = first; i < first + count; ++i) s += (i > first ? " " : "") + words[i];
    return s;
}

// The clips of one language, keyed by file so each is made once.
class ClipSet {
public:
    explicit ClipSet(const voices::VoiceLanguage& language) : language_(language) {}

    void Add(const std::string& phrase, bool endVariant, const std::string& spoken) {
        Put(fs::path(language_.name) / (ClipFileStem(language_.name, phrase, endVariant) + ".wav"), spoken);
    }
    void AddSilence(const std::string& phrase, bool endVariant) { Add(phrase, endVariant, ""); }
    void Put(const fs::path& file, const std::string& spoken) {
        const std::string name = file.filename().string();
        if (name.size() > kMaxFileName) {
            ++tooLong_;
            return;
        }
        std::string recipe = std::string(kProcessVersion) + "|" + language_.espeakVoice + "|" + std::to_string(kSpeed) +
                           "|" + (spoken.empty() ? "<silence>" : spoken);
        clips_.emplace(file.string(), Clip{file, recipe, language_.espeakVoice, spoken});
    }

    // The words of a normalised stretch as the voice should say them: the lone "-" is the minus
    // sign, a trailing "-" marks a question.
    std::string Spoken(const std::vector<std::string>& words, size_t first, size_t count, char ending) const {
        std::vector<std::string> said;
        for (size_t i = first; i < first + count; ++i) {
            std::string w = words[i];
            bool last = i + 1 == first + count;
            if (w == "-")
                w = language_.minusWord;
            else if (last && w.size() > 1 && w.back() == '-')
                w.pop_back();
            said.push_back(w);
        }
        return Join(said, 0, said.size()) + ending;
    }

    // A word or phrase of the table: plain (said as if the sentence goes on), at the end of a
    // sentence (final fall), and as a question when it carries the question sign.
    void AddPhrase(const std::vector<std::string>& words, size_t first, size_t count) {
        std::string phrase = Join(words, first, count);
        if (phrase.find_first_of("/\\") != std::string::npos) return;  // cannot name a clip file
        if (phrase == "-") {
            Add("-", false, language_.minusWord + ",");
            AddSilence("-", true);  // a "?" left on its own at the end of a sentence says nothing
            return;
        }
        if (phrase.back() == '-') {
            Add(phrase, true, Spoken(words, first, count, '?'));
            std::string flat = phrase.substr(0, phrase.size() - 1);
            Add(flat, false, Spoken(words, first, count, ','));
            return;
        }
        Add(phrase, false, Spoken(words, first, count, ','));
        Add(phrase, true, Spoken(words, first, count, '.'));
        // Any word may end a question the composer joins a "?" to.
        if (count == 1) Add(phrase + "-", true, Spoken(words, first, count, '?'));
    }

    void AddText(const std::string& text) {
        if (foundation::speech::IsPlaceholderText(text)) return;
        for (const std::string& form : foundation::speech::TextAlternatives(text))
            for (const std::string& stretch : foundation::speech::FixedStretches(form)) {
                auto words = foundation::speech::SplitWords(foundation::speech::NormaliseSentence(stretch));
                for (size_t i = 0; i < words.size(); ++i) AddPhrase(words, i, 1);
                if (words.size() > 1) AddPhrase(words, 0, words.size());
            }
    }

    void AddFixed() {
        AddPhrase({"-"}, 0, 1);  // the minus sign, and a "?" the composer left on its own
        for (int n = 0; n <= voices::kLargestSpokenNumber; ++n) {
            std::string digits = std::to_string(n);
            Add(digits, false, digits + ",");
            Add(digits, true, digits + ".");
            Add(digits + "-", true, digits + "?");
        }
        for (const auto& line : language_.extra) Add(line.phrase, line.endVariant, line.spoken);
        for (const auto& set : language_.praise)
            for (size_t i = 0; i < set.phrases.size(); ++i)
                Put(fs::path(language_.name) / set.folder / ("Praise" + std::to_string(i + 1) + ".wav"), set.phrases[i]);
    }

    const std::map<std::string, Clip>& clips() const { return clips_; }
    int tooLong() const { return tooLong_; }

private:
    const voices::VoiceLanguage& language_;
    std::map<std::string, Clip> clips_;
    int tooLong_ = 0;
};

// ---- WAV files ----------------------------------------------------------------------------

struct Pcm {
    int rate = 22050;
    std::vector<int16_t> samples;  // mono
};

std::optional<Pcm> ReadWav(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, data.data() + at, 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v;
        std::memcpy(&v, data.data() + at, 2);
        return v;
    };
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    Pcm pcm;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= data.size();) {
        std::string id = data.substr(at, 4);
        size_t size = u32(at + 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= data.size()) {
            channels = u16(body + 2);
            pcm.rate = int(u32(body + 4));
            bits = u16(body + 14);
        } else if (id == "data") {
            if (channels != 1 || bits != 16) {
                error = "expected 16-bit mono";
                return std::nullopt;
            }
            size = std::min(size, data.size() - body);  // a stream writer may leave the size open
            pcm.samples.resize(size / 2);
            std::memcpy(pcm.samples.data(), data.data() + body, pcm.samples.size() * 2);
            return pcm;
        }
        at = body + size + (size & 1);
    }
    error = "no sound data";
    return std::nullopt;
}

bool WriteWav(const fs::path& file, const Pcm& pcm) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(pcm.samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(pcm.rate));
    u32(uint32_t(pcm.rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.samples.data()), std::streamsize(bytes));
    return bool(out);
}

// Chained clips should follow each other without gaps: silence is cut from both ends (keeping
// a few milliseconds), and every clip is brought to the same peak level.
void Tidy(Pcm& pcm) {
    const int threshold = 250;
    const size_t margin = size_t(pcm.rate / 100);  // 10 ms
    auto& s = pcm.samples;
    size_t first = 0, last = s.size();
    while (first < last && std::abs(int(s[first])) < threshold) ++first;
    while (last > first && std::abs(int(s[last - 1])) < threshold) --last;
    if (first >= last) return;
    first = first > margin ? first - margin : 0;
    last = std::min(s.size(), last + margin);
    s = std::vector<int16_t>(s.begin() + std::ptrdiff_t(first), s.begin() + std::ptrdiff_t(last));
    int peak = 1;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    double gain = kPeak * 32767.0 / peak;
    for (int16_t& v : s) v = int16_t(std::clamp(std::lround(v * gain), -32767L, 32767L));
}

// ---- Synthesis ----------------------------------------------------------------------------

bool RunEspeak(const Options& o, const Clip& clip, const fs::path& wav, std::string& error) {
    std::vector<std::string> args = {o.espeak, "-v", clip.voice, "-s", std::to_string(kSpeed), "-z",
                                     "-w", wav.string(), "--", clip.spoken};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, o.espeak.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = "cannot start " + o.espeak + ": " + std::strerror(rc);
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = o.espeak + " failed (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

bool Make(const Options& o, const Clip& clip, int worker, std::string& error) {
    const fs::path target = o.out / clip.file;
    const fs::path scratch = o.state / ("work" + std::to_string(worker) + ".wav");
    Pcm pcm;
    if (clip.spoken.empty()) {
        pcm.samples.assign(size_t(pcm.rate / 20), 0);  // 50 ms
    } else {
        if (!RunEspeak(o, clip, scratch, error)) return false;
        auto read = ReadWav(scratch, error);
        if (!read) return false;
        pcm = std::move(*read);
        Tidy(pcm);
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const fs::path partial = scratch.string() + ".part";
    if (!WriteWav(partial, pcm)) {
        error = "cannot write " + partial.string();
        return false;
    }
    fs::rename(partial, target, ec);  // the clip appears whole or not at all
    if (ec) {
        error = "cannot move the clip into place: " + ec.message();
        return false;
    }
    return true;
}

// ---- Manifests ----------------------------------------------------------------------------

std::map<std::string, std::string> ReadManifest(const fs::path& file) {
    std::map<std::string, std::string> m;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto tab = line.find('\t');
        if (tab != std::string::npos) m[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return m;
}

bool WriteManifest(const fs::path& file, const std::map<std::string, std::string>& m) {
    const fs::path partial = file.string() + ".part";
    {
        std::ofstream out(partial, std::ios::trunc);
        for (auto& [k, v] : m) out << k << '\t' << v << '\n';
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    return !ec;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--table") o.table = next();
        else if (a == "--out") o.out = next();
        else if (a == "--state") o.state = next();
        else if (a == "--stamp") o.stamp = next();
        else if (a == "--espeak") o.espeak = next();
        else if (a == "--jobs") o.jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--list") o.list = true;
        else {
            std::cerr << "voice_tool: unknown argument " << a << "\n";
            return false;
        }
    }
    if (o.table.empty() || o.out.empty() || (o.state.empty() && !o.list)) {
        std::cerr << "usage: voice_tool --table FILE --out DIR --state DIR [--espeak PROGRAM] [--jobs N] "
                     "[--stamp FILE] [--list]\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) return 2;
    engine::Log::SetEcho(true);
    const auto started = std::chrono::steady_clock::now();

    std::ifstream in(o.table, std::ios::binary);
    if (!in) {
        std::cerr << "voice_tool: cannot read the localisation table " << o.table << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<foundation::LanguageTable> table;
    try {
        table = foundation::LanguageTable::FromCsv(foundation::CSVReader::Parse(text, o.table.string()));
    } catch (const std::exception& e) {
        std::cerr << "voice_tool: " << e.what() << "\n";
        return 1;
    }

    struct Work {
        const voices::VoiceLanguage* language;
        std::map<std::string, std::string> oldManifest, newManifest;
        std::vector<const Clip*> todo;
        ClipSet clips;
    };
    std::vector<std::unique_ptr<Work>> work;
    for (const auto& language : voices::Catalogue()) {
        auto id = engine::SystemLanguageFromName(language.name);
        if (!id || !table->Has(*id)) {
            std::cerr << "voice_tool: the table has no column " << language.name << "; no voice for it\n";
            continue;
        }
        auto w = std::unique_ptr<Work>(new Work{&language, {}, {}, {}, ClipSet(language)});
        for (int i = 0; i < table->count(); ++i) w->clips.AddText(table->Text(i, *id));
        w->clips.AddFixed();
        if (w->clips.tooLong())
            std::cerr << "voice_tool: " << language.name << ": " << w->clips.tooLong()
                      << " phrases too long for a file name are left to their words\n";
        work.push_back(std::move(w));
    }
    if (o.list) {
        for (auto& w : work)
            for (auto& [file, clip] : w->clips.clips()) std::cout << file << '\t' << clip.spoken << '\n';
        return 0;
    }

    std::error_code ec;
    fs::create_directories(o.state, ec);
    size_t total = 0;
    std::vector<std::pair<Work*, const Clip*>> jobs;
    for (auto& w : work) {
        w->oldManifest = ReadManifest(o.state / (w->language->name + ".manifest"));
        for (auto& [file, clip] : w->clips.clips()) {
            ++total;
            auto it = w->oldManifest.find(file);
            if (it != w->oldManifest.end() && it->second == clip.recipe && fs::exists(o.out / clip.file, ec))
                w->newManifest[file] = clip.recipe;
            else
                jobs.emplace_back(w.get(), &clip);
        }
    }

    // Synthesis in parallel: each worker takes the next clip until none is left.
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    auto worker = [&](int index) {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            auto [w, clip] = jobs[i];
            std::string error;
            bool ok = Make(o, *clip, index, error);
            std::lock_guard lock(mutex);
            if (ok)
                w->newManifest[clip->file.string()] = clip->recipe;
            else
                failures.push_back((o.out / clip->file).string() + ": " + error);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::min<int>(o.jobs, int(std::max<size_t>(jobs.size(), 1))); ++t) threads.emplace_back(worker, t);
    for (auto& t : threads) t.join();

    // Clips made by an earlier run that no text asks for any more.
    size_t removed = 0;
    for (auto& w : work) {
        for (auto& [file, recipe] : w->oldManifest)
            if (!w->clips.clips().count(file) && fs::remove(o.out / file, ec)) ++removed;
        if (!WriteManifest(o.state / (w->language->name + ".manifest"), w->newManifest)) {
            std::cerr << "voice_tool: cannot write the manifest in " << o.state << "\n";
            return 1;
        }
    }
    for (int t = 0; t < o.jobs; ++t) fs::remove(o.state / ("work" + std::to_string(t) + ".wav"), ec);

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "voices: " << total << " clips in " << work.size() << " languages, " << (jobs.size() - failures.size())
              << " synthesised, " << removed << " removed, " << std::fixed << std::setprecision(1) << seconds << " s\n";
    if (!failures.empty()) {
        for (size_t i = 0; i < failures.size() && i < 20; ++i) std::cerr << "voice_tool: " << failures[i] << "\n";
        std::cerr << "voice_tool: " << failures.size() << " clips failed\n";
        return 1;
    }
    if (!o.stamp.empty()) std::ofstream(o.stamp, std::ios::trunc) << total << " clips\n";
    return 0;
}
