/*
 * Gives the engine's type registry a name for each interaction component and, where the component
 * has data, a callback that binds field names to members. Balanza and the keypad types are added
 * through their own functions, called at the end, so one call to RegisterInteractionTypes covers
 * the whole set. A member that is not bound here is not part of the template data, so a new
 * setting needs a line in the matching callback.
 */
#include "engine/document.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/interaction.hpp"

namespace lesson {

// Fields are the template data and the state a copy of a live element keeps; references the
// components collect on their first frame (children, buttons, images) are not listed, so a
// copy collects its own.
void RegisterInteractionTypes() {
    // The registry is reached through a shared accessor; the keypad's own registration function
    // uses the same one.
    auto& r = engine::TypeRegistry::Get();
    // The quoted names are what templates refer to, apart from the C++ identifiers. Renaming a
    // member is harmless while its string stays; changing a string cuts off templates that still
    // use the old one.
    r.Register<ColorObject>("ColorObject", [](engine::TypeBuilder<ColorObject>& b) {
        b.Field("displayNumberOnInit", &ColorObject::displayNumberOnInit)
            .Field("canChangeState", &ColorObject::canChangeState)
            .Field("colorSize", &ColorObject::colorSize)
            .Field("colorIndex", &ColorObject::colorIndex)
            .Field("state", &ColorObject::state)
            .Field("animated", &ColorObject::animated)
            .Field("animationTimeMax", &ColorObject::animationTimeMax)
            .Field("animationTimeMin", &ColorObject::animationTimeMin);
    });
    r.Register<Tapeable>("Tapeable", [](engine::TypeBuilder<Tapeable>& b) {
        b.Field("tapped", &Tapeable::tapped)
            .Field("state", &Tapeable::state)
            .Field("game", &Tapeable::game)
            .Field("useAura", &Tapeable::useAura)
            .Field("callCheckObjectEffect", &Tapeable::callCheckObjectEffect)
            .Field("playTouchAnimationOnTap", &Tapeable::playTouchAnimationOnTap);
    });
    r.Register<Draggable>("Draggable", [](engine::TypeBuilder<Draggable>& b) {
        b.Field("isDropZone", &Draggable::isDropZone)
            .Field("game", &Draggable::game)
            .Field("callCheckObjectEffectWithoutUnderObject", &Draggable::callCheckObjectEffectWithoutUnderObject);
    });
    // Because buttonPressed is a field, a copy of a pressed button starts out pressed and
    // SelectAnswer ignores it until the flag is cleared. buttonColor is not bound, so code that
    // wants a certain colour must set it before Start paints the button.
    r.Register<ResponseButton>("ResponseButton", [](engine::TypeBuilder<ResponseButton>& b) {
        b.Field("buttonPressed", &ResponseButton::buttonPressed).Field("game", &ResponseButton::game);
    });
    // SelectAnswer passes state to the object's ColorObject, and isButton decides whether a press
    // also gives colour and scale feedback.
    r.Register<ResponseObject>("ResponseObject", [](engine::TypeBuilder<ResponseObject>& b) {
        b.Field("isCorrectAnswer", &ResponseObject::isCorrectAnswer)
            .Field("buttonPressed", &ResponseObject::buttonPressed)
            .Field("state", &ResponseObject::state)
            .Field("game", &ResponseObject::game)
            .Field("isButton", &ResponseObject::isButton);
    });
    // The shaded image and its original colour are left out, as SendButton::Inicialization finds
    // them again.
    r.Register<SendButton>("SendButton", [](engine::TypeBuilder<SendButton>& b) {
        b.Field("buttonPressed", &SendButton::buttonPressed).Field("game", &SendButton::game);
    });
    r.Register<Container>("Container", [](engine::TypeBuilder<Container>& b) {
        b.Field("index", &Container::index)
            .Field("selfContainer", &Container::selfContainer)
            .Field("ignoreOtherChildren", &Container::ignoreOtherChildren);
    });
    // No callback is given: the threshold is a class constant, so there is no data to bind.
    r.Register<AvoidDragInvisiblePixel>("AvoidDragInvisiblePixel");
    r.Register<Identifier>("Identifier", [](engine::TypeBuilder<Identifier>& b) { b.Field("id", &Identifier::id); });
    r.Register<RelatedObject>("RelatedObject", [](engine::TypeBuilder<RelatedObject>& b) {
        b.Field("relatedObject", &RelatedObject::relatedObject).Field("relatedObjects", &RelatedObject::relatedObjects);
    });
    // These three carry no data; being present on an object is their whole meaning.
    r.Register<ThisObjectWasDestroyed>("ThisObjectWasDestroyed");
    r.Register<DontDestroyOnReset>("DontDestroyOnReset");
    r.Register<SayNameOnDrag>("SayNameOnDrag");
    RegisterBalanzaType();
    RegisterNumericKeyboardTypes();
}

}  // namespace lesson
