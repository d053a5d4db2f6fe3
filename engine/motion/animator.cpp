/*
 * Turns a JSON description of parameters, clips, states and transitions into an
 * AnimatorController, and lets an Animator play it on an object. Loading gathers faults and yields
 * a controller only if there are none, with names already resolved to indices that playback uses
 * directly. An Animator holds one float per parameter, a current state and, during a fade, a next
 * one. Setters change the values; each Advance looks for a transition, moves the clocks, then
 * samples, blends and writes a pose. Ready resets this state when the controller has changed, so
 * it runs before values are set or states stepped.
 */
#include "engine/motion/animator.hpp"

#include <cmath>
#include <set>

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "engine/resources.hpp"

namespace engine {
namespace {
using Json = nlohmann::json;

bool ParseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool") out = AnimatorParameterType::Bool;
    else if (s == "int") out = AnimatorParameterType::Int;
    else if (s == "float") out = AnimatorParameterType::Float;
    else if (s == "trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

// An unknown word returns false and leaves out as it was.
bool ParseMode(const std::string& s, ConditionMode& out) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
        {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
    for (auto& [n, m] : modes)
        if (s == n) {
            out = m;
            return true;
        }
    return false;
}

// Unknown fields count as errors, so a misspelling such as "exittime" fails the load instead of
// quietly leaving a default in place.
void CheckKeys(const Json& j, std::initializer_list<const char*> known, const std::string& where, DataErrors& e) {
    for (auto& [k, v] : j.items()) {
        bool ok = false;
        for (auto* n : known) ok = ok || k == n;
        if (!ok) e.Add(where, "unknown field \"" + k + "\"");
    }
}

// Flags share the float storage of numbers, as 0 or 1, but take only the modes if and ifNot.
bool IsFlag(AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; }

// Transitions refer to states by name; names are resolved once every state is known.
void ParseTransitions(const Json& list, const std::string& where, AnimatorController& c,
                      const std::vector<std::string>& stateNames, DataErrors& e,
                      std::vector<AnimatorTransition>& out) {
    // Faults are added to e and parsing goes on, so one load can report many of them. Half-filled
    // transitions may reach out; FromJson discards the whole controller when e holds anything.
    if (!list.is_array()) return e.Add(where, "expected a list of transitions");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& t = list[i];
        std::string tw = where + "[" + std::to_string(i) + "]";
        if (!t.is_object()) {
            e.Add(tw, "expected an object");
            continue;
        }
        CheckKeys(t, {"to", "conditions", "exitTime", "duration", "offset"}, tw, e);
        AnimatorTransition tr;
        if (!t.contains("to") || !t["to"].is_string()) {
            e.Add(tw + ": to", "expected the name of a state");
            continue;
        }
        std::string to = t["to"].get<std::string>();
        for (size_t s = 0; s < stateNames.size(); ++s)
            if (stateNames[s] == to) tr.to = int(s);
        // The loop stores an index only on a match, so a negative value here means that the name
        // was not found.
        if (tr.to < 0) e.Add(tw + ": to", "no state named \"" + to + "\"");
        tw += " (to " + to + ")";
        // present records that the key exists, even if its value is rejected. A transition with a
        // bad exitTime is therefore not also reported below as having no exit time.
        auto number = [&](const char* key, float& v, bool& present) {
            present = t.contains(key);
            if (!present) return;
            if (!t[key].is_number() || t[key].get<double>() < 0) e.Add(tw + ": " + key, "expected a number, 0 or more");
            else v = t[key].get<float>();
        };
        bool dummy;
        number("exitTime", tr.exitTime, tr.hasExitTime);
        number("duration", tr.duration, dummy);
        number("offset", tr.offset, dummy);
        if (t.contains("conditions")) {
            const Json& cl = t["conditions"];
            if (!cl.is_array()) e.Add(tw + ": conditions", "expected a list");
            // The type is tested again in the loop condition, so a value that is not a list is
            // reported once and then skipped.
            for (size_t k = 0; cl.is_array() && k < cl.size(); ++k) {
                const Json& cj = cl[k];
                std::string cw = tw + ": conditions[" + std::to_string(k) + "]";
                if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string()) {
                    e.Add(cw, "expected {\"parameter\": name, ...}");
                    continue;
                }
                CheckKeys(cj, {"parameter", "mode", "threshold"}, cw, e);
                AnimatorCondition cond;
                std::string pn = cj["parameter"].get<std::string>();
                // Needs the parameter list to be complete already. The index is kept instead of
                // the name, so Conditions can read the value without a search.
                cond.parameter = c.FindParameter(pn);
                if (cond.parameter < 0) {
                    e.Add(cw, "no parameter named \"" + pn + "\"");
                    continue;
                }
                auto type = c.parameters[size_t(cond.parameter)].type;
                // Flags may leave the mode out and keep the default of the condition; numbers must
                // state one. Either way the mode then passes the same checks against the type.
                if (cj.contains("mode")) {
                    if (!cj["mode"].is_string() || !ParseMode(cj["mode"].get<std::string>(), cond.mode)) {
                        e.Add(cw + ": mode", "expected if, ifNot, greater, less, equals or notEqual");
                        continue;
                    }
                } else if (!IsFlag(type)) {
                    e.Add(cw + ": mode", "a number parameter needs a mode (greater, less, equals, notEqual)");
                    continue;
                }
                bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
                // Both sides must agree: "greater" on a bool gives false against true, and "if" on
                // a float gives true against false, so each is refused.
                if (flagMode != IsFlag(type)) {
                    e.Add(cw + ": mode", IsFlag(type) ? "a bool or trigger takes if or ifNot"
                                                      : "a number takes greater, less, equals or notEqual");
                    continue;
                }
                if (type == AnimatorParameterType::Trigger && cond.mode == ConditionMode::IfNot) {
                    e.Add(cw + ": mode", "a trigger takes if only");
                    continue;
                }
                if (!flagMode) {
                    if (!cj.contains("threshold") || !cj["threshold"].is_number()) {
                        e.Add(cw + ": threshold", "expected a number");
                        continue;
                    }
                    cond.threshold = cj["threshold"].get<float>();
                }
                tr.conditions.push_back(cond);
            }
        }
        // Conditions rejected above were not stored, so a transition whose only condition was
        // faulty and which has no exit time gets this message as well.
        if (tr.conditions.empty() && !tr.hasExitTime)
            e.Add(tw, "a transition needs conditions, an exit time or both (it would fire every frame)");
        out.push_back(std::move(tr));
    }
}
}  // namespace

// Returns the first match, or -1 when there is none; callers must test for that before converting
// the result to an unsigned index.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// Reads the sections in the order they depend on each other: parameters and clips first, then all
// state names, then the states and transitions that refer to them. The result is a complete
// controller, or null after every collected message has been logged.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc, const std::string& file) {
    DataErrors e{file, {}};
    auto c = std::make_shared<AnimatorController>();
    auto fail = [&] {
        for (auto& m : e.list) Log::Error(m);
        return std::shared_ptr<AnimatorController>();
    };
    // Stops at once, because the lookups below need an object. A wrong version, by contrast, is
    // noted and reading continues.
    if (!doc.is_object()) {
        e.Add("top", "expected a JSON object");
        return fail();
    }
    if (!doc.contains("version") || doc["version"] != 1) e.Add("version", "expected \"version\": 1");
    CheckKeys(doc, {"version", "comment", "parameters", "defaultState", "clips", "states", "anyState"}, "top", e);

    if (doc.contains("parameters")) {
        const Json& pl = doc["parameters"];
        if (!pl.is_array()) e.Add("parameters", "expected a list");
        for (size_t i = 0; pl.is_array() && i < pl.size(); ++i) {
            const Json& pj = pl[i];
            std::string pw = "parameters[" + std::to_string(i) + "]";
            if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string() || !pj.contains("type") ||
                !pj["type"].is_string()) {
                e.Add(pw, "expected {\"name\": ..., \"type\": \"bool\" | \"int\" | \"float\" | \"trigger\"}");
                continue;
            }
            CheckKeys(pj, {"name", "type", "default"}, pw, e);
            AnimatorParameter p;
            p.name = pj["name"].get<std::string>();
            if (!ParseType(pj["type"].get<std::string>(), p.type)) {
                e.Add(pw + " (" + p.name + "): type", "expected bool, int, float or trigger");
                continue;
            }
            if (c->FindParameter(p.name) >= 0) e.Add(pw, "a second parameter named \"" + p.name + "\"");
            if (pj.contains("default")) {
                const Json& d = pj["default"];
                // The default must fit the declared type: an int refuses 1.5, a float accepts the
                // integer 2, and a flag takes true or false but not 1.
                if (IsFlag(p.type) && d.is_boolean()) p.defaultValue = d.get<bool>() ? 1.f : 0.f;
                else if (p.type == AnimatorParameterType::Int && d.is_number_integer()) p.defaultValue = d.get<float>();
                else if (p.type == AnimatorParameterType::Float && d.is_number()) p.defaultValue = d.get<float>();
                else e.Add(pw + " (" + p.name + "): default", "does not match the parameter's type");
            }
            c->parameters.push_back(std::move(p));
        }
    }

    // Named clips are held by shared pointer, so several states naming the same one use a single
    // copy. A state may also define its own clip inline.
    std::map<std::string, std::shared_ptr<const Clip>> clips;
    if (doc.contains("clips")) {
        if (!doc["clips"].is_object()) e.Add("clips", "expected an object of named clips");
        else
            for (auto& [name, cj] : doc["clips"].items()) {
                auto clip = std::make_shared<Clip>();
                // A clip that fails to parse is left out of the map, so a state naming it is
                // reported too.
                if (ParseClip(cj, "clips." + name, e, *clip)) clips[name] = clip;
            }
    }

    const Json* states = doc.contains("states") ? &doc["states"] : nullptr;
    // Nothing could be played without a state, and the loops below rely on a list, so this ends
    // the load.
    if (!states || !states->is_array() || states->empty()) {
        e.Add("states", "expected a list of at least one state");
        return fail();
    }
    // All names are collected before any transition is read, so the first state can point to the
    // third.
    std::vector<std::string> names;
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& sj = (*states)[i];
        std::string n = sj.is_object() && sj.contains("name") && sj["name"].is_string() ? sj["name"].get<std::string>() : "";
        if (n.empty()) e.Add("states[" + std::to_string(i) + "]", "expected an object with a \"name\"");
        else if (std::find(names.begin(), names.end(), n) != names.end()) e.Add("states[" + std::to_string(i) + "]", "a second state named \"" + n + "\"");
        // Faulty entries are added too, as an empty name, to keep names[i] in step with entry i
        // and with the final state indices.
        names.push_back(n);
    }
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& sj = (*states)[i];
        AnimatorState st;
        st.name = names[i];
        std::string sw = "state '" + st.name + "'";
        if (sj.is_object()) {
            CheckKeys(sj, {"name", "clip", "speed", "speedParameter", "transitions"}, sw, e);
            if (sj.contains("clip")) {
                const Json& cj = sj["clip"];
                if (cj.is_string()) {
                    auto it = clips.find(cj.get<std::string>());
                    if (it == clips.end()) e.Add(sw + ": clip", "no clip named \"" + cj.get<std::string>() + "\" in \"clips\"");
                    else st.clip = it->second;
                } else {
                    auto clip = std::make_shared<Clip>();
                    if (ParseClip(cj, sw + ": clip", e, *clip)) st.clip = clip;
                }
            }
            if (sj.contains("speed")) {
                if (!sj["speed"].is_number()) e.Add(sw + ": speed", "expected a number");
                else st.speed = sj["speed"].get<float>();
            }
            if (sj.contains("speedParameter")) {
                std::string pn = sj["speedParameter"].is_string() ? sj["speedParameter"].get<std::string>() : "";
                st.speedParameter = c->FindParameter(pn);
                // The negative test must come first, because -1 converted to size_t would index
                // far outside the parameter list.
                if (st.speedParameter < 0 || IsFlag(c->parameters[size_t(st.speedParameter)].type))
                    e.Add(sw + ": speedParameter", "expected the name of a float or int parameter");
            }
            if (sj.contains("transitions"))
                ParseTransitions(sj["transitions"], sw + ": transitions", *c, names, e, st.transitions);
        }
        c->states.push_back(std::move(st));
    }
    // These have no source state of their own; Advance tries them whatever the current state is.
    if (doc.contains("anyState")) ParseTransitions(doc["anyState"], "anyState", *c, names, e, c->anyState);
    if (doc.contains("defaultState")) {
        std::string d = doc["defaultState"].is_string() ? doc["defaultState"].get<std::string>() : "";
        c->defaultState = c->FindState(d);
        if (c->defaultState < 0) {
            e.Add("defaultState", "no state named \"" + d + "\"");
            c->defaultState = 0;
        }
    }
    // The single gate for everything gathered above: one fault anywhere is enough to refuse the
    // controller.
    if (!e.empty()) return fail();
    c->path = file;
    return c;
}

void AnimatorController::InstallLoader(Resources& resources) {
    // The loader keeps this bare pointer, so the Resources object must stay in place for as long
    // as the loader can be called.
    Resources* r = &resources;
    resources.RegisterLoader<AnimatorController>(
        {".json"}, [r](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<AnimatorController> {
            auto doc = r->LoadJson(path);
            if (!doc) return nullptr;
            auto c = FromJson(*doc, file.string());
            // FromJson was given the file name for its messages and stored it as the path; here
            // the resource path replaces it.
            if (c) c->path = path;
            return c;
        });
}

// ---- Animator ------------------------------------------------------------------------------

void Animator::Awake() {
    // The flag keeps a repeated Awake from adding the same animator to the runner twice.
    if (!registered_) {
        registered_ = true;
        AnimationRunner::Current().Add(*this);
    }
}

// A controller exchanged in the meantime is left alone here, since Ready notices the mismatch and
// performs a full Reset on next use.
void Animator::OnEnable() {
    // Enabling again starts over from the default state; parameters keep their values.
    if (bound_ && bound_ == controller) {
        current_ = bound_->defaultState;
        next_ = -1;
        time_ = 0;
    }
}

// Binds to the present controller and starts afresh. values_ is refilled in parameter order, so
// the indices stored in conditions and speed parameters match it. With no controller, current_
// stays -1 and Ready returns false.
void Animator::Reset() {
    bound_ = controller;
    values_.clear();
    current_ = next_ = -1;
    time_ = nextTime_ = 0;
    writer_.Reset();
    if (!bound_) return;
    for (auto& p : bound_->parameters) values_.push_back(p.defaultValue);
    current_ = bound_->defaultState;
}

// The controller field can be assigned directly, without SetController, so the change is detected
// by comparing it with the bound one. A rebind discards parameter values and any fade in progress.
bool Animator::Ready() {
    if (controller != bound_) Reset();
    return bound_ && current_ >= 0;
}

// Resets even when given the controller already in use, unlike assigning the same pointer to the
// field.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    Reset();
}

// Looks the name up in the bound controller and returns -1 after a warning if that fails. what is
// the calling method's name, used in the message when no controller is bound.
int Animator::Param(const std::string& name, const char* what) const {
    if (!bound_) {
        Log::Warning("Animator on '" + gameObject().path() + "': " + what + "(\"" + name + "\") with no controller");
        return -1;
    }
    int i = bound_->FindParameter(name);
    if (i < 0)
        Log::Warning("Animator on '" + gameObject().path() + "': parameter \"" + name + "\" does not exist in " +
                     bound_->path);
    return i;
}

// Ready comes first so that a value set before the first Advance finds a bound controller, and is
// not wiped by a later Reset. The trigger stays set until a transition that tests it begins, or
// until ResetTrigger.
void Animator::SetTrigger(const std::string& name) {
    Ready();
    if (int i = Param(name, "SetTrigger"); i >= 0) values_[size_t(i)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    Ready();
    if (int i = Param(name, "ResetTrigger"); i >= 0) values_[size_t(i)] = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    Ready();
    if (int i = Param(name, "SetBool"); i >= 0) values_[size_t(i)] = value ? 1.f : 0.f;
}
void Animator::SetFloat(const std::string& name, float value) {
    Ready();
    if (int i = Param(name, "SetFloat"); i >= 0) values_[size_t(i)] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    Ready();
    if (int i = Param(name, "SetInteger"); i >= 0) values_[size_t(i)] = float(value);
}
// Getters are const and do not call Ready, so they read from the controller bound last; the size
// test guards the index.
bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, "GetBool");
    return i >= 0 && size_t(i) < values_.size() && values_[size_t(i)] != 0;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, "GetFloat");
    return i >= 0 && size_t(i) < values_.size() ? values_[size_t(i)] : 0.f;
}
int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, "GetInteger");
    // Values are stored as floats, so reading a float parameter of 2.6 this way gives 3.
    return i >= 0 && size_t(i) < values_.size() ? int(std::lround(values_[size_t(i)])) : 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!Ready()) {
        Log::Warning("Animator on '" + gameObject().path() + "': Play(\"" + state + "\") with no controller");
        return;
    }
    int s = bound_->FindState(state);
    if (s < 0) {
        Log::Warning("Animator on '" + gameObject().path() + "': no state \"" + state + "\" in " + bound_->path);
        return;
    }
    // Jumps without testing conditions or using up triggers, and drops a fade in progress.
    current_ = s;
    next_ = -1;
    const auto& clip = bound_->states[size_t(s)].clip;
    // The start is a fraction of the clip: 0.5 in a clip of length 4 gives time 2. A state without
    // a clip, or with an empty one, counts as length 1.
    time_ = normalizedTime * (clip && clip->length > 0 ? clip->length : 1.f);
}

std::string Animator::CurrentStateName() const {
    // During a fade this is still the state being left, because current_ changes only when the
    // fade completes.
    if (bound_ && current_ >= 0) return bound_->states[size_t(current_)].name;
    // Not stepped yet: the state it will start in.
    if (controller && size_t(controller->defaultState) < controller->states.size())
        return controller->states[size_t(controller->defaultState)].name;
    return "";
}

// The factors multiply: a state speed of 2, an animator speed of 0.5 and a parameter value of 3
// give 3. A parameter at 0 stops the state's clock.
float Animator::StateSpeed(int state) const {
    const AnimatorState& st = bound_->states[size_t(state)];
    float s = st.speed * speed;
    if (st.speedParameter >= 0) s *= values_[size_t(st.speedParameter)];
    return s;
}

// The result is not wrapped, so time 3 in a clip of length 2 gives 1.5: one full pass and half of
// the next.
float Animator::Normalized(int state, float time) const {
    const auto& clip = bound_->states[size_t(state)].clip;
    float len = clip && clip->length > 0 ? clip->length : 1.f;
    return time / len;
}

float Animator::normalizedTime() const {
    if (!bound_ || current_ < 0) return 0;
    return Normalized(current_, time_);
}

// All conditions must hold. An empty list passes, which leaves the decision to ExitReached.
bool Animator::Conditions(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        float v = values_[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            // The comparison is exact, which suits ints and flags stored as whole floats; a
            // computed float may miss its threshold narrowly.
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    float nt = Normalized(current_, time_);
    const auto& clip = bound_->states[size_t(current_)].clip;
    bool loops = clip && clip->loop;
    // For a looping clip an exit time below 1 refers to the current pass. At a normalized time of
    // 2.5 the fraction is 0.5, so an exit time of 0.75 has to wait until 2.75. The small margin
    // absorbs rounding.
    if (loops && t.exitTime < 1) return nt - std::floor(nt) >= t.exitTime - 1e-5f;
    // Here the total counts: an exit time of 1.5 on a looping clip means one and a half passes
    // since the state's clock was at 0.
    return nt >= t.exitTime - 1e-5f;
}

void Animator::Begin(const AnimatorTransition& t) {
    // The triggers that let the transition through are used up.
    for (auto& c : t.conditions)
        if (bound_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[size_t(c.parameter)] = 0;
    const auto& clip = bound_->states[size_t(t.to)].clip;
    // The offset is a fraction of the target's clip, while duration is used below in the same unit
    // as dt.
    float start = t.offset * (clip && clip->length > 0 ? clip->length : 1.f);
    // Without a duration the switch is immediate, and next_ stays negative so that no blending
    // follows.
    if (t.duration <= 0) {
        current_ = t.to;
        time_ = start;
        next_ = -1;
        return;
    }
    // current_ is kept until the fade ends, since both states go on playing and are blended.
    next_ = t.to;
    nextTime_ = start;
    fade_ = t.duration;
    fadeElapsed_ = 0;
}

void Animator::Advance(float dt) {
    if (!Ready()) return;
    const AnimatorController& c = *bound_;
    // No transition is looked for during a fade, so a trigger set meanwhile stays set and is
    // tested once the fade is over.
    if (next_ < 0) {
        const AnimatorTransition* fire = nullptr;
        // These go before the state's own transitions, and within a list the first match wins.
        // Skipping the current state as target keeps a condition that stays true from restarting
        // it on every step.
        for (auto& t : c.anyState)
            if (t.to != current_ && Conditions(t) && ExitReached(t)) {
                fire = &t;
                break;
            }
        if (!fire)
            for (auto& t : c.states[size_t(current_)].transitions)
                if (Conditions(t) && ExitReached(t)) {
                    fire = &t;
                    break;
                }
        if (fire) Begin(*fire);
    }
    // After an immediate switch current_ is already the new state, so the same step advances it at
    // its own speed.
    time_ += dt * StateSpeed(current_);
    if (next_ >= 0) {
        nextTime_ += dt * StateSpeed(next_);
        // The fade runs on plain dt, unaffected by state speeds. With a duration of 0.25 and steps
        // of 0.1 it ends on the third step, at 0.3.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fade_) {
            current_ = next_;
            // The incoming state keeps the clock it ran up during the fade, so its motion
            // continues without a jump.
            time_ = nextTime_;
            next_ = -1;
        }
    }
    // Stays empty when the state has no clip.
    Pose pose;
    if (auto& clip = c.states[size_t(current_)].clip) SamplePose(*clip, time_, pose);
    if (next_ >= 0) {
        Pose to;
        if (auto& clip = c.states[size_t(next_)].clip) SamplePose(*clip, nextTime_, to);
        // The weight grows with the fade: 0.1 elapsed of 0.25 gives 0.4. The blended result is
        // taken from to, which then replaces pose.
        BlendPose(pose, to, fade_ > 0 ? fadeElapsed_ / fade_ : 1.f);
        pose = std::move(to);
    }
    writer_.Write(transform(), pose);
}

// Makes the fields available to the type registry by name. As controller is exposed as a plain
// field, a change to it reaches playback through the comparison in Ready.
void RegisterAnimatorTypes() {
    TypeRegistry::Get().Register<Animator>("Animator", [](TypeBuilder<Animator>& b) {
        b.Field("controller", &Animator::controller);
        b.Field("speed", &Animator::speed);
        b.Field("unscaledTime", &Animator::unscaledTime);
    });
}

}  // namespace engine
