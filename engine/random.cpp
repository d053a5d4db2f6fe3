#include "engine/random.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Random::Random(uint32_t seed) : engine_(seed) {}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::InitState(uint32_t seed) {
    std::lock_guard lock(mutex_);
    engine_.seed(seed);
}

uint32_t Random::Next() { return static_cast<uint32_t>(engine_()); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling: draws at or above the largest multiple of span would bias low values.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    std::lock_guard lock(mutex_);
    uint64_t draw;
    do draw = Next();
    while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    std::lock_guard lock(mutex_);
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive >= minInclusive)) return minInclusive;
    const double t = Value();
    // Computed in double so that a span wider than FLT_MAX does not overflow.
    const double v = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    if (!std::isfinite(v)) return minInclusive;
    return std::clamp(static_cast<float>(v), minInclusive, maxInclusive);
}

}  // namespace engine
