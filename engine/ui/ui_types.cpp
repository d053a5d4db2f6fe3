/*
 * Tells the type registry which UI components exist and which of their members data files can set,
 * under which names. The enum tables pair each enumerator with its spelling in data, and
 * RegisterUiTypes then lists each component with its fields, taking inherited ones from a named
 * base or from the two helper templates. Fields are bound as member pointers, so no setter is
 * named here; the components pick up the loaded values later, in their own lifecycle methods.
 * State that belongs to a running scene, such as drag, fade and hover flags, is left out.
 */
#include "engine/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/resource_field.hpp"
#include "engine/ui/ui.hpp"

using namespace engine::ui;

// The enum tables stand outside the namespace, so they rely on the using directive above to find
// the UI types. The strings are separate from the C++ names: renaming an enumerator need not
// change its string, while changing a string affects data that uses the old one.
EM_ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera});
EM_ENUM_NAMES(ScaleMode, {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize});
EM_ENUM_NAMES(Image::Type, {"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled});
EM_ENUM_NAMES(Image::FillMethod, {"Horizontal", Image::FillMethod::Horizontal},
              {"Vertical", Image::FillMethod::Vertical}, {"Radial360", Image::FillMethod::Radial360});
EM_ENUM_NAMES(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight});
// GridLayoutGroup's startAxis is set with these names. The enumerators also have fixed numbers, 0
// and 1, in their declaration, but data spells them out.
EM_ENUM_NAMES(Axis, {"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical});
EM_ENUM_NAMES(GridLayoutGroup::Corner, {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
              {"UpperRight", GridLayoutGroup::Corner::UpperRight}, {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
              {"LowerRight", GridLayoutGroup::Corner::LowerRight});
EM_ENUM_NAMES(GridLayoutGroup::Constraint, {"Flexible", GridLayoutGroup::Constraint::Flexible},
              {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
              {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount});
EM_ENUM_NAMES(ContentSizeFitter::FitMode, {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
              {"MinSize", ContentSizeFitter::FitMode::MinSize},
              {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize});
// With None, ApplyTint records the state but leaves the graphic's tint alone.
EM_ENUM_NAMES(Transition, {"None", Transition::None}, {"ColorTint", Transition::ColorTint});
// The name chosen decides how ScrollRect treats an edge: Unrestricted makes CalculateOffset return
// zero, Elastic adds the rubber band and the spring, and Clamped corrects each glide step.
EM_ENUM_NAMES(ScrollRect::MovementType, {"Unrestricted", ScrollRect::MovementType::Unrestricted},
              {"Elastic", ScrollRect::MovementType::Elastic}, {"Clamped", ScrollRect::MovementType::Clamped});

namespace engine::ui {

namespace {
// Adds the fields shared by all layout groups. It is a template because each component has its own
// TypeBuilder type, while the member pointers name the common class. A field added to LayoutGroup
// for data files goes here once, not into each registration.
template <class T>
void DescribeLayoutGroup(TypeBuilder<T>& b) {
    b.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}
template <class T>
void DescribeRowOrColumn(TypeBuilder<T>& b) {
    // Builds on the helper above, so a row or column gets padding and alignment as well as the
    // fields below. The grid calls that helper directly, because it has a spacing member of its
    // own and none of the child size options.
    DescribeLayoutGroup(b);
    b.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}
}  // namespace

// Declared a friend by RectTransform and Toggle, which lets the lambdas in it name private members
// such as anchorMin_ and group_. Moving those registrations into a helper would lose that access.
// Where a base is registered here too, it comes before the types that name it: Graphic before
// Image and MeshGraphic, Selectable before Button and Toggle.
void RegisterUiTypes() {
    auto& r = TypeRegistry::Get();
    // Binds the private fields themselves, not the setters, which would re-place the element while
    // its other fields are still unread. The resolution cache is not listed: it starts unresolved,
    // and the first resolution takes the anchored position from here.
    r.Register<RectTransform>("RectTransform", [](TypeBuilder<RectTransform>& b) {
        b.Base("Transform")
            .Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("anchoredPosition", &RectTransform::anchoredPosition_)
            .Field("sizeDelta", &RectTransform::sizeDelta_);
    });
    r.Register<Canvas>("Canvas", [](TypeBuilder<Canvas>& b) {
        b.Field("renderMode", &Canvas::renderMode)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("worldCamera", &Canvas::worldCamera)
            .Field("planeDistance", &Canvas::planeDistance);
    });
    r.Register<CanvasScaler>("CanvasScaler", [](TypeBuilder<CanvasScaler>& b) {
        b.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    });
    r.Register<CanvasGroup>("CanvasGroup", [](TypeBuilder<CanvasGroup>& b) {
        b.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    // Registered by name alone; no fields are listed for these two.
    r.Register<SafeArea>("SafeArea");
    r.Register<RectMask2D>("RectMask2D");

    // The tint that Selectable sets at run time is not a field here; data sets the graphic's own
    // colour, which the tint multiplies.
    r.Register<Graphic>("Graphic", [](TypeBuilder<Graphic>& b) {
        b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    });
    r.Register<Image>("Image", [](TypeBuilder<Image>& b) {
        // Naming the base brings in color and raycastTarget, so they are not repeated here or for
        // MeshGraphic. The string must match the name Graphic was registered under.
        b.Base("Graphic")
            .Field("sprite", &Image::sprite)
            .Field("type", &Image::type)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    });
    r.Register<MeshGraphic>("MeshGraphic", [](TypeBuilder<MeshGraphic>& b) {
        b.Base("Graphic").Field("texture", &MeshGraphic::texture).Field("hitTestTriangles", &MeshGraphic::hitTestTriangles);
    });

    // The last key differs from its member: data says layoutPriority, the C++ field is priority.
    r.Register<LayoutElement>("LayoutElement", [](TypeBuilder<LayoutElement>& b) {
        b.Field("ignoreLayout", &LayoutElement::ignoreLayout)
            .Field("minWidth", &LayoutElement::minWidth)
            .Field("minHeight", &LayoutElement::minHeight)
            .Field("preferredWidth", &LayoutElement::preferredWidth)
            .Field("preferredHeight", &LayoutElement::preferredHeight)
            .Field("flexibleWidth", &LayoutElement::flexibleWidth)
            .Field("flexibleHeight", &LayoutElement::flexibleHeight)
            .Field("layoutPriority", &LayoutElement::priority);
    });
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                      [](TypeBuilder<HorizontalLayoutGroup>& b) { DescribeRowOrColumn(b); });
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                    [](TypeBuilder<VerticalLayoutGroup>& b) { DescribeRowOrColumn(b); });
    r.Register<GridLayoutGroup>("GridLayoutGroup", [](TypeBuilder<GridLayoutGroup>& b) {
        DescribeLayoutGroup(b);
        b.Field("cellSize", &GridLayoutGroup::cellSize)
            .Field("spacing", &GridLayoutGroup::spacing)
            .Field("startCorner", &GridLayoutGroup::startCorner)
            .Field("startAxis", &GridLayoutGroup::startAxis)
            .Field("constraint", &GridLayoutGroup::constraint)
            .Field("constraintCount", &GridLayoutGroup::constraintCount);
    });
    r.Register<ContentSizeFitter>("ContentSizeFitter", [](TypeBuilder<ContentSizeFitter>& b) {
        b.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
    });

    r.Register<EventSystem>("EventSystem", [](TypeBuilder<EventSystem>& b) {
        b.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    });
    // The pointer flags and the fade state are left out. The keys inside `colors` are the ones
    // listed in ColorBlock::Describe.
    r.Register<Selectable>("Selectable", [](TypeBuilder<Selectable>& b) {
        b.Field("interactable", &Selectable::interactable)
            .Field("transition", &Selectable::transition)
            .Field("colors", &Selectable::colors)
            .Field("targetGraphic", &Selectable::targetGraphic);
    });
    // Adds nothing to Selectable's fields. Its onClick listeners are not a field here, so code
    // attaches them with AddListener.
    r.Register<Button>("Button", [](TypeBuilder<Button>& b) { b.Base("Selectable"); });
    // The member list is not a field: toggles add themselves when enabled, and Start then makes
    // sure one is on unless allowSwitchOff is set.
    r.Register<ToggleGroup>("ToggleGroup", [](TypeBuilder<ToggleGroup>& b) {
        b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    });
    r.Register<Toggle>("Toggle", [](TypeBuilder<Toggle>& b) {
        // Data writes isOn and group_ directly, so loading calls no listener and does not register
        // with the group. Toggle::OnEnable catches up: it registers, switches off the others if
        // this one is on, and shows or hides the graphic.
        b.Base("Selectable").Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic).Field("group", &Toggle::group_);
    });
    // The viewport may be left empty, and View then uses the scroll view's own rectangle. In data,
    // elasticity is in seconds and decelerationRate is the share of speed kept after one second,
    // so a larger rate glides longer. The onValueChanged listeners are added from code.
    r.Register<ScrollRect>("ScrollRect", [](TypeBuilder<ScrollRect>& b) {
        b.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("movementType", &ScrollRect::movementType)
            .Field("elasticity", &ScrollRect::elasticity)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate);
    });
}

}  // namespace engine::ui
