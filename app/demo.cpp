#include "app/demo.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"

namespace app {

void DemoHeartbeat::Start() {
    engine::Log::Info(message + " (" + gameObject().path() + ")");
    StartRoutine(Beat());
}

engine::Routine DemoHeartbeat::Beat() {
    for (int n = 1;; ++n) {
        co_await engine::WaitSeconds(interval > 0 ? interval : 1);
        char buf[64];
        std::snprintf(buf, sizeof buf, "heartbeat %d at %.2f s", n, engine::GetTime().time());
        engine::Log::Info(buf);
    }
}

void RegisterDemoTypes() {
    engine::TypeRegistry::Get().Register<DemoHeartbeat>("DemoHeartbeat", [](auto& b) {
        b.Field("message", &DemoHeartbeat::message).Field("interval", &DemoHeartbeat::interval);
    });
}

}  // namespace app
