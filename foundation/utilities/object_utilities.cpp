/*
 * Searches and changes the scene's object tree: it renames objects, destroys children and finds
 * descendants and sprites by name. The destroying methods share one path: LiveChildren first
 * copies out the children that are not yet on their way out, then DestroyObject hands the chosen
 * ones to their world. No loop therefore walks a child list while destroying from it.
 */
#include "foundation/utilities/object_utilities.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/world.hpp"
#include "foundation/utilities/var_helper.hpp"

namespace foundation::core {

// Each level tries its direct children before going deeper, so a direct child wins over a deeper
// one of the same name under an earlier sibling.
engine::Transform* FindDeepChild(const engine::Transform& aParent, std::string_view aName) {
    if (engine::Transform* direct = aParent.Find(aName)) return direct;
    for (int i = 0; i < aParent.childCount(); ++i)
        if (engine::Transform* found = FindDeepChild(aParent.GetChild(i), aName)) return found;
    return nullptr;
}

namespace utilities {
namespace {

std::vector<engine::GameObject*> LiveChildren(engine::Transform& parent) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i).gameObject();
        if (!child.destroyPending()) out.push_back(&child);
    }
    return out;
}

void DestroyObject(engine::GameObject& o) {
    if (engine::World* w = o.world()) w->Destroy(&o);
}

}  // namespace

void TextUtils::CleanGameObjectName(engine::GameObject& obj, std::string_view strToRemove) {
    if (strToRemove.empty()) return;
    std::string name = obj.name();
    // The search restarts at the front after each cut, so a match formed by the cut goes too:
    // removing "ab" from "aabb" leaves "ab", then nothing. An empty strToRemove would match
    // forever, hence the return above.
    for (size_t p; (p = name.find(strToRemove)) != std::string::npos;) name.erase(p, strToRemove.size());
    obj.SetName(std::move(name));
}

void TextUtils::NameGameObjectCustom(engine::GameObject& obj, std::string strToReplace) {
    obj.SetName(std::move(strToReplace));
}

void TransformUtilities::DestroyAllChildren(engine::Transform& parent) {
    for (engine::GameObject* child : LiveChildren(parent)) DestroyObject(*child);
}

// An empty nameToDestroy is found in every name, so it destroys all the live children.
void TransformUtilities::DestroyChildrenCondition(engine::Transform& parent, std::string_view nameToDestroy) {
    for (engine::GameObject* child : LiveChildren(parent))
        if (child->name().find(nameToDestroy) != std::string::npos) DestroyObject(*child);
}

void TransformUtilities::DestroyLastChild(engine::Transform& parent) {
    auto children = LiveChildren(parent);
    if (children.empty())
        throw std::out_of_range("DestroyLastChild: '" + parent.gameObject().path() + "' has no child to destroy");
    DestroyObject(*children.back());
}

int DragHelper::ScaledDragThreshold(int current, float dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi)) return current;
    // With a threshold of 10, a density of 320 gives 20, while 80 gives 5 and the result stays 10.
    // The cap at 1e9 keeps the conversion to int in range.
    double scaled = std::floor(double(dpi) * current / 160.0);
    return std::max(current, scaled > 1e9 ? 1000000000 : int(scaled));
}

bool DragHelper::SetDragThreshold() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    const float dpi = engine::Device::ScreenDpi();
    if (!events || !(dpi > 0)) return false;
    events->SetDragThreshold(ScaledDragThreshold(events->pixelDragThreshold, dpi));
    return true;
}

std::shared_ptr<engine::render::Sprite> VarHelper::GetSpriteImage(std::string_view spritesPath,
                                                                  std::string_view spriteName) {
    engine::Resources& resources = engine::Engine::Current().resources();
    engine::render::InstallRenderResources(resources);
    for (const std::string& path : resources.List(spritesPath)) {
        std::string_view name = path;
        if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
        // The match is exact, case included, on the part after the last slash; a path that matches
        // but does not load as a sprite is passed over for the next.
        if (name != spriteName) continue;
        if (auto sprite = resources.Load<engine::render::Sprite>(path)) return sprite;
    }
    return nullptr;
}

// An object that was inactive before the call ends up active.
void VarHelper::DisableEnableGameObject(engine::GameObject& gameObj) {
    gameObj.SetActive(false);
    gameObj.SetActive(true);
}

}  // namespace utilities
}  // namespace foundation::core
