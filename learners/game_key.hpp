// Grades and exercise keys: the identities that results, catalogues and level tables are
// filed under. Both are stored by name in the profile document and in the data tables, so the
// names below are part of the stored format; the numbers are stable too (old documents and
// tables may name a value by its number).
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/registry.hpp"

namespace learners {

// The school grade. A grade's data lies in a folder named "<number>_<name>" (0_PreK, 1_K, 2_G1);
// G1 exists in the data model but has no content.
enum class Grade { PreK = 0, K = 1, G1 = 2 };

// Every exercise, with its number. PreK values run 0..70 and K values 100..185, each in the
// order of its grade's skills. X(name, number).
#define EM_LEARNERS_GAME_KEYS(X) \
    X(PreK_1a_IdentifyNumbers5, 0) \
    X(PreK_1b_LearnToCount5, 1) \
    X(PreK_1c_CountUsingStickers5, 2) \
    X(PreK_1d_CountWithCubes5, 3) \
    X(PreK_1e_CountOnTenFrames5, 4) \
    X(PreK_1f_RepresentNumbers5, 5) \
    X(PreK_1g_OneMoreLess5, 6) \
    X(PreK_1h_OrdinalNumbers5, 7) \
    X(PreK_2a_IdentifyNumbers10, 8) \
    X(PreK_2b_LearnToCount10, 9) \
    X(PreK_2c_CountUsingStickers10, 10) \
    X(PreK_2d_CountWithCubes10, 11) \
    X(PreK_2e_CountOnTenFrames10, 12) \
    X(PreK_2f_RepresentNumbers10, 13) \
    X(PreK_2g_OneMoreLess10, 14) \
    X(PreK_2h_OrdinalNumbers10, 15) \
    X(PreK_3a_IdentifyNumbers20, 16) \
    X(PreK_3b_LearnToCount20, 17) \
    X(PreK_3c_CountOnTenFrames20, 18) \
    X(PreK_3d_RepresentNumbers20, 19) \
    X(PreK_4a_FewerMoreSame, 20) \
    X(PreK_4b_Enough, 21) \
    X(PreK_4c_CompareNumbers, 22) \
    X(PreK_5a_InsideOutside, 23) \
    X(PreK_5b_LeftMiddleRight, 24) \
    X(PreK_5c_TopMiddleBottom, 25) \
    X(PreK_5d_AboveBelow, 26) \
    X(PreK_5e_BesideNextTo, 27) \
    X(PreK_6a_SameDifferent, 28) \
    X(PreK_6b_ClassifyByColor, 29) \
    X(PreK_6c_ClassifyByShape, 30) \
    X(PreK_7a_ColorPatterns, 31) \
    X(PreK_7b_SizePatterns, 32) \
    X(PreK_7c_ShapePatterns, 33) \
    X(PreK_7d_WhatComesNext, 34) \
    X(PreK_8a_BigSmall, 35) \
    X(PreK_8b_LongShort, 36) \
    X(PreK_8c_TallShort, 37) \
    X(PreK_8d_WideNarrow, 38) \
    X(PreK_8e_LightHeavy, 39) \
    X(PreK_8f_HoldsMoreOrLess, 40) \
    X(PreK_8g_CompareSizeWeightCapacity, 41) \
    X(PreK_9a_Circles, 42) \
    X(PreK_9b_Triangles, 43) \
    X(PreK_9c_Squares, 44) \
    X(PreK_9d_Rectangles, 45) \
    X(PreK_9e_SelectFlatShapes, 46) \
    X(PreK_9f_CountSidesCorners, 47) \
    X(PreK_10a_Spheres, 48) \
    X(PreK_10b_Cubes, 49) \
    X(PreK_10c_Cones, 50) \
    X(PreK_10d_Cylinders, 51) \
    X(PreK_10e_Pyramids, 52) \
    X(PreK_10f_SelectSolidShapes, 53) \
    X(PreK_10g_IdentifyShapesTracedFromSolid, 54) \
    X(PreK_11a_AddWithCubes5, 55) \
    X(PreK_11b_AddWithPictures5, 56) \
    X(PreK_11c_AddWithSentences5, 57) \
    X(PreK_11d_AdditionProblemsWithPictures5, 58) \
    X(PreK_12a_AddWithCubes10, 59) \
    X(PreK_12b_AddWithPictures10, 60) \
    X(PreK_12c_AddWithSentences10, 61) \
    X(PreK_12d_AdditionProblemsWithPictures10, 62) \
    X(PreK_13a_SubstractWithCubes5, 63) \
    X(PreK_13b_SubstractWithPictures5, 64) \
    X(PreK_13c_SubstractionSentences5, 65) \
    X(PreK_13d_SubstractionProblemsWithPictures5, 66) \
    X(PreK_14a_SubstractWithCubes10, 67) \
    X(PreK_14b_SubstractWithPictures10, 68) \
    X(PreK_14c_SubstractionSentences10, 69) \
    X(PreK_14d_SubstractionProblemsWithPictures10, 70) \
    X(K_1a_IdentifyNumbers5, 100) \
    X(K_1b_LearnToCount5, 101) \
    X(K_1c_CountUsingStickers5, 102) \
    X(K_1d_CountWithCubes5, 103) \
    X(K_1e_CountOnTenFrames5, 104) \
    X(K_1f_RepresentNumbers5, 105) \
    X(K_1g_OneMoreLess5, 106) \
    X(K_1h_OrdinalNumbers5, 107) \
    X(K_2a_IdentifyNumbers10, 108) \
    X(K_2b_LearnToCount10, 109) \
    X(K_2c_CountBlocks10, 110) \
    X(K_2d_CountUsingStickers10, 111) \
    X(K_2e_CountWithCubes10, 112) \
    X(K_2f_CountOnTenFrames10, 113) \
    X(K_2g_RepresentNumbers10, 114) \
    X(K_2h_OneMoreLess10, 115) \
    X(K_2i_CountUpDown10, 116) \
    X(K_2j_CountToFillTenFrame10, 117) \
    X(K_2k_TallyMarks10, 118) \
    X(K_2l_NumberLines10, 119) \
    X(K_2m_CountForwardBackward10, 120) \
    X(K_2n_NamesNumbers10, 121) \
    X(K_2o_CompleteSequence10, 122) \
    X(K_2p_OrdinalNumbers10, 123) \
    X(K_3a_IdentifyNumbers20, 124) \
    X(K_3b_LearnToCount20, 125) \
    X(K_3c_CountOnTenFrames20, 126) \
    X(K_3d_RepresentNumbers20, 127) \
    X(K_3e_CountUpDown20, 128) \
    X(K_3f_TallyMarks20, 129) \
    X(K_3g_NumberLines20, 130) \
    X(K_3h_CountForwardBackward20, 131) \
    X(K_3i_NamesNumbers20, 132) \
    X(K_3j_CompleteSequence20, 133) \
    X(K_3k_CountBlocks20, 134) \
    X(K_4a_FewerMoreSame, 135) \
    X(K_4b_Enough, 136) \
    X(K_4c_CompareNumbers, 137) \
    X(K_5a_InsideOutside, 138) \
    X(K_5b_LeftMiddleRight, 139) \
    X(K_5c_TopMiddleBottom, 140) \
    X(K_5d_AboveBelow, 141) \
    X(K_5e_BesideNextTo, 142) \
    X(K_6a_SameDifferent, 143) \
    X(K_6b_ClassifyByColor, 144) \
    X(K_6c_ClassifyByShape, 145) \
    X(K_7a_ColorPatterns, 146) \
    X(K_7b_SizePatterns, 147) \
    X(K_7c_ShapePatterns, 148) \
    X(K_7d_WhatComesNext, 149) \
    X(K_8a_BigSmall, 150) \
    X(K_8b_LongShort, 151) \
    X(K_8c_TallShort, 152) \
    X(K_8d_WideNarrow, 153) \
    X(K_8e_LightHeavy, 154) \
    X(K_8f_HoldsMoreOrLess, 155) \
    X(K_8g_CompareSizeWeightCapacity, 156) \
    X(K_9a_Circles, 157) \
    X(K_9b_Triangles, 158) \
    X(K_9c_Squares, 159) \
    X(K_9d_Rectangles, 160) \
    X(K_9e_SelectFlatShapes, 161) \
    X(K_9f_CountSidesCorners, 162) \
    X(K_10a_Spheres, 163) \
    X(K_10b_Cubes, 164) \
    X(K_10c_Cones, 165) \
    X(K_10d_Cylinders, 166) \
    X(K_10e_Pyramids, 167) \
    X(K_10f_SelectSolidShapes, 168) \
    X(K_10g_IdentifyShapesTracedFromSolid, 169) \
    X(K_11a_AddWithCubes5, 170) \
    X(K_11b_AddWithPictures5, 171) \
    X(K_11c_AddWithSentences5, 172) \
    X(K_11d_AdditionProblemsWithPictures5, 173) \
    X(K_12a_AddWithCubes10, 174) \
    X(K_12b_AddWithPictures10, 175) \
    X(K_12c_AddWithSentences10, 176) \
    X(K_12d_AdditionProblemsWithPictures10, 177) \
    X(K_13a_SubstractWithCubes5, 178) \
    X(K_13b_SubstractWithPictures5, 179) \
    X(K_13c_SubstractionSentences5, 180) \
    X(K_13d_SubstractionProblemsWithPictures5, 181) \
    X(K_14a_SubstractWithCubes10, 182) \
    X(K_14b_SubstractWithPictures10, 183) \
    X(K_14c_SubstractionSentences10, 184) \
    X(K_14d_SubstractionProblemsWithPictures10, 185) \

enum class GameKey {
#define EM_LEARNERS_GAME_KEY_ENUM(name, number) name = number,
    EM_LEARNERS_GAME_KEYS(EM_LEARNERS_GAME_KEY_ENUM)
#undef EM_LEARNERS_GAME_KEY_ENUM
};

inline constexpr int kGameKeyCount = 157;
inline constexpr int kGradeCount = 3;

// Every value in number order.
std::span<const Grade> AllGrades();
std::span<const GameKey> AllGameKeys();

// The exact name ("PreK", "K_2c_CountBlocks10"); "" for a value outside the list.
std::string_view GradeName(Grade grade);
std::string_view GameKeyName(GameKey key);

// Exact, case-sensitive name match; nullopt when no value has the name.
std::optional<Grade> GradeFromName(std::string_view name);
std::optional<GameKey> GameKeyFromName(std::string_view name);

// The value with that number, when one exists.
std::optional<Grade> GradeFromNumber(long long number);
std::optional<GameKey> GameKeyFromNumber(long long number);

// The grade's data folder, "<number>_<name>" ("0_PreK").
std::string GradeFolder(Grade grade);

}  // namespace learners

EM_ENUM_NAMES(learners::Grade, {"PreK", learners::Grade::PreK}, {"K", learners::Grade::K},
              {"G1", learners::Grade::G1});

#define EM_LEARNERS_GAME_KEY_NAME(name, number) {#name, learners::GameKey::name},
EM_ENUM_NAMES(learners::GameKey, EM_LEARNERS_GAME_KEYS(EM_LEARNERS_GAME_KEY_NAME));
#undef EM_LEARNERS_GAME_KEY_NAME
