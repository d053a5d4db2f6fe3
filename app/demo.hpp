// Small components used by the demo scene that shows the engine at work.
#pragma once
#include <string>

#include "engine/object.hpp"

namespace app {

// Logs a line when it starts and then every `interval` seconds of game time.
class DemoHeartbeat : public engine::Component {
public:
    std::string message = "Demo scene running";
    float interval = 1;
    void Start() override;

private:
    engine::Routine Beat();
};

void RegisterDemoTypes();

}  // namespace app
