// How motion code reaches "whatever draws this object": fades, animator clips and sprite
// animation set an alpha or a sprite without knowing the graphic's concrete type. A graphic
// either implements IGraphicTarget itself, or its area registers an adapter for it (so the
// image, canvas group, text label, sprite renderer and audio source need no motion header).
#pragma once
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Implemented by a component that has an alpha and, optionally, a sprite chosen by name.
class IGraphicTarget {
public:
    virtual ~IGraphicTarget() = default;
    virtual float GetAlpha() const = 0;
    // Replaces only the alpha; red, green and blue stay.
    virtual void SetAlpha(float alpha) = 0;
    // Shows the sprite at a resource path; false when this graphic has no sprite.
    virtual bool SetSpriteByPath(const std::string& path) { return false; }
};

// Accessors for one component, found through the interface or a registered adapter.
struct GraphicAccess {
    std::function<float()> getAlpha;
    std::function<void(float)> setAlpha;
    std::function<bool(const std::string&)> setSprite;  // empty: no sprite
    explicit operator bool() const { return bool(getAlpha); }
};

class GraphicAdapters {
public:
    struct Adapter {
        std::function<bool(Component&)> matches;
        std::function<float(Component&)> getAlpha;
        std::function<void(Component&, float)> setAlpha;
        std::function<bool(Component&, const std::string&)> setSprite;  // may be empty
        bool visual = true;  // false for a sound's volume: faded only when named directly
    };

    // Teaches motion code the alpha (and sprite) of T. Later registrations for the same type
    // take precedence, so an area can refine an adapter. A level that is not drawn (a sound's
    // volume) is registered with visual = false: fades by object and animator alpha keys leave
    // it alone, a fade of the component itself still works.
    template <class T>
    static void Register(std::function<float(T&)> getAlpha, std::function<void(T&, float)> setAlpha,
                         std::function<bool(T&, const std::string&)> setSprite = {}, bool visual = true) {
        Adapter a;
        a.visual = visual;
        a.matches = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
        a.getAlpha = [g = std::move(getAlpha)](Component& c) { return g(dynamic_cast<T&>(c)); };
        a.setAlpha = [s = std::move(setAlpha)](Component& c, float v) { s(dynamic_cast<T&>(c), v); };
        if (setSprite)
            a.setSprite = [s = std::move(setSprite)](Component& c, const std::string& p) {
                return s(dynamic_cast<T&>(c), p);
            };
        Add(std::move(a));
    }

    // Accessors for a component: empty when it is neither an IGraphicTarget nor adapted.
    // The accessors hold a handle: once the component dies they read 0 and set nothing.
    static GraphicAccess For(Component& component);
    // The first visual component of the object that has an alpha (components in their order).
    static GraphicAccess ForObject(GameObject& object);
    // Every visual component with an alpha on the object (a faded label and its outline, ...).
    static std::vector<Component*> AllOn(GameObject& object);
    static bool Has(Component& component);
    static bool HasVisual(Component& component);

private:
    static void Add(Adapter a);
};

}  // namespace engine
