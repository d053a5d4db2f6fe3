// Balanza: the two-plate balance of the weighing minigames. It moves the plates up and down,
// tilts the needle and shows a tick; it knows nothing about weights, the caller decides which
// way it tips. A minigame adds it at run time to the balance object of its layout (template
// Templates/Lesson/Elements/Balanza), whose direct children it finds by name: "aguja" (the
// needle), "izquierda" (left plate), "derecha" (right plate) and "bien" (the tick).
//
// Heights are the plates' local y (x and z never change); the needle's angle is its world
// rotation about z, positive counter-clockwise. Both routines run on the caller's component
// (StartRoutine) in scaled game seconds, one step per frame; a routine started while another
// runs moves the same plates, and the later one's writes win frame by frame.
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace lesson {

class Balanza : public engine::Component {
public:
    static constexpr float kNeedleAngle = 30;  // degrees at full tilt

    engine::Handle<engine::GameObject> aguja;       // "aguja"
    engine::Handle<engine::GameObject> leftPlate;   // "izquierda"
    engine::Handle<engine::GameObject> rightPlate;  // "derecha"
    engine::Handle<engine::GameObject> tick;        // "bien"
    int differenceY = 50;  // how far each plate moves up or down from the starting height
    bool inicializationDone = false;

    // First frame: Inicialization.
    void Start() override;
    // Once: finds the four children (a missing one is logged and left out of the motion) and
    // hides the tick. The routines run it first when the first frame has not come yet.
    void Inicialization();

    // Tips the scale over animTime seconds from the left plate's starting height y0. With
    // leftHeavier true the LEFT plate RISES to y0 + differenceY, the right one sinks to
    // y0 - differenceY and the needle turns to -30 degrees; with false the right plate rises,
    // the left sinks and the needle turns to +30. The end pose is set exactly, then the tick
    // shows when isCorrect. With animTime 0 or less the end pose is set within the call that
    // starts the routine. (The name is historical: games that want the left plate to sink
    // pass false.)
    [[nodiscard]] engine::Routine Weigh(bool leftHeavier, float animTime, bool isCorrect);
    // Levels the scale: both plates glide over animTime seconds to the mean of their heights,
    // the needle is upright from the first step, and the tick shows at the end.
    [[nodiscard]] engine::Routine WeighMiddle(float animTime);

private:
    // The routines hold the component by handle, so a balance destroyed mid-motion ends them.
    static engine::Routine WeighSteps(engine::Handle<Balanza> self, bool leftHeavier, float animTime,
                                      bool isCorrect);
    static engine::Routine WeighMiddleSteps(engine::Handle<Balanza> self, float animTime);
    void SetHeight(const engine::Handle<engine::GameObject>& plate, float y) const;
    float Height(const engine::Handle<engine::GameObject>& plate) const;
    void SetNeedle(float degrees) const;
    void ShowTick() const;
};

// Registers Balanza with the type registry.
void RegisterBalanzaType();

}  // namespace lesson
