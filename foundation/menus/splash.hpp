// The splash scene, the first scene of the build: SplashScreen plays the splash music and two
// jingles on a fixed schedule, and SplashManager waits a while, loads the saved profile and goes
// to the main menu when there is one, else to profile creation. Nothing else leads out of it.
//
// The profile store lives in the learners layer, above this one: it connects itself at start-up
// through SplashManager::SetProfileLoader.
#pragma once
#include <functional>

#include "engine/routine.hpp"
#include "foundation/component_base.hpp"
#include "foundation/singleton.hpp"

namespace foundation {

class SplashScreen : public core::MonoBehaviourBase {
public:
    // Seconds (scaled) from the music to each jingle.
    static constexpr float kBoingDelay = 2;
    static constexpr float kLaughDelay = 3;

    // First frame: on the next fixed step plays the splash music, then the boing 2 s and the
    // laugh 3 s after it, through AudioController. The jingles wait on the splash itself, so
    // they are lost if the splash is unloaded before them.
    void Start() override;

private:
    engine::Routine PlayAll();
};

// How the splash reaches the profile store: a function that loads the saved profile and tells
// whether there is one now (ProfileManager::LoadProfile, then ProfileManager::myProfile()).
using SplashProfileLoader = std::function<bool()>;

class SplashManager : public Singleton<SplashManager> {
public:
    // Seconds (scaled game time) from the splash's first frame to the profile check.
    float splashDuration = 4;

    static void SetProfileLoader(SplashProfileLoader loader);

    // True when `profile` is missing or has no learners (any profile type with `students`).
    template <class P>
    static bool IsProfileNull(const P* profile) {
        return !profile || profile->students.empty();
    }

    // First frame: starts LateTransition. After splashDuration it loads the profile and asks the
    // scene loader for the main menu ("GO TO MENU") or for profile creation ("GO TO PROFILE
    // CREATION"). Without a connected profile store it logs an error and stays on the splash:
    // going to profile creation then could write a new profile over the stored one.
    void Start() override;

private:
    engine::Routine LateTransition();
};

}  // namespace foundation
