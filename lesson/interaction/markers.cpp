/*
 * Answers questions about marked elements: whether an object was made from a linked template,
 * whether it also matches in colour, and whether a cell can be filled. Matching goes by name, not
 * identity, and the colour test runs only after the name test succeeds.
 */
#include "lesson/interaction/markers.hpp"

#include "engine/document.hpp"
#include "engine/ui/image.hpp"
#include "lesson/interaction/element_name.hpp"

namespace lesson {

using engine::GameObject;

void AvoidDragInvisiblePixel::Start() {
    if (auto* img = GetComponent<engine::ui::Image>()) img->alphaHitTestMinimumThreshold = kThreshold;
}

// Only obj's name is cut at "(": "Apple(Clone)" matches a template whose root is named exactly
// "Apple". Null links and templates without a root are skipped.
bool RelatedObject::isRelated(const GameObject& obj) const {
    std::string name = BaseName(obj);
    if (relatedObject && relatedObject->root && relatedObject->root->name() == name) return true;
    for (auto& t : relatedObjects)
        if (t && t->root && t->root->name() == name) return true;
    return false;
}

namespace {
// The first live child decides: if it has no Image the result is nullptr, even when a later child
// has one.
const engine::ui::Image* FirstChildImage(const GameObject& o) {
    for (auto& ch : o.children())
        if (ch->Alive()) return ch->GetComponent<engine::ui::Image>();
    return nullptr;
}
}  // namespace

bool RelatedObject::isRelatedWithColor(const GameObject& obj) const {
    if (!isRelated(obj)) return false;
    const engine::ui::Image* a = FirstChildImage(gameObject());
    const engine::ui::Image* b = FirstChildImage(obj);
    if (!a || !b) return false;
    float dr = a->color.r - b->color.r, dg = a->color.g - b->color.g, db = a->color.b - b->color.b,
          da = a->color.a - b->color.a;
    // The limit equals a distance of 0.00001, far below one 8-bit colour step (1/255, about
    // 0.004), so it absorbs only rounding.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Two live children make a cell occupied even if both carry the mark.
bool IsFreeCell(const GameObject& cell) {
    int live = 0;
    const GameObject* only = nullptr;
    for (auto& ch : cell.children())
        if (ch->Alive()) {
            ++live;
            only = ch.get();
        }
    return live == 0 || (live == 1 && only->GetComponent<ThisObjectWasDestroyed>());
}

}  // namespace lesson
