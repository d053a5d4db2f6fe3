// The lesson's interaction components in one include, and their registration with the type
// registry (names and fields for templates and Instantiate).
#pragma once
#include "lesson/interaction/balanza.hpp"
#include "lesson/interaction/color_object.hpp"
#include "lesson/interaction/container.hpp"
#include "lesson/interaction/draggable.hpp"
#include "lesson/interaction/element_check.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/interaction/markers.hpp"
#include "lesson/interaction/numeric_keyboard.hpp"
#include "lesson/interaction/response.hpp"
#include "lesson/interaction/tapeable.hpp"

namespace lesson {
// Registers ColorObject, Tapeable, Draggable, ResponseButton, ResponseObject, SendButton,
// Container, AvoidDragInvisiblePixel, Identifier, RelatedObject, ThisObjectWasDestroyed,
// DontDestroyOnReset, SayNameOnDrag, Balanza, NumericKeyboard and NumericKeyboardKey. Needs
// the Game type registered first (references).
void RegisterInteractionTypes();
}  // namespace lesson
