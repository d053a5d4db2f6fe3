/*
 * Loads characters made of sprite parts from JSON and plays named clips on them. FromJson
 * validates a document, turns part names into object paths and records a rest pose; the component
 * builds one child object per part. Advance starts from the rest pose, samples and mixes the clip
 * on each occupied track, overlays the results in track order and hands the pose to the writer.
 * Advance and SetAnimation call BuildParts first, because the public skeleton field may have been
 * swapped.
 */
#include "engine/motion/sprite_animation.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resource_field.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {
using Json = nlohmann::json;
constexpr const char* kPartsRoot = "Skeleton";

// Takes two or three numbers, or a single one when uniform is set. A missing z becomes 1 for
// uniform fields and 0 otherwise: scale 2 gives {2, 2, 2}, scale [2, 3] gives {2, 3, 1}, position
// [4, 5] gives {4, 5, 0}. On failure out keeps its default.
bool ReadVec(const Json& j, Vec3& out, bool uniform) {
    if (j.is_number()) {
        if (!uniform) return false;
        float v = j.get<float>();
        out = {v, v, v};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& x : j)
        if (!x.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : (uniform ? 1.f : 0.f)};
    return true;
}
}  // namespace

// ---- Skeleton data -------------------------------------------------------------------------

std::shared_ptr<SpriteSkeleton> SpriteSkeleton::FromJson(const Json& doc, const std::string& file) {
    // Problems are gathered in e instead of stopping at the first, so one load reports as many as
    // it can. Only a wrong top level or an unusable parts list ends the parse early. A single
    // entry in the list makes the result null.
    DataErrors e{file, {}};
    auto s = std::make_shared<SpriteSkeleton>();
    auto fail = [&] {
        for (auto& m : e.list) Log::Error(m);
        return std::shared_ptr<SpriteSkeleton>();
    };
    if (!doc.is_object()) {
        e.Add("top", "expected a JSON object");
        return fail();
    }
    for (auto& [k, v] : doc.items())
        if (k != "version" && k != "comment" && k != "defaultMix" && k != "mixes" && k != "parts" && k != "animations")
            e.Add("top", "unknown field \"" + k + "\"");
    if (!doc.contains("version") || doc["version"] != 1) e.Add("version", "expected \"version\": 1");
    if (doc.contains("defaultMix")) {
        if (!doc["defaultMix"].is_number() || doc["defaultMix"].get<double>() < 0)
            e.Add("defaultMix", "expected seconds, 0 or more");
        else s->defaultMix = doc["defaultMix"].get<float>();
    }

    // Maps each part name to its object path, filled as parts are read. A parent therefore has to
    // appear earlier in the file, which also rules out cycles.
    std::map<std::string, std::string> pathOf;
    const Json* parts = doc.contains("parts") ? &doc["parts"] : nullptr;
    if (!parts || !parts->is_array() || parts->empty()) {
        e.Add("parts", "expected a list of at least one part");
        return fail();
    }
    for (size_t i = 0; i < parts->size(); ++i) {
        const Json& pj = (*parts)[i];
        std::string pw = "parts[" + std::to_string(i) + "]";
        if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string() || pj["name"].get<std::string>().empty()) {
            e.Add(pw, "expected an object with a \"name\"");
            continue;
        }
        SkeletonPart p;
        p.name = pj["name"].get<std::string>();
        pw += " (" + p.name + ")";
        if (p.name.find('/') != std::string::npos) e.Add(pw + ": name", "a part name cannot hold '/'");
        if (pathOf.count(p.name)) e.Add(pw + ": name", "a second part with this name");
        for (auto& [k, v] : pj.items()) {
            if (k == "name") continue;
            if (k == "parent") {
                if (!v.is_string() || !pathOf.count(v.get<std::string>()))
                    e.Add(pw + ": parent", "expected the name of a part listed before this one");
                else p.parent = v.get<std::string>();
            } else if (k == "sprite") {
                if (!v.is_string()) e.Add(pw + ": sprite", "expected a sprite path");
                else p.sprite = v.get<std::string>();
            } else if (k == "position") {
                if (!ReadVec(v, p.position, false)) e.Add(pw + ": position", "expected [x, y] or [x, y, z]");
            } else if (k == "scale") {
                if (!ReadVec(v, p.scale, true)) e.Add(pw + ": scale", "expected a number or [x, y] or [x, y, z]");
            } else if (k == "rotation") {
                if (!v.is_number()) e.Add(pw + ": rotation", "expected degrees");
                else p.rotation = v.get<float>();
            } else if (k == "alpha") {
                if (!v.is_number()) e.Add(pw + ": alpha", "expected a number from 0 to 1");
                else p.alpha = v.get<float>();
            } else {
                e.Add(pw, "unknown field \"" + k + "\"");
            }
        }
        p.objectPath = p.parent.empty() ? p.name : pathOf[p.parent] + "/" + p.name;
        pathOf[p.name] = p.objectPath;
        s->parts.push_back(std::move(p));
    }
    // The rest pose covers position, rotation, scale and alpha of every part, so a pose started
    // from it resets whatever no clip touches. Rotation travels in z and alpha in x.
    for (auto& p : s->parts) {
        s->setupPose[{p.objectPath, ClipProperty::Position}] = PoseValue{p.position, {}, false, 3};
        s->setupPose[{p.objectPath, ClipProperty::Rotation}] = PoseValue{{0, 0, p.rotation}, {}, false, 1};
        s->setupPose[{p.objectPath, ClipProperty::Scale}] = PoseValue{p.scale, {}, false, 3};
        s->setupPose[{p.objectPath, ClipProperty::Alpha}] = PoseValue{{p.alpha, 0, 0}, {}, false, 1};
        if (!p.sprite.empty()) s->setupPose[{p.objectPath, ClipProperty::Sprite}] = PoseValue{{}, p.sprite, false, 1};
    }

    if (!doc.contains("animations") || !doc["animations"].is_object() || doc["animations"].empty()) {
        e.Add("animations", "expected an object of named animations");
    } else {
        for (auto& [name, aj] : doc["animations"].items()) {
            Clip clip;
            std::string aw = "animation '" + name + "'";
            if (!ParseClip(aj, aw, e, clip)) continue;
            clip.loop = false;  // chosen per SetAnimation
            for (size_t ci = 0; ci < clip.curves.size(); ++ci) {
                auto& c = clip.curves[ci];
                // Curves name parts in the file but are sampled against objects, so the path is
                // rewritten: "eyes" under "body" becomes "body/eyes". The keys then match those of
                // setupPose, which Advance relies on when mixing.
                auto it = pathOf.find(c.path);
                if (it == pathOf.end()) {
                    e.Add(aw + ": curves[" + std::to_string(ci) + "]: path",
                          c.path.empty() ? "name the part this curve moves" : "no part named \"" + c.path + "\"");
                    continue;
                }
                c.path = it->second;
            }
            s->animations[name] = std::move(clip);
        }
    }
    // Mixes are read after the animations because both names are checked against that map. A clip
    // that ParseClip rejected is not in it, so a mix naming it is reported as well.
    if (doc.contains("mixes")) {
        const Json& ml = doc["mixes"];
        if (!ml.is_array()) e.Add("mixes", "expected a list");
        for (size_t i = 0; ml.is_array() && i < ml.size(); ++i) {
            const Json& m = ml[i];
            std::string mw = "mixes[" + std::to_string(i) + "]";
            if (!m.is_object() || !m.contains("from") || !m["from"].is_string() || !m.contains("to") ||
                !m["to"].is_string() || !m.contains("duration") || !m["duration"].is_number()) {
                e.Add(mw, "expected {\"from\": name, \"to\": name, \"duration\": seconds}");
                continue;
            }
            std::string from = m["from"].get<std::string>(), to = m["to"].get<std::string>();
            for (auto& n : {from, to})
                if (!s->animations.count(n)) e.Add(mw, "no animation named \"" + n + "\"");
            s->mixes[{from, to}] = m["duration"].get<float>();
        }
    }
    if (!e.empty()) return fail();
    s->path = file;
    return s;
}

void SpriteSkeleton::InstallLoader(Resources& resources) {
    Resources* r = &resources;
    resources.RegisterLoader<SpriteSkeleton>(
        {".json"}, [r](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<SpriteSkeleton> {
            auto doc = r->LoadJson(path);
            if (!doc) return nullptr;
            auto s = FromJson(*doc, file.string());
            if (s) s->path = path;
            return s;
        });
}

// ---- Component -----------------------------------------------------------------------------

std::string SpriteAnimation::Describe() const {
    return "SpriteAnimation on '" + gameObject().path() + "'";
}

void SpriteAnimation::Awake() {
    // The flag keeps a repeated Awake from adding the component to the runner twice, which would
    // advance it twice per frame.
    if (!registered_) {
        registered_ = true;
        AnimationRunner::Current().Add(*this);
    }
    BuildParts();
    // Only an untouched component starts by itself: if a track was set before Awake, tracks_ is
    // not empty and that choice stands.
    if (skeleton && !animationName.empty() && tracks_.empty()) {
        SetAnimation(0, animationName, loop);
        Advance(0);  // the first frame already shows the pose
    }
}

void SpriteAnimation::SetSkeleton(std::shared_ptr<SpriteSkeleton> s) {
    skeleton = std::move(s);
    // Entries refer to animations of the old skeleton by name, so they are dropped. Passing the
    // skeleton already in use still clears the tracks but keeps its live parts.
    tracks_.clear();
    BuildParts();
}

// Brings the child objects in line with the skeleton field, returning at once when they match and
// the root is alive. A root destroyed from outside is therefore rebuilt on the next call.
void SpriteAnimation::BuildParts() {
    if (built_ == skeleton && root_) return;
    writer_.Reset();
    Transform* existing = transform().Find(kPartsRoot);
    // A null built_ means no skeleton was in use here before, so a root found then is taken over
    // further down. Renaming a replaced root keeps Find from returning it while it waits to be
    // destroyed.
    if (built_ && existing) {
        // Another skeleton's parts: they go at the end of the frame, out of the way now.
        existing->gameObject().SetName(std::string(kPartsRoot) + " (replaced)");
        existing->gameObject().SetActive(false);
        if (World* w = gameObject().world()) w->Destroy(&existing->gameObject());
        existing = nullptr;
    }
    built_ = skeleton;
    root_.Reset();
    if (!skeleton) return;
    World* w = gameObject().world();
    if (!w) return;
    // A copy of a live object brings its parts along: they are reused by name.
    GameObject* root = existing ? &existing->gameObject() : w->CreateObject(kPartsRoot, &transform());
    root_ = Handle<GameObject>(root);
    Resources& res = Engine::Current().resources();
    for (auto& p : skeleton->parts) {
        // The parent path is objectPath without its last segment: "body/eyes" has 9 characters,
        // and taking off 4 for the name and 1 for the slash leaves "body". Parents come first in
        // the list, so their objects exist by now.
        Transform* parent = p.parent.empty() ? &root->transform() : root->transform().Find(
            p.objectPath.substr(0, p.objectPath.size() - p.name.size() - 1));
        if (!parent) parent = &root->transform();
        Transform* t = parent->Find(p.name);
        GameObject* part = t ? &t->gameObject() : w->CreateObject(p.name, parent);
        auto* r = part->GetComponent<render::SpriteRenderer>();
        if (!r) r = part->AddComponent<render::SpriteRenderer>();
        r->sortingOrder = sortingOrder;
        if (!p.sprite.empty()) r->sprite = res.Load<render::Sprite>(p.sprite);
    }
}

GameObject* SpriteAnimation::Part(const std::string& name) const {
    GameObject* root = root_.Get();
    if (!root || !skeleton) return nullptr;
    for (auto& p : skeleton->parts)
        if (p.name == name) {
            Transform* t = root->transform().Find(p.objectPath);
            return t ? &t->gameObject() : nullptr;
        }
    return nullptr;
}

// The first rule that applies wins: a pair set through SetMix, a mixDuration of 0 or more, the
// skeleton's pair, then its default. So mixDuration 0 cuts hard even where the file lists a mix,
// while -1 defers to the file. An empty from has nothing to fade out and gives 0.
float SpriteAnimation::MixFor(const std::string& from, const std::string& to) const {
    if (from.empty()) return 0;
    if (auto it = mixes_.find({from, to}); it != mixes_.end()) return it->second;
    if (mixDuration >= 0) return mixDuration;
    if (skeleton) {
        if (auto it = skeleton->mixes.find({from, to}); it != skeleton->mixes.end()) return it->second;
        return skeleton->defaultMix;
    }
    return 0;
}

void SpriteAnimation::SetMix(const std::string& from, const std::string& to, float duration) {
    mixes_[{from, to}] = duration > 0 ? duration : 0;
}

std::shared_ptr<TrackEntry> SpriteAnimation::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].current;
}

std::string SpriteAnimation::AnimationName(int track) const {
    auto e = GetCurrent(track);
    return e ? e->animation : "";
}

// The mix time depends on the outgoing entry's name, so it is looked up before current is
// replaced. lastPose includes a half-done mix, so interrupting a fade continues from the pose on
// show without a jump.
void SpriteAnimation::BeginEntry(Track& t, std::shared_ptr<TrackEntry> e) {
    e->mixDuration = MixFor(t.current ? t.current->animation : "", e->animation);
    e->mixTime = 0;
    e->trackTime = 0;
    t.mixFrom = t.lastPose;
    t.current = std::move(e);
}

std::shared_ptr<TrackEntry> SpriteAnimation::SetAnimation(int track, const std::string& name, bool loopIt) {
    if (track < 0 || track > 15) {
        Log::Warning(Describe() + ": track " + std::to_string(track) + " is out of range (0 to 15)");
        return nullptr;
    }
    BuildParts();
    const Clip* clip = skeleton ? skeleton->Find(name) : nullptr;
    if (!clip) {
        std::string current = AnimationName(track);
        Log::Warning(Describe() + ": no animation \"" + name + "\"" +
                     (skeleton ? " in " + skeleton->path : std::string(" (no skeleton)")) + "; keeping " +
                     (current.empty() ? std::string("none") : "\"" + current + "\""));
        return nullptr;
    }
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    Track& t = tracks_[size_t(track)];
    t.queue.clear();
    auto e = std::make_shared<TrackEntry>();
    e->animation = name;
    e->loop = loopIt;
    e->duration = clip->length;
    BeginEntry(t, e);
    return e;
}

std::shared_ptr<TrackEntry> SpriteAnimation::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    // With nothing playing there is no time to wait on, so the entry starts at once and delay is
    // ignored. SetAnimation also handles a bad track number.
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)].current)
        return SetAnimation(track, name, loopIt);
    const Clip* clip = skeleton ? skeleton->Find(name) : nullptr;
    if (!clip) {
        Log::Warning(Describe() + ": no animation \"" + name + "\" to queue; keeping \"" + AnimationName(track) + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation = name;
    e->loop = loopIt;
    e->duration = clip->length;
    // The mix time is not decided here: BeginEntry computes it when the entry starts, overwriting
    // whatever the caller put in mixDuration meanwhile.
    e->delay = delay;
    tracks_[size_t(track)].queue.push_back(e);
    return e;
}

void SpriteAnimation::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    // The stored poses go too, so the next animation here starts without a mix, and the parts
    // return to rest on the next Advance unless another track moves them.
    tracks_[size_t(track)] = Track{};
}

void SpriteAnimation::ClearTracks() { tracks_.clear(); }

void SpriteAnimation::Advance(float dt) {
    BuildParts();
    GameObject* root = root_.Get();
    if (!skeleton || !root) return;
    dt *= timeScale;
    Pose pose = skeleton->setupPose;
    for (auto& t : tracks_) {
        if (!t.current) continue;
        // The queue moves on when the current entry reaches the next one's start.
        while (!t.queue.empty()) {
            auto& next = t.queue.front();
            // With a current entry of 2 seconds, delay 0.5 starts the next at 0.5, delay 0 at 2,
            // delay -0.5 at 1.5 and delay -3 at 0. trackTime is not wrapped for loops, so a
            // looping entry also hands over after its first round.
            float startAt = next->delay > 0 ? next->delay : std::max(0.f, t.current->duration + next->delay);
            if (t.current->trackTime < startAt) break;
            auto e = next;
            t.queue.pop_front();
            BeginEntry(t, e);
        }
        TrackEntry& e = *t.current;
        e.trackTime += dt * e.timeScale;
        e.mixTime += dt;
        const Clip* clip = skeleton->Find(e.animation);
        if (!clip) continue;
        float time = e.trackTime;
        // A loop of length 2 at track time 2.5 samples 0.5, while a single run holds its last
        // frame. The length test keeps fmod from dividing by zero, which gives NaN.
        if (e.loop && clip->length > 0) time = std::fmod(time, clip->length);
        else time = std::min(time, clip->length);
        Pose tp;
        SamplePose(*clip, time, tp);
        if (e.mixDuration > 0 && e.mixTime < e.mixDuration && !t.mixFrom.empty()) {
            // What the old animation moved and the new one does not goes back to the rest pose.
            for (auto& [key, v] : t.mixFrom)
                if (!tp.count(key))
                    if (auto it = skeleton->setupPose.find(key); it != skeleton->setupPose.end()) tp[key] = it->second;
            BlendPose(t.mixFrom, tp, e.mixTime / e.mixDuration);
        }
        t.lastPose = tp;
        for (auto& [key, v] : tp) pose[key] = v;
    }
    // 100 pixels per unit gives a factor of 0.01; zero or negative values fall back to 1.
    writer_.Write(root->transform(), pose, pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1);
}

void RegisterSpriteAnimationTypes() {
    TypeRegistry::Get().Register<SpriteAnimation>("SpriteAnimation", [](TypeBuilder<SpriteAnimation>& b) {
        b.Field("skeleton", &SpriteAnimation::skeleton);
        b.Field("animationName", &SpriteAnimation::animationName);
        b.Field("loop", &SpriteAnimation::loop);
        b.Field("timeScale", &SpriteAnimation::timeScale);
        b.Field("pixelsPerUnit", &SpriteAnimation::pixelsPerUnit);
        b.Field("sortingOrder", &SpriteAnimation::sortingOrder);
        b.Field("mixDuration", &SpriteAnimation::mixDuration);
    });
}

}  // namespace engine
