// The star and round rules of a lesson, without any display: five won rounds in a row earn a
// star, a lost round restarts the current star's rounds, ten stars complete an exercise. Every
// answered round is recorded through the level controller with the star level it counts for.
// The lesson's progress bar keeps one StarRounds for the lesson and draws what it reports.
//
// Single-star mode (a mission slot, or the replay of a star of a complete exercise) counts the
// rounds of that one star. Its rounds are recorded at level 0. A replay records its completed
// star at the level replayed; a mission slot records its star as 1, which never changes the
// exercise's stored stars: the star counts for the mission, whose slot it marks done.
#pragma once

namespace learners {

class GradeLevelController;

struct RoundOutcome {
    bool starCompleted = false;      // this round earned a star
    bool exerciseCompleted = false;  // ...and it was the tenth (normal mode): the present is due
    bool missionSlotDone = false;    // ...and it completed the mission slot being played
    int recordedStarLevel = 0;       // the star level the round was recorded with
};

class StarRounds {
public:
    // Reads the lesson's mode and starting point from the controller: the stored stars of its
    // exercise (0 in single-star mode) and no rounds won yet.
    explicit StarRounds(GradeLevelController& controller);

    RoundOutcome Won();
    void Lost();

    bool singleStar() const { return singleStar_; }
    int numberStars() const { return numberStars_; }        // stars shown: 1 or 10
    int roundsPerStar() const { return roundsPerStar_; }
    int currentStarLevel() const { return currentStarLevel_; }  // stars shown as earned
    int currentStarRound() const { return currentStarRound_; }  // won rounds of the current star
    bool isStarEndRound() const { return isStarEndRound_; }     // the last won round earned a star
    // The filled part of the progress bar, 0..1 of its full width.
    float BarFraction() const;

private:
    GradeLevelController& controller_;
    bool singleStar_ = false;
    int numberStars_ = 10;
    int roundsPerStar_ = 5;
    int currentStarLevel_ = 0;
    int currentStarRound_ = 0;
    bool isStarEndRound_ = false;
};

}  // namespace learners
