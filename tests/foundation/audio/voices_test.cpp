// The voices the build generates: every sentence the localisation table's texts can make, in
// each language, finds a clip for every word with the speech routine's own matching; the
// numbers counting speaks and the praise folders are there too.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/audio/speech.hpp"
#include "foundation/audio/voice_lines.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/language_controller.hpp"

using namespace foundation;

namespace {

// Every slot of the text filled with the value, in one pass: a value may itself hold a "#" (the
// colour of a number), which is not a slot.
std::string FillSlots(const std::string& text, const std::string& value) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        bool filled = false;
        for (std::string_view slot : {"%VARIABLE%", "#", "%"})
            if (text.compare(at, slot.size(), slot) == 0) {
                out += " " + value + " ";
                at += slot.size();
                filled = true;
                break;
            }
        if (!filled) out += text[at++];
    }
    return out;
}

}  // namespace

TEST(GeneratedVoices, EverySentenceOfTheTableFindsAClipForEachWord) {
    engine::RegisterEngineTypes();
    engine::Engine eng;  // the source data and the build's generated data
    ASSERT_TRUE(eng.resources().Exists("Audios/English"))
        << "no generated voices: build the target generated_voices (part of the default build)";
    const LanguageTable table = LanguageTable::FromCsv(CSVReader::Read(eng.resources(), LanguageController::kTablePath));
    auto probe = [&](const std::string& path) {
        return eng.resources().Find(path, engine::AudioClip::Extensions()).has_value();
    };
    // What the composer and the minigames put into the slots: numbers, plain and as rich text.
    const std::vector<std::string> fillers = {"1", "7", "20", "<color=#4D86D7><size=40>3</size></color>"};

    std::vector<std::string> missing;
    for (auto language : {Language::English, Language::Spanish, Language::French, Language::Italian,
                          Language::Portuguese}) {
        ASSERT_TRUE(table.Has(language));
        const std::string name(engine::SystemLanguageName(language));
        auto check = [&](const std::string& sentence, const std::vector<std::string>& genders) {
            auto words = speech::SplitWords(speech::NormaliseSentence(sentence));
            if (language == Language::Spanish) speech::ApplyOneGenders(words, genders);
            size_t covered = 0;
            for (auto& m : speech::MatchPhrases(words, name, probe)) covered += m.count;
            if (covered != words.size()) missing.push_back(name + ": \"" + sentence + "\"");
        };
        std::vector<std::pair<std::string, std::string>> nouns;  // word, gender
        for (int id = 0; id < table.count(); ++id) {
            const std::string& text = table.Text(id, language);
            if (speech::IsPlaceholderText(text)) continue;
            for (const std::string& form : speech::TextAlternatives(text)) {
                for (const std::string& value : fillers) {
                    check(FillSlots(form, value), {});
                    // A closing "?" piece joined to it (a text that asks already takes none).
                    if (!form.ends_with("?")) check(FillSlots(form, value) + "?", {});
                }
                if (auto us = text.find('_'); us != std::string::npos && text.find('_', us + 1) == std::string::npos)
                    nouns.emplace_back(form, text.substr(0, us));
            }
        }
        // A counted noun after a spoken "1": in Spanish the "1" takes the noun's gender.
        for (auto& [noun, gender] : nouns) check("1 " + noun + " 1", {gender});
        for (int n = 0; n <= 20; ++n) {
            const std::string digits = std::to_string(n);
            if (!probe(speech::ClipPath(name, digits, false)) || !probe(speech::ClipPath(name, digits, true)))
                missing.push_back(name + ": the number " + digits + " (plain and count form)");
        }
        for (const char* set : {AudioController::kRoundCelebrationFolder, AudioController::kRoundFailFolder,
                                AudioController::kStarCelebrationFolder}) {
            auto clips = engine::AudioClip::LoadAll(eng.resources(), speech::VoiceFolder(name) + set);
            bool spoken = false, jingle = false;
            for (auto& c : clips) {
                spoken |= c->name().starts_with("Praise");
                jingle |= c->name().starts_with("Jingle");
            }
            if (!spoken || !jingle) missing.push_back(name + ": the praise folder " + set);
        }
    }
    std::string report;
    for (size_t i = 0; i < missing.size() && i < 20; ++i) report += "\n  " + missing[i];
    EXPECT_TRUE(missing.empty()) << missing.size() << " sentences or clips without a voice:" << report;
}
