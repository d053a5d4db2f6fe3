// ColorObject: the look of a layout element (fruit, cube, counter, toy), driven by the names of
// its direct child images so that templates configure it without code:
//  - states 0, 1 and 2: a child belongs to state k when its sprite's name or its own object
//    name starts with the digit k; exactly one state's children are shown at a time;
//  - colour variants: a child whose sprite name holds exactly one "#" is tinted; the text after
//    "#" lists RRGGBB colours joined by "_", and variant i tints with the i-th of them;
//  - a number label ("Number", with its backing "NumberBackground") and a highlight ("aura").
// In the round's monochromatic mode every element of one kind (base name) shows the same
// variant, through a process-wide map that each round's reset clears.
//
// Fields configured on templates and copied by Instantiate: displayNumberOnInit,
// canChangeState, colorIndex, state, animated and its bounds. The children lists are read once,
// at initialisation, and are not copied: a copy reads its own children.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace lesson {

class ColorObject : public engine::Component {
public:
    // ---- Template data ----
    bool displayNumberOnInit = false;  // show "Number" and "NumberBackground" after initialisation
    bool canChangeState = true;        // false locks the element: SetState does nothing
    int colorSize = 0;                 // colour variants, from the first coloured child
    int colorIndex = -1;               // the variant shown; -1 while none has been chosen
    int state = 0;                     // the current state, and the one shown at initialisation
    bool animated = false;             // cycle through the states by itself
    float animationTimeMax = 1;        // bounds of the seconds between two states of the cycle
    float animationTimeMin = 0.25f;

    // ---- Read from the children at initialisation ----
    std::vector<engine::Handle<engine::GameObject>> state0, state1, state2;
    engine::Handle<engine::GameObject> number;
    engine::Handle<engine::GameObject> numberBackground;
    engine::Handle<engine::ui::Text> numberText;  // the label on "Number" (rich text preferred)
    engine::Handle<engine::GameObject> aura;
    bool inicializationDone = false;
    bool onAnimation = false;  // the state cycle has started

    // ---- Shared by every element for the current round ----
    static inline bool monochromatic = false;
    static inline std::vector<std::string> elementNames;  // base names coloured so far
    static inline std::vector<int> colorIndexes;          // parallel: the variant of that name

    // First frame: Inicialization. Each frame: the development keys z, x, c unlock the element
    // and show state 0, 1, 2.
    void Start() override;
    void Update() override;

    // ---- Set-up ----
    // Once: colours, state lists, the current state, the number, background and aura children,
    // the state cycle. Minigames call it early when they need the colour or number at once.
    void Inicialization();
    // The same without showing `state` (SetState runs it on an element not yet initialised).
    void InicializationFromState();
    void GetColorSize();
    void GetStates();

    // ---- States ----
    // Shows state 0, 1 or 2 (when that state has children) and records it; nothing when locked.
    void SetState(int newState);
    // SetState, then lock.
    void SetFinalState(int newState);

    // ---- Colours ----
    // Tints the coloured children without a ColorObject of their own with variant colorIndex,
    // drawing it at random first while it is -1.
    void SetColorElements();
    // colorIndex = index; tints every coloured child, those with their own ColorObject too.
    void SetColorElements(int index);
    // A fresh random variant (which may repeat the previous one).
    void SetRandomColorElements();
    // The variant of the element's kind from the shared map, recording it when the kind is new.
    void SetMonochromaticElements();
    // Gives the element's kind a different variant for the elements initialised from now on;
    // this element's images keep their tint. Needs two variants: with fewer it logs and keeps
    // the kind's variant. A kind not in the map: nothing.
    void ChangeMonochromaticIndex();
    // Sets this element's and its kind's variant (recording the kind when it is new).
    void ChangeMonochromaticIndex(int newColorIndex);
    // Timed routine, started by the caller on a component of its choice: gives `target` this
    // element's variant once it is known, and again after the end of that frame if the
    // target's own initialisation chose another one meanwhile. Ends quietly when either element
    // dies, and copies nothing when this element has no colour by the time the target is set up.
    [[nodiscard]] engine::Routine CopyColorToObjWhenReady(ColorObject& target);
    // The round's monochromatic mode; empties the shared map.
    static void ResetMonochromatic(bool isMonochromatic);

    // "RRGGBB" to a colour: each channel is its two-digit value / 256, alpha 1. Text that is not
    // six hexadecimal digits is logged and gives opaque white.
    static engine::Color GetColorFromString(std::string_view colorString);
    // The same, without logging: false for text that is not six hexadecimal digits.
    static bool TryGetColorFromString(std::string_view colorString, engine::Color& out);
    // 16 x the first digit + the second.
    static int HexStringToInt(std::string_view hexString);
    // A to F (either case) give 10 to 15; any other character is read as a decimal digit.
    static int HexLetterToInt(char c);

    // The colour list of a sprite name ("body#FF0000_00FF00"), or empty when the name does not
    // hold exactly one "#".
    static std::vector<std::string> ColorEntries(std::string_view spriteName);
    // Whether a child counts as coloured: an image with a sprite whose name holds one "#".
    static bool IsColoredChild(const engine::GameObject& child);

    // ---- Number and aura ----
    // Shows or hides the number and its background (only those present; no initialisation).
    void SetNumberObjectEnabled(bool enabled);
    void SetNumberText(const std::string& text);
    // The number on the label; 0 without one (or, logged, when the label holds no integer).
    int GetNumberText();
    void SetAuraEnabled(bool enabled);

private:
    void Setup(bool showState);
    void Tint(engine::GameObject& child, int index);
    static engine::Routine AnimateElement(engine::Handle<ColorObject> self, float timeBetweenStates);
    static engine::Routine CopyColor(engine::Handle<ColorObject> self, engine::Handle<ColorObject> target);
    std::vector<engine::Handle<engine::GameObject>>* StateList(int s);
    bool initialising_ = false;
};

}  // namespace lesson
