// The camera effect of a scene: a vignette at rest, scrolling noise, a tint, and a "drown"
// overlay that a game effect can bring in (SetupDrowning(true): the vignette gives way to the
// overlay over timeToStartDrown seconds, the overlay then settles over timeToStartDrownInit and
// pulses at bumpingDrownSpeed) and take away again (SetupDrowning(false): back to rest over
// timeToStartDrown). Put it on the camera object.
//
// The drawing is the engine's camera overlay (engine::CameraVignette), which stands in for an
// image-effect material: `material()` is that overlay, added to the camera on first use, and
// every frame, after the updates, this component writes its amounts, textures and switches into
// it. The overlay has no saturation or contrast pass; those two amounts are handed over all the
// same for effects that read them.
#pragma once
#include <memory>

#include "engine/math.hpp"
#include "engine/motion/vignette.hpp"
#include "engine/object.hpp"
#include "engine/render/sprite.hpp"

namespace foundation::Effects {

class VignetteScript : public engine::Component {
public:
    std::shared_ptr<engine::render::Sprite> vignetteTexture;  // vignette mask; none: the computed border
    std::shared_ptr<engine::render::Sprite> noiseTexture;
    std::shared_ptr<engine::render::Sprite> drownTexture;
    bool enableNoise = true;
    float vignetteSpread = 1;  // current vignette amount, 0..1
    float noiseXSpeed = 1, noiseYSpeed = 1;
    float drownAmount = 0;  // current drown overlay amount, 0..1
    float vignetteAmountDefault = 0.8f;
    bool flipX = false, flipY = false;
    float brightnessAmount = 1;  // 0..5
    float saturationAmount = 1;  // 0..5
    float contrastAmount = 1;    // 0..6
    engine::Color photoFilterColor{1, 1, 1, 1};
    bool enablePhotoFilter = false;
    bool drowning = false;
    float timeToStartDrown = 0.3f;      // seconds of the drown ramp and of the return ramp
    float timeToStartDrownInit = 4.5f;  // seconds of the overlay's appearance ramp
    float bumpingDrownSpeed = 0;
    float timePassed = 0;
    bool pumping = false;
    bool appearDrownImage = false;
    bool returnVignette = false;
    float currentDrownAmount = 0;
    bool pumpDirection = true;  // true: the pulse rises
    float drownSpeed = 4;

    // Starts (true) or ends (false) the drown overlay.
    void SetupDrowning(bool val);
    // The overlay the effect draws with, added to this object on first use.
    engine::CameraVignette* material();

    void Update() override;
    // Hands the frame's values to the overlay, after every update of the frame.
    void LateUpdate() override;

    // One frame of the state machine with the given frame duration (Update passes the frame's).
    void Step(float frameSeconds);

private:
    void Pump(float frameSeconds);
    engine::Handle<engine::CameraVignette> material_;
};

void RegisterVignetteScriptType();

}  // namespace foundation::Effects
