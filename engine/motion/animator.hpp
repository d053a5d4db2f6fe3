// The animator: a state machine described in data (an AnimatorController resource) whose
// states play keyframed clips on the object and its children, and whose transitions follow
// parameters that game code sets (SetTrigger, SetBool, SetFloat, SetInteger) or jump on Play.
//
// Animators and sprite animations advance in the engine's frame service phase, after routines
// and before late update, by the scaled frame time (or the unscaled one when asked): a trigger
// set in Update or by a routine takes effect in the same frame.
//
// Controller file (JSON, loaded by resource path):
//   {"version": 1,
//    "parameters": [{"name": "initAnimation", "type": "trigger"},
//                   {"name": "speedMultiplier", "type": "float", "default": 1}],
//    "defaultState": "Idle",
//    "clips": {"wiggle": { ...clip, see clip.hpp... }},
//    "states": [
//      {"name": "Idle", "clip": {...} or "wiggle", "speed": 1, "speedParameter": "speedMultiplier",
//       "transitions": [{"to": "Wiggle", "conditions": [{"parameter": "initAnimation"}]}]},
//      {"name": "Wiggle", "clip": "wiggle",
//       "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]}],
//    "anyState": [ ...transitions checked before the current state's, never to itself... ]}
// A condition is {"parameter": p} (a trigger is set, a bool true), or with "mode": "if", "ifNot",
// "greater", "less", "equals", "notEqual" and a "threshold" for numbers. A transition with
// "exitTime" waits until the state's normalised time reaches it (each loop, below 1 on a
// looping clip); "duration" is a cross-fade in seconds. A state without a clip holds the pose.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/clip.hpp"
#include "engine/motion/runner.hpp"
#include "engine/object.hpp"

namespace engine {

class Resources;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // seconds of cross-fade
    float offset = 0;    // normalised start time in the next state
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const Clip> clip;  // null: the state writes nothing
    float speed = 1;
    int speedParameter = -1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

class AnimatorController {
public:
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

    // Parses a controller document; null with every problem logged (file, state, transition,
    // field) when anything is wrong.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& file);
    static void InstallLoader(Resources& resources);
};

class Animator : public Component, public IAnimationStep {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    bool unscaledTime = false;

    void Awake() override;
    void OnEnable() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    // Jumps to a state (no cross-fade), at a normalised time; an unknown name logs a warning.
    void Play(const std::string& state, float normalizedTime = 0);
    // Replaces the controller: parameters take their defaults, the default state starts.
    void SetController(std::shared_ptr<AnimatorController> c);

    // "" when there is no controller.
    std::string CurrentStateName() const;
    bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
    bool IsInTransition() const { return next_ >= 0; }
    // Seconds of the current state times its speed, over the clip length (1 = one play through).
    float normalizedTime() const;

    // One animation step of `dt` seconds (the frame service calls it; tests may too).
    void Advance(float dt);
    void AnimationStep(float scaled, float unscaled) override { Advance(unscaledTime ? unscaled : scaled); }

private:
    void Reset();
    bool Ready();
    bool Conditions(const AnimatorTransition& t) const;
    bool ExitReached(const AnimatorTransition& t) const;
    void Begin(const AnimatorTransition& t);
    float StateSpeed(int state) const;
    float Normalized(int state, float time) const;
    int Param(const std::string& name, const char* what) const;

    std::shared_ptr<AnimatorController> bound_;  // the controller the state below belongs to
    std::vector<float> values_;
    int current_ = -1, next_ = -1;
    float time_ = 0, nextTime_ = 0;
    float fade_ = 0, fadeElapsed_ = 0;
    bool registered_ = false;
    PoseWriter writer_;
};

void RegisterAnimatorTypes();

}  // namespace engine
