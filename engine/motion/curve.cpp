/*
 * Builds, evaluates and loads curves of value over time. Load turns JSON into a list of keys and
 * hands it to the constructor, which takes ownership; Evaluate then finds the two keys around a
 * time and blends their values with the first one's ease. Both rely on keys sorted by time, so the
 * constructor refuses a list out of order and Load reports the same mistake as a data error first.
 */
#include "engine/motion/curve.hpp"

#include <stdexcept>
#include <string>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Only a step backwards throws. Equal times are accepted, and lists of zero or one key pass
    // without a comparison.
    for (size_t i = 1; i < keys_.size(); ++i)
        if (keys_[i].time < keys_[i - 1].time)
            throw std::invalid_argument("AnimationCurve: key " + std::to_string(i) + " comes before the key ahead of it");
}

// With keys (0, 0) and (0.5, 1), the first of them Linear, t = 0.25 is halfway through the span
// and gives 0 + (1 - 0) * 0.5 = 0.5. Two keys at the same time make a jump: at that exact time the
// first one's value counts, just after it the second's.
float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    // These two returns also bound the search below: past them t lies strictly between the first
    // and last key, so the loop stops before running off the end.
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    size_t i = 1;
    while (keys_[i].time < t) ++i;  // keys_[i-1].time < t <= keys_[i].time
    const CurveKey& a = keys_[i - 1];
    const CurveKey& b = keys_[i];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float e = engine::Evaluate(a.ease, (t - a.time) / span);
    return a.value + (b.value - a.value) * e;
}

// Each error returns at once, before the assignment at the end, so a rejected list leaves v as it
// was.
void FieldTraits<AnimationCurve>::Load(const Json& j, AnimationCurve& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected a list of keys [time, value] or [time, value, ease], found " + detail::JsonType(j));
    std::vector<CurveKey> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        const std::string at = "key " + std::to_string(i) + ": ";
        const Json *time = nullptr, *value = nullptr, *ease = nullptr;
        if (k.is_array() && (k.size() == 2 || k.size() == 3)) {
            time = &k[0];
            value = &k[1];
            if (k.size() == 3) ease = &k[2];
        } else if (k.is_object()) {
            for (auto& [name, item] : k.items()) {
                if (name == "time") time = &item;
                else if (name == "value") value = &item;
                else if (name == "ease") ease = &item;
                else return ctx.Error(at + "unknown member \"" + name + "\" (time, value, ease)");
            }
        }
        // Arrays of another length and values that are neither array nor object leave the pointers
        // null and end up here too.
        if (!time || !value) return ctx.Error(at + "expected [time, value], [time, value, ease] or {\"time\", \"value\"}");
        if (!time->is_number() || !value->is_number()) return ctx.Error(at + "time and value must be numbers");
        CurveKey key{time->get<float>(), value->get<float>(), Ease::Linear};
        if (ease) {
            // The type test comes first because get<std::string>() throws on a value that is not a
            // string.
            if (!ease->is_string() || !EnumFromString(ease->get<std::string>(), key.ease))
                return ctx.Error(at + "unknown ease " + ease->dump() + " (Linear, InQuad, OutQuad, InOutQuad, ...)");
        }
        if (!keys.empty() && key.time < keys.back().time)
            return ctx.Error(at + "time " + std::to_string(key.time) + " comes before the key ahead of it; keys go in time order");
        keys.push_back(key);
    }
    v = AnimationCurve(std::move(keys));
}

}  // namespace engine
