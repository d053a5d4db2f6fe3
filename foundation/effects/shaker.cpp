#include "foundation/effects/shaker.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace foundation {

using engine::Handle;
using engine::Routine;

// One running shake's membership in the Shaker's count. It lives in the shake's coroutine frame,
// so it also leaves when the routine is cancelled (its runner destroyed or deactivated) and the
// frame is freed: the object never stays displaced because the last shake was cut short.
struct Shaker::Turn {
    Handle<Shaker> shaker;
    bool joined = false;

    explicit Turn(Shaker& s) : shaker(&s) {
        if (s.activeShakes_++ == 0) s.originalPosition = s.transform().position();
        joined = true;
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() { Leave(); }

    void Leave() noexcept {
        if (!joined) return;
        joined = false;
        Shaker* s = shaker.Get();
        if (!s) return;
        if (--s->activeShakes_ == 0) {
            try {
                s->transform().SetPosition(s->originalPosition);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Shaker: could not restore the rest position: ") + e.what());
            }
        }
    }
};

void Shaker::Nudge(float withSpeed, float withAmount) {
    const double now = engine::GetTime().time();
    engine::Vec3 p = transform().position();
    p.x += withAmount * float(std::sin(now * withSpeed));
    transform().SetPosition(p);
}

Routine Shaker::ShakeFor(Handle<Shaker> self, float time, std::optional<float> speed, std::optional<float> amount) {
    co_await engine::FixedStep{};
    Shaker* s = self.Get();
    if (!s) co_return;
    Turn turn(*s);
    const double start = engine::GetTime().time();
    for (;;) {
        s = self.Get();
        if (!s) co_return;
        if (engine::GetTime().time() - start >= time) break;
        s->Nudge(speed ? *speed : s->speed, amount ? *amount : s->amount);
        co_await engine::NextFrame{};
    }
    turn.Leave();
}

Routine Shaker::ShakeForever(Handle<Shaker> self) {
    co_await engine::FixedStep{};
    for (;;) {
        Shaker* s = self.Get();
        if (!s) co_return;
        s->Nudge(s->speed, s->amount);
        co_await engine::NextFrame{};
    }
}

Routine Shaker::Shake(float time) { return ShakeFor(handle<Shaker>(), time, std::nullopt, std::nullopt); }

Routine Shaker::Shake(float time, float withSpeed, float withAmount) {
    return ShakeFor(handle<Shaker>(), time, withSpeed, withAmount);
}

Routine Shaker::EternalShake() { return ShakeForever(handle<Shaker>()); }

void Shaker::Start() {
    if (autoShake) StartRoutine(EternalShake());
}

}  // namespace foundation
