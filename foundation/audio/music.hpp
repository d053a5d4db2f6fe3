// Background music that stops by itself. MenuMusic and MissionMusic are added to a music object
// when it starts playing; each watches the scene the scene loader was last asked for and, once
// the app heads for a scene where the music does not belong, fades it out over half a second
// and destroys it. StartMenuMusic placed in a menu scene (re)starts the menu music there.
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "foundation/scene_loader.hpp"

namespace foundation {

// Shared by both kinds of self-stopping music.
class SelfStoppingMusic : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // The SceneLoader of the "GameManager" object, found on the first frame.
    engine::Handle<SceneLoader> sceneLoader;

    // First frame: records its object as the current music of its kind, then watches the scene.
    void Start() override;

protected:
    // Whether the music belongs in the scene just requested.
    virtual bool Belongs(SceneType requested) const = 0;
    virtual engine::Handle<engine::GameObject>& Slot() const = 0;

private:
    engine::Routine WatchScene();
    SceneLoader* Loader();
};

// Menu music: plays on until a switch to LESSON or MISSION is requested.
class MenuMusic : public SelfStoppingMusic {
protected:
    bool Belongs(SceneType requested) const override;
    engine::Handle<engine::GameObject>& Slot() const override;
};

// Mission music: plays on while the scene requested is MISSION.
class MissionMusic : public SelfStoppingMusic {
protected:
    bool Belongs(SceneType requested) const override;
    engine::Handle<engine::GameObject>& Slot() const override;
};

// On the first fixed-rate step after its first frame, plays the menu music unless it still plays.
class StartMenuMusic : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Begin();
};

}  // namespace foundation
