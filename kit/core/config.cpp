/*
 * Holds the lookups behind the kit's settings. The colour pool, the item words and the list of
 * texts are built on their first call and then shared by reference, whereas the solution list is
 * new on each call. For generated numbers, StageOf turns a star count into a stage, and CellOf
 * uses that stage with the difficulty to pick a cell.
 */
#include "kit/core/config.hpp"

#include "engine/engine.hpp"

namespace kit::core::config {

const std::vector<engine::Color>& Colors::ColorButtons::RandomPool() {
    static const std::vector<engine::Color> pool = {Rgba8(131, 255, 242), Rgba8(254, 167, 255), Rgba8(255, 222, 158),
                                                    Rgba8(197, 255, 121), Rgba8(193, 208, 255), Rgba8(255, 173, 173),
                                                    Rgba8(172, 203, 204)};
    return pool;
}

std::optional<std::string> Colors::HexSkins::GetSkinValue(std::string_view variableName) {
    if (variableName == "HexSkin1") return HexSkin1;
    if (variableName == "HexSkin2") return HexSkin2;
    return std::nullopt;
}

void Settings::SetFramerate() {
    // Without a running engine the call does nothing and is not remembered, so it has to come
    // after the engine exists.
    if (engine::Engine* eng = engine::Engine::CurrentOrNull()) eng->time().SetTargetFrameRate(30);
}

const std::vector<std::pair<std::string, std::string>>& UI_Texts::Instructions::ContentType::Items::All() {
    // The keys repeat the constants' names by hand, so a new item constant needs a row here before
    // WordFor and AllTexts can find it.
    static const std::vector<std::pair<std::string, std::string>> all = {
        {"Generic", Generic},   {"Balloon", Balloon},   {"BalloonIdentifyNumbers", BalloonIdentifyNumbers},
        {"Lightbulb", Lightbulb}, {"Flower", Flower},   {"IceCream", IceCream},
        {"Fish", Fish},         {"Circle", Circle},     {"Square", Square},
        {"Triangle", Triangle}, {"Diamond", Diamond},   {"Heart", Heart},
        {"Moon", Moon}};
    return all;
}

std::optional<std::string> UI_Texts::Instructions::ContentType::Items::WordFor(std::string_view cardName) {
    // The match is exact and case-sensitive: "Diamond" gives "rhombi", "diamond" gives nothing.
    for (const auto& [name, word] : All())
        if (name == cardName) return word;
    return std::nullopt;
}

const std::vector<std::string>& UI_Texts::AllTexts() {
    using C = Instructions::ContentType;
    using P = C::Positions;
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v = {C::Colors, C::Size, C::CountFirstPart, C::CountFinalPart, C::IdentifyNumbers,
                                      P::Position, P::PositionShort, P::MoveItemFirst, P::TheShort, P::The,
                                      P::Above, P::Below, P::Top, P::Bottom, P::Left, P::Right, P::Middle,
                                      C::Fruits::Colors, C::Fruits::MatchOthers, C::Insects::Colors,
                                      C::Insects::MatchOthers, Instructions::Conditions::WithNumber,
                                      Instructions::Conditions::MatchWithColor, Instructions::Conditions::MatchWithSize,
                                      Instructions::Conditions::MatchOthers, Messages::Result::Correct,
                                      Messages::Result::Wrong};
        // Balloon and BalloonIdentifyNumbers share one word, so "balloons" enters the list twice;
        // readers must accept duplicates.
        for (const auto& [name, word] : C::Items::All()) v.push_back(word);
        return v;
    }();
    return all;
}

namespace setup {

GamesSetup::Stage GamesSetup::PK::StageOf(int stars) {
    if (stars < Progression::StarsFirstLevel) return Stage::FirstLevel;
    if (stars < Progression::StarsMidLevel) return Stage::MidLevel;
    return Stage::FinalLevel;
}

// Rows follow the difficulty minus one and columns follow the order of Stage's enumerators, so
// reordering either enum shifts the table. Difficulty 3 with 5 stars is FinalLevel, which reads
// table[2][2]: values 4 to 10 with 4 buttons.
std::optional<GamesSetup::Cell> GamesSetup::PK::CellOf(int difficulty, Stage stage) {
    static const Cell table[4][3] = {
        {{1, 3, 2}, {1, 5, 2}, {1, 5, 2}},      // VeryEasy
        {{1, 3, 2}, {1, 5, 3}, {1, 5, 3}},      // Easy
        {{1, 5, 2}, {2, 7, 3}, {4, 10, 4}},     // Normal
        {{5, 15, 3}, {5, 20, 4}, {10, 20, 4}},  // Hard
    };
    // Keeps the row index within 0 to 3.
    if (difficulty < 1 || difficulty > 4) return std::nullopt;
    return table[difficulty - 1][int(stage)];
}

std::vector<int> GamesSetup::PK::CountGameSolutions() {
    std::vector<int> v;
    for (int i = 1; i <= 20; ++i) v.push_back(i);
    return v;
}

}  // namespace setup
}  // namespace kit::core::config
