// The UI toolkit in one include, and the registration of its component types for data files.
#pragma once
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {
// Registers RectTransform, Canvas, CanvasScaler, CanvasGroup, SafeArea, RectMask2D, Graphic,
// Image, MeshGraphic, the layout components, EventSystem, Selectable, Button, Toggle,
// ToggleGroup and ScrollRect with their fields. Called from RegisterEngineTypes.
void RegisterUiTypes();
}  // namespace engine::ui
