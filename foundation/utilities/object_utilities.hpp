// Helpers on scene objects: renaming, destroying children, deep child lookup, and the drag
// threshold scaled to the screen density.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"

namespace foundation::core {

// The child named aName: first the direct lookup (a name or an "a/b" path), then the same search
// in each child in order, depth first; null when none.
engine::Transform* FindDeepChild(const engine::Transform& aParent, std::string_view aName);

namespace utilities {

struct TextUtils {
    // Removes every occurrence of strToRemove from the object's name (nothing for "").
    static void CleanGameObjectName(engine::GameObject& gameObjToClean, std::string_view strToRemove);
    static void NameGameObjectCustom(engine::GameObject& gameObjToClean, std::string strToReplace);
};

// Destruction takes effect at the end of the frame; children already on their way out are
// not counted again, so two calls of DestroyLastChild in one frame remove two children.
struct TransformUtilities {
    static void DestroyAllChildren(engine::Transform& parent);
    // Destroys every child whose name contains nameToDestroy.
    static void DestroyChildrenCondition(engine::Transform& parent, std::string_view nameToDestroy);
    // Throws std::out_of_range when the parent has no child left to destroy.
    static void DestroyLastChild(engine::Transform& parent);
};

struct DragHelper {
    // Scales the current event system's drag threshold to the screen density (Device::ScreenDpi),
    // so the same finger movement starts a drag on every screen. Without an event system or with
    // an unknown density nothing changes; false then.
    static bool SetDragThreshold();
    // The drag threshold for a screen density: the larger of the current threshold and the
    // whole part of dpi × current / 160 (a density of 0, unknown, keeps the current value).
    static int ScaledDragThreshold(int current, float dpi);
};

}  // namespace utilities
}  // namespace foundation::core
