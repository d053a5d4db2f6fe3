#include "learners/star_rounds.hpp"

#include <algorithm>

#include "learners/grade_level_controller.hpp"
#include "learners/mission_keys.hpp"

namespace learners {

StarRounds::StarRounds(GradeLevelController& controller) : controller_(controller) {
    singleStar_ = controller.weAreOnAMissionFromGod || GradeLevelController::actualGameKeyRandomStar() != -1;
    numberStars_ = singleStar_ ? 1 : GradeLevelController::maxStars;
    roundsPerStar_ = std::max(1, controller.roundsPerStar);
    currentStarLevel_ = singleStar_ ? 0 : controller.GetLevelStar();
}

RoundOutcome StarRounds::Won() {
    RoundOutcome out;
    isStarEndRound_ = false;
    ++currentStarRound_;
    if (currentStarRound_ < roundsPerStar_) {
        out.recordedStarLevel = currentStarLevel_;
        controller_.SendLevelResult(out.recordedStarLevel, true);
        return out;
    }
    // The star is complete. A replay records the star it replayed; a mission slot's star counts
    // for the mission only (single-star mode starts at 0, so it is recorded as 1, which never
    // lowers the exercise's stars and never completes it without its present).
    if (int replayed = GradeLevelController::actualGameKeyRandomStar();
        replayed != -1 && !controller_.weAreOnAMissionFromGod)
        out.recordedStarLevel = replayed + 1;
    else
        out.recordedStarLevel = currentStarLevel_ + 1;
    controller_.SendLevelResult(out.recordedStarLevel, true);
    isStarEndRound_ = true;
    out.starCompleted = true;
    out.exerciseCompleted = !singleStar_ && currentStarLevel_ + 1 == numberStars_;
    if (controller_.weAreOnAMissionFromGod) {
        MissionKeys::AddSlotDone();
        out.missionSlotDone = true;
    }
    currentStarLevel_ = singleStar_ ? 1 : std::min(currentStarLevel_ + 1, numberStars_);
    currentStarRound_ = 0;
    return out;
}

void StarRounds::Lost() {
    controller_.SendLevelResult(singleStar_ ? 0 : currentStarLevel_, false);
    currentStarRound_ = 0;
}

float StarRounds::BarFraction() const {
    float slot = 1.0f / float(numberStars_);
    float rounds = float(currentStarRound_) / float(roundsPerStar_);
    float filled = singleStar_ ? slot * (currentStarLevel_ > 0 ? 1.0f : rounds) : slot * (currentStarLevel_ + rounds);
    return std::clamp(filled, 0.0f, 1.0f);
}

}  // namespace learners
