// Fades an object's subtree: sets or animates the alpha of every image and label below it,
// keeping their red, green and blue. Menus, the mission screen, the progress bar and the
// minigames fade things in and out with it; callers often add it at run time.
//
// The routine operations return a routine that the caller runs on a component of its choosing
// (usually its own, so the fade ends with the caller's round). The waiting forms and Blink start
// their inner fades on the Fade itself, so those go on even if the caller's routine stops.
// Every step follows the scaled game clock. A routine whose Fade has been destroyed ends quietly
// at its next step: there is nothing left to fade.
#pragma once
#include <optional>
#include <vector>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"

namespace foundation {

class Fade : public engine::Component {
public:
    // The subtree's graphics, collected once on first use (inactive ones included); graphics
    // added to the subtree later are left alone.
    std::vector<engine::Handle<engine::ui::Image>> images;
    std::vector<engine::Handle<engine::ui::Text>> texts;  // plain and rich-text labels
    bool gotImages = false;

    // At once: every collected image, then every label, to `alphaObjective`.
    void InstantAlphaChange(float alphaObjective);

    // Alpha from 1 down to 0 over `fadeTime` seconds; ends at 0 (at once when fadeTime <= 0).
    engine::Routine FadeAnimation(float fadeTime);
    // Waits `waitTime` seconds, then starts FadeAnimation(fadeTime) on this Fade and ends.
    engine::Routine FadeAnimation(float waitTime, float fadeTime);
    // From the current alpha of the first collected image (of the first label when there is no
    // image, else 1) to `alphaObjective` over `fadeTime`.
    engine::Routine FadeAnimationAlphaObjective(float fadeTime, float alphaObjective);
    // From `alphaOrigin` (nothing is read from the graphics) to `alphaObjective` over `fadeTime`.
    engine::Routine FadeAnimationAlphaObjective(float fadeTime, float alphaOrigin, float alphaObjective);
    // Waits `waitTime` seconds, then starts the three-argument form on this Fade and ends.
    engine::Routine FadeAnimationAlphaObjective(float waitTime, float fadeTime, float alphaOrigin,
                                                float alphaObjective);
    // Never ends: fades to `alphaObjective`, waits, fades back to `alphaOrigin`, waits, and so
    // on; each leg lasts `fadeTime`, then `fadeWait` more. While the Fade's object is inactive in
    // the hierarchy no leg starts, and the pulse picks up again once it is active.
    engine::Routine Blink(float fadeTime, float fadeWait, float alphaOrigin, float alphaObjective);

    // Appends the graphics of `obj`'s subtree (depth first, parents before children) and marks
    // the Fade collected. The operations above call it on the Fade's own object when needed.
    void GetImages(engine::GameObject& obj);

    // The alpha a fade without a given origin starts from (see FadeAnimationAlphaObjective).
    float CurrentAlpha();

private:
    void CollectIfNeeded();
    void SetAlpha(float alpha);
    static engine::Routine FadeTo(engine::Handle<Fade> self, float fadeTime, std::optional<float> origin,
                                  float objective);
    static engine::Routine WaitThenFade(engine::Handle<Fade> self, float waitTime, float fadeTime,
                                        float origin, float objective);
    static engine::Routine BlinkLoop(engine::Handle<Fade> self, float fadeTime, float fadeWait, float origin,
                                     float objective);
    void Collect(engine::GameObject& obj);
};

}  // namespace foundation
