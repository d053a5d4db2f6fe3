/*
 * Turns the JSON form of a clip into curves of timed keys, then plays those curves onto a tree of
 * transforms. Parsing collects problems instead of stopping at the first, and a curve with a bad
 * key is dropped whole, so the sampling code can rely on curves that have keys in time order.
 * Playback goes through a Pose, a table keyed by child path and property: sampling fills it,
 * blending merges a second one into it, and the writer applies the result. The writer keeps state
 * between calls, namely the targets it has found and the last sprite path it handled for each
 * child path.
 */
#include "engine/motion/clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/motion/graphic_target.hpp"
#include "engine/object.hpp"

namespace engine {
namespace {
using Json = nlohmann::json;

struct PropertyName {
    const char* name;
    ClipProperty property;
};
// Read in both directions, name to property when parsing and property to name in error texts. A
// property without a row here cannot be parsed from a file and prints as "?".
constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::Position}, {"scale", ClipProperty::Scale},   {"rotation", ClipProperty::Rotation},
    {"alpha", ClipProperty::Alpha},       {"sprite", ClipProperty::Sprite}, {"active", ClipProperty::Active},
};

std::string TypeOf(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "a list";
    return "an object";
}

// Numbers of a value: a number or a list of 1 to 3 numbers.
bool ReadNumbers(const Json& v, Vec3& out, int& dims) {
    // out and dims are written only on success. dims records how many numbers the file gave, which
    // later decides which axes are written: [3, 4] gives {3, 4, 0} with dims 2.
    if (v.is_number()) {
        out = {v.get<float>(), 0, 0};
        dims = 1;
        return true;
    }
    if (!v.is_array() || v.empty() || v.size() > 3) return false;
    float f[3] = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        f[i] = v[i].get<float>();
    }
    out = {f[0], f[1], f[2]};
    dims = int(v.size());
    return true;
}

// The failing returns use the comma operator: problem is assigned first, then false is returned.
// key may be half filled at that point, so the caller must discard it.
bool ReadKeyValue(const Json& v, ClipProperty p, ClipKey& key, int& dims, std::string& problem) {
    switch (p) {
        case ClipProperty::Sprite:
            if (!v.is_string()) return problem = "expected a sprite path, found " + TypeOf(v), false;
            key.text = v.get<std::string>();
            dims = 1;
            return true;
        case ClipProperty::Active:
            if (!v.is_boolean()) return problem = "expected true or false, found " + TypeOf(v), false;
            key.flag = v.get<bool>();
            dims = 1;
            return true;
        case ClipProperty::Alpha:
            if (!v.is_number()) return problem = "expected a number, found " + TypeOf(v), false;
            key.value = {v.get<float>(), 0, 0};
            dims = 1;
            return true;
        case ClipProperty::Position:
            if (!ReadNumbers(v, key.value, dims) || dims < 2)
                return problem = "expected [x, y] or [x, y, z], found " + TypeOf(v), false;
            return true;
        case ClipProperty::Scale:
        case ClipProperty::Rotation:
            if (!ReadNumbers(v, key.value, dims))
                return problem = "expected a number or [x, y] or [x, y, z], found " + TypeOf(v), false;
            // A single number means uniform scale, so 2 becomes {2, 2, 2}. dims stays 1, and the
            // writer then uses all three values.
            if (dims == 1 && p == ClipProperty::Scale) key.value = {key.value.x, key.value.x, key.value.x};
            // A single number is a turn about z, so 90 becomes {0, 0, 90}. dims stays 1, which
            // tells the writer to leave x and y of the target alone.
            if (dims == 1 && p == ClipProperty::Rotation) key.value = {0, 0, key.value.x};
            return true;
    }
    return false;
}
}  // namespace

bool ParseClipProperty(const std::string& name, ClipProperty& out) {
    for (auto& p : kProperties)
        if (name == p.name) {
            out = p.property;
            return true;
        }
    return false;
}

const char* ClipPropertyName(ClipProperty p) {
    for (auto& e : kProperties)
        if (e.property == p) return e.name;
    return "?";
}

bool ParseClip(const Json& j, const std::string& where, DataErrors& errors, Clip& out) {
    // errors may already hold problems from elsewhere in the document, so success is judged by
    // whether the list grew during this call, not by whether it is empty. On false, out may be
    // partly filled.
    size_t before = errors.list.size();
    if (!j.is_object()) {
        errors.Add(where, "expected a clip object, found " + TypeOf(j));
        return false;
    }
    for (auto& [k, v] : j.items())
        if (k != "length" && k != "loop" && k != "curves") errors.Add(where, "unknown field \"" + k + "\"");
    out = Clip{};
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) errors.Add(where + ": loop", "expected true or false");
        else out.loop = j["loop"].get<bool>();
    }
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<double>() < 0)
            errors.Add(where + ": length", "expected a number of seconds, 0 or more");
        else out.length = j["length"].get<float>();
    }
    const Json* curves = j.contains("curves") ? &j["curves"] : nullptr;
    if (curves && !curves->is_array()) errors.Add(where + ": curves", "expected a list");
    if (curves && curves->is_array()) {
        for (size_t ci = 0; ci < curves->size(); ++ci) {
            const Json& c = (*curves)[ci];
            std::string cw = where + ": curves[" + std::to_string(ci) + "]";
            if (!c.is_object()) {
                errors.Add(cw, "expected an object, found " + TypeOf(c));
                continue;
            }
            ClipCurve curve;
            if (c.contains("path")) {
                if (!c["path"].is_string()) errors.Add(cw + ": path", "expected a child path");
                else curve.path = c["path"].get<std::string>();
            }
            if (!c.contains("property") || !c["property"].is_string() ||
                !ParseClipProperty(c["property"].get<std::string>(), curve.property)) {
                errors.Add(cw + ": property",
                           "expected one of position, scale, rotation, alpha, sprite, active");
                continue;
            }
            // From here on the property is known, so later messages carry it, as in "curves[0]
            // (alpha of 'Body')".
            cw += " (" + std::string(ClipPropertyName(curve.property)) + (curve.path.empty() ? "" : " of '" + curve.path + "'") + ")";
            if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
                errors.Add(cw + ": keys", "expected a list of at least one key");
                continue;
            }
            const Json& keys = c["keys"];
            // Starts at 0 so that the widest key decides: keys of two and three numbers in one
            // curve give dims 3, and z is then taken from the samples.
            curve.dims = 0;
            // One bad key rejects the curve, but the loop runs on so that the remaining keys are
            // checked and reported in the same pass.
            bool ok = true;
            for (size_t ki = 0; ki < keys.size(); ++ki) {
                const Json& kj = keys[ki];
                std::string kw = cw + ": keys[" + std::to_string(ki) + "]";
                const Json *time = nullptr, *value = nullptr, *ease = nullptr;
                if (kj.is_array() && (kj.size() == 2 || kj.size() == 3)) {
                    time = &kj[0];
                    value = &kj[1];
                    if (kj.size() == 3) ease = &kj[2];
                } else if (kj.is_object() && kj.contains("time") && kj.contains("value")) {
                    time = &kj["time"];
                    value = &kj["value"];
                    if (kj.contains("ease")) ease = &kj["ease"];
                } else {
                    errors.Add(kw, "expected [time, value], [time, value, ease] or {\"time\", \"value\"}");
                    ok = false;
                    continue;
                }
                ClipKey key;
                if (!time->is_number() || time->get<double>() < 0) {
                    errors.Add(kw, "the time must be a number of seconds, 0 or more");
                    ok = false;
                    continue;
                }
                key.time = time->get<float>();
                // Equal times pass. Two keys at 0.5 make a jump: just before 0.5 the value nears
                // the first of them, and from 0.5 on the second applies.
                if (!curve.keys.empty() && key.time < curve.keys.back().time) {
                    errors.Add(kw, "keys must be in time order");
                    ok = false;
                }
                int dims = 0;
                std::string problem;
                if (!ReadKeyValue(*value, curve.property, key, dims, problem)) {
                    errors.Add(kw, problem);
                    ok = false;
                    continue;
                }
                curve.dims = std::max(curve.dims, dims);
                if (ease) {
                    if (!ease->is_string() || !EnumFromString(ease->get<std::string>(), key.ease)) {
                        errors.Add(kw, "unknown ease (Linear, InQuad, OutQuad, InOutQuad, InCubic, ... InOutBounce)");
                        ok = false;
                    }
                }
                curve.keys.push_back(std::move(key));
            }
            if (!ok || curve.keys.empty()) continue;
            // The declared length can be extended but not cut short by keys: length 1 with a last
            // key at 1.5 gives 1.5, while length 2 holds the last value for the final 0.5 s. This
            // must run before the move below empties the curve.
            out.length = std::max(out.length, curve.keys.back().time);
            out.curves.push_back(std::move(curve));
        }
    }
    return errors.list.size() == before;
}

// Finds the first key later than t and steps back one, so a key takes effect exactly at its own
// time. With keys at 0, 0.2 and 0.4, t = 0.3 gives the one at 0.2. Before the first key, the first
// is returned. keys must not be empty.
const ClipKey& ClipCurve::KeyAt(float t) const {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    return it == keys.begin() ? keys.front() : *(it - 1);
}

// Outside the keyed range the end values hold. Those two early returns also ensure that a key
// exists on both sides of t below. The ease comes from the earlier key, so the last key's ease has
// no effect. Keys of 0 at 1 s and 10 at 3 s, sampled at 1.5 s, give p = 0.25, or 2.5 with a linear
// ease.
Vec3 ClipCurve::Sample(float t) const {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    const ClipKey& b = *it;
    const ClipKey& a = *(it - 1);
    float span = b.time - a.time;
    float p = span > 0 ? (t - a.time) / span : 1.f;
    return Lerp(a.value, b.value, Evaluate(a.ease, p));
}

// Entries of out that this clip has no curve for are left as they were. If two curves share a path
// and property, the later one wins.
void SamplePose(const Clip& clip, float t, Pose& out) {
    // Wraps t into the loop: with length 1, 2.5 becomes 0.5 and -0.25 becomes 0.75. A time equal
    // to the length wraps to 0, the start. The length test avoids fmod by zero, which gives NaN.
    if (clip.loop && clip.length > 0) {
        t = std::fmod(t, clip.length);
        if (t < 0) t += clip.length;
    }
    for (auto& c : clip.curves) {
        PoseValue& v = out[{c.path, c.property}];
        v.dims = c.dims;
        if (c.numeric()) {
            v.value = c.Sample(t);
        } else {
            const ClipKey& k = c.KeyAt(t);
            v.text = k.text;
            v.flag = k.flag;
        }
    }
}

// The result lands in to: w = 0 gives from, w = 1 gives to. Alpha 0.2 blended towards 1 at w =
// 0.25 gives 0.4. Entries found only in from are copied over, and those found only in to keep
// their full value.
void BlendPose(const Pose& from, Pose& to, float w) {
    w = std::clamp(w, 0.f, 1.f);
    for (auto& [key, fv] : from) {
        auto it = to.find(key);
        if (it == to.end()) {
            to.emplace(key, fv);
            continue;
        }
        // Sprites and active flags have no in-between, so the value in to applies at any weight.
        if (key.second == ClipProperty::Sprite || key.second == ClipProperty::Active) continue;
        it->second.value = Lerp(fv.value, it->second.value, w);
        it->second.dims = std::max(it->second.dims, fv.dims);
    }
}

// The cache is keyed by path alone, so one writer must serve a single root. When the handle yields
// nothing, the path is searched again, so a child that was missing on an earlier call can still be
// found once it exists.
Transform* PoseWriter::Resolve(Transform& root, const std::string& path) {
    if (path.empty()) return &root;
    auto it = targets_.find(path);
    if (it != targets_.end())
        if (Transform* t = it->second.Get()) return t;
    Transform* t = root.Find(path);
    targets_[path] = Handle<Transform>(t);
    return t;
}

void PoseWriter::Write(Transform& root, const Pose& pose, float positionScale) {
    for (auto& [key, v] : pose) {
        Transform* t = Resolve(root, key.first);
        if (!t) continue;  // a curve for a child this object does not have: nothing to move
        switch (key.second) {
            case ClipProperty::Position: {
                Vec3 p = v.value * positionScale;
                // Done after scaling, so that the target's own z is kept unscaled. With
                // positionScale 0.01, [10, 20] moves x and y to 0.1 and 0.2 and leaves z alone.
                if (v.dims < 3) p.z = t->localPosition().z;
                t->SetLocalPosition(p);
                break;
            }
            case ClipProperty::Scale: {
                Vec3 s = v.value;
                // Tests for exactly 2, because a one-number scale already has its z filled in by
                // the parser.
                if (v.dims == 2) s.z = t->localScale().z;
                t->SetLocalScale(s);
                break;
            }
            case ClipProperty::Rotation: {
                Vec3 e = v.value;
                if (v.dims == 1) {
                    Vec3 cur = t->localEulerAngles();
                    e = {cur.x, cur.y, v.value.z};
                }
                t->SetLocalEulerAngles(e);
                break;
            }
            case ClipProperty::Alpha:
                for (Component* c : GraphicAdapters::AllOn(t->gameObject())) GraphicAdapters::For(*c).setAlpha(v.value.x);
                break;
            case ClipProperty::Sprite: {
                std::string& last = lastSprite_[key.first];
                if (last == v.text) break;
                // Stored before the attempt, so a sprite that cannot be shown is warned about once
                // rather than on each write. A sprite set by other code also stays until the pose
                // names a different path.
                last = v.text;
                bool shown = false;
                for (Component* c : GraphicAdapters::AllOn(t->gameObject())) {
                    auto access = GraphicAdapters::For(*c);
                    // Every graphic on the object is offered the sprite, and one acceptance is
                    // enough to suppress the warning. setSprite may be unset for a kind of
                    // graphic, hence the first test.
                    if (access.setSprite && access.setSprite(v.text)) shown = true;
                }
                if (!shown)
                    Log::Warning("animation: '" + t->gameObject().path() + "' cannot show the sprite \"" + v.text +
                                 "\" (no sprite graphic, or no such sprite)");
                break;
            }
            case ClipProperty::Active:
                if (t->gameObject().activeSelf() != v.flag) t->gameObject().SetActive(v.flag);
                break;
        }
    }
}

}  // namespace engine
