// An animation curve: a value over time given by keys, for components whose settings include a
// shape over time (a bounce's squash and stretch, a pulse). Between two keys the value follows
// the first key's ease; before the first key and after the last the curve holds their values.
//
// In data files a curve is a list of keys in time order, each [time, value] or
// [time, value, EASE] (EASE as in clips: "Linear", "InOutQuad", ...), or
// {"time": t, "value": v, "ease": "OutBack"}:
//     "curve": [[0, 0], [0.5, 1, "InOutQuad"], [1, 0]]
#pragma once
#include <vector>

#include "engine/motion/easing.hpp"
#include "engine/registry.hpp"

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;  // from this key to the next
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in time order; throws std::invalid_argument when they are not.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<CurveKey> keys_;
};

template <>
struct FieldTraits<AnimationCurve> {
    static std::string Kind() { return "curve"; }
    static void Load(const Json& j, AnimationCurve& v, LoadContext& ctx);
    static void Remap(AnimationCurve&, const IdRemap&) {}
};

}  // namespace engine
