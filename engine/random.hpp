// The one shared random generator: every random choice in the game draws from it, so a seed
// replays a session. The mapping from the raw stream to ranges is ours, identical on every library.
#pragma once
#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u);

    // The generator the game uses; seeded once at start (or by --seed) and reseeded by tests.
    static Random& Shared();

    // Restarts the sequence: the same seed gives the same draws afterwards.
    void InitState(uint32_t seed);

    // A uniform integer in [minInclusive, maxExclusive); an empty or inverted range gives minInclusive.
    int Range(int minInclusive, int maxExclusive);

    // A uniform float in [minInclusive, maxInclusive]; an inverted range (or NaN) gives minInclusive.
    float Range(float minInclusive, float maxInclusive);

    // A uniform float in [0, 1], both ends included.
    float Value();

private:
    uint32_t Next();  // caller holds mutex_

    std::mutex mutex_;  // draws from loader threads must not race the main thread
    std::mt19937 engine_;
};

}  // namespace engine
