// Keyframed clips shared by the animator and the sprite animation: curves of a property of an
// object below the animated root (position, scale, rotation, alpha, sprite, active flag),
// sampled into a pose, blended with another pose, and written to the objects.
//
// A clip in JSON:
//   {"length": 1.0, "loop": true, "curves": [
//      {"path": "Arm", "property": "rotation", "keys": [[0, 0], [0.5, 20, "InOutQuad"], [1, 0]]},
//      {"path": "", "property": "sprite", "keys": [[0, "Sprites/Mascot/eyes_open"], [0.9, "Sprites/Mascot/eyes_closed"]]}]}
// A key is [time, value] or [time, value, ease] (the ease shapes the way to the next key), or
// {"time": t, "value": v, "ease": "OutQuad"}. Values: position [x, y] or [x, y, z]; scale a
// number (uniform) or [x, y] or [x, y, z]; rotation a number (degrees about z) or [x, y, z];
// alpha a number; sprite a resource path; active true or false. "path" names a child by
// "a/b" path below the root; "" is the root itself.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/motion/easing.hpp"

namespace engine {

class Transform;

enum class ClipProperty { Position, Scale, Rotation, Alpha, Sprite, Active };

struct ClipKey {
    float time = 0;
    Vec3 value;         // numeric properties (alpha in x)
    std::string text;   // sprite
    bool flag = false;  // active
    Ease ease = Ease::Linear;  // from this key to the next
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    int dims = 3;  // components the data gave: the others keep their current value
    std::vector<ClipKey> keys;  // sorted by time, at least one

    bool numeric() const { return property != ClipProperty::Sprite && property != ClipProperty::Active; }
    // Interpolated value at time t (clamped to the first and last key).
    Vec3 Sample(float t) const;
    // The last key at or before t (the first key before it).
    const ClipKey& KeyAt(float t) const;
};

struct Clip {
    float length = 0;  // seconds; at least the last key's time
    bool loop = true;
    std::vector<ClipCurve> curves;
};

// Collected messages of one data file; each names the file and the place in it.
struct DataErrors {
    std::string file;
    std::vector<std::string> list;
    void Add(const std::string& where, const std::string& message) {
        list.push_back(file + ": " + where + ": " + message);
    }
    bool empty() const { return list.empty(); }
};

// Reads a clip; false (messages added) when anything is wrong.
bool ParseClip(const nlohmann::json& j, const std::string& where, DataErrors& errors, Clip& out);
bool ParseClipProperty(const std::string& name, ClipProperty& out);
const char* ClipPropertyName(ClipProperty p);

// The sampled values of some curves, by (path, property).
struct PoseValue {
    Vec3 value;
    std::string text;
    bool flag = false;
    int dims = 3;
};
using PoseKey = std::pair<std::string, ClipProperty>;
using Pose = std::map<PoseKey, PoseValue>;

// Adds the clip's values at time t (seconds into the clip; wrapped when it loops) to the pose,
// replacing values already there.
void SamplePose(const Clip& clip, float t, Pose& out);
// Blends `from` into `to` with weight w of `to`: numeric values both have are interpolated;
// values only `from` has are copied in; sprite and active flags keep `to`'s value.
void BlendPose(const Pose& from, Pose& to, float w);

// Writes poses to the objects below a root, remembering what it resolved and set.
class PoseWriter {
public:
    // `positionScale` multiplies positions (data in pixels, objects in world units).
    void Write(Transform& root, const Pose& pose, float positionScale = 1);
    void Reset() { targets_.clear(); lastSprite_.clear(); }

private:
    Transform* Resolve(Transform& root, const std::string& path);
    std::map<std::string, Handle<Transform>> targets_;
    std::map<std::string, std::string> lastSprite_;
};

}  // namespace engine
