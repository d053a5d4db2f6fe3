/*
 * Walks an object tree and collects one text line for each mismatch between the tree and what the
 * interaction components look up by name. CheckElementTemplate supplies the template's root and
 * path to CheckElementTree, which visits a parent before its children, so messages come out in
 * tree order. At each object the visitor looks at the components present and hands colour lists to
 * CheckColors and slot holders to CheckHolder, while the button and touch rules are tested in
 * place. The helpers share one Report that appends to the result vector; nothing in the tree is
 * changed.
 */
#include "lesson/interaction/element_check.hpp"

#include <algorithm>
#include <charconv>
#include <functional>

#include "engine/document.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "lesson/interaction/interaction.hpp"

namespace lesson {

using engine::GameObject;

namespace {

// Holds a reference to the caller's vector, so a Report must not outlive it. The call operator is
// const yet still appends, because only the reference is const, not the vector behind it.
struct Report {
    std::string where;
    std::vector<std::string>& out;
    void operator()(const GameObject& o, const std::string& what) const {
        out.push_back(where + ": " + o.path() + ": " + what);
    }
};

// Returns nullptr both for an object with no Image and for an Image with no sprite, so callers
// need a single test. The sprite stays owned by the image.
const engine::render::Sprite* SpriteOf(const GameObject& o) {
    auto* img = o.GetComponent<engine::ui::Image>();
    return img && img->sprite ? img->sprite.get() : nullptr;
}

// The number must fill the whole text: "12" passes, while "12a" fails because parsing stops at the
// "a". Blanks, a leading "+" and values too large for int fail too; a leading "-" is accepted.
// This is stricter than ParseInt in response.cpp, which trims blanks first.
bool HoldsInteger(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

void CheckColors(const GameObject& o, const ColorObject& c, const Report& report) {
    // The length of the first non-empty colour list among the children; -1 until one is found.
    int first = -1;
    for (auto& ch : o.children()) {
        const engine::render::Sprite* sprite = SpriteOf(*ch);
        if (!sprite) continue;
        const std::string& name = sprite->name();
        auto hashes = std::count(name.begin(), name.end(), '#');
        // Such a child is left out before its list is read, so it can never set the count the
        // other children are compared with.
        if (hashes > 1) {
            report(*ch, "sprite '" + name + "' holds " + std::to_string(hashes) +
                            " \"#\" and is neither tinted nor counted; keep one \"#\" before the colour list");
            continue;
        }
        auto colours = ColorObject::ColorEntries(name);
        if (colours.empty()) continue;
        for (auto& entry : colours) {
            // Only the success of the parse matters here; the parsed colour is dropped.
            engine::Color unused;
            if (!ColorObject::TryGetColorFromString(entry, unused))
                report(*ch, "colour \"" + entry + "\" of sprite '" + name + "' is not six hexadecimal digits (RRGGBB)");
        }
        // The first coloured child sets the measure and only shorter lists are reported. If it
        // lists 3 colours, a child with 2 is reported, since index 2 would miss there, while a
        // child with 4 passes.
        if (first < 0)
            first = int(colours.size());
        else if (int(colours.size()) < first)
            report(*ch, "sprite '" + name + "' lists " + std::to_string(colours.size()) + " colours but the first " +
                            "coloured child lists " + std::to_string(first) + "; give every coloured child as many");
    }
    // A negative index counts as no preset, and with no coloured child there is nothing to
    // compare. With 3 colours, indices 0 to 2 pass and 3 is reported.
    if (c.colorIndex >= 0 && first >= 0 && c.colorIndex >= first)
        report(o, "ColorObject.colorIndex " + std::to_string(c.colorIndex) + " names no colour (the element has " +
                      std::to_string(first) + ")");
    // The "Number" child is optional; only one that exists without a Text component is reported.
    if (GameObject* n = DirectChild(o, "Number"); n && !n->GetComponent<engine::ui::Text>())
        report(*n, "\"Number\" has no label (add a RichTextLabel)");
}

// Slots are counted upwards from "0" until a name is missing, so children "0", "1" and "3" count
// as two slots and an index of 2 is then reported.
void CheckHolder(const GameObject& o, const Container& c, const Report& report) {
    const GameObject* holder = c.selfContainer ? &o : DirectChild(o, "container");
    if (!holder) return;  // objects simply join the holder
    int slots = 0;
    while (DirectChild(*holder, std::to_string(slots))) ++slots;
    // A holder without slots gets this one message and no second one about the index. The index is
    // tested only when ignoreOtherChildren is set; otherwise its value is not looked at.
    if (slots == 0)
        report(*holder, "the holder has no slot \"0\"; add children named \"0\", \"1\", ...");
    else if (c.ignoreOtherChildren && (c.index < 0 || c.index >= slots))
        report(o, "Container.index " + std::to_string(c.index) + " names no slot (the holder has " +
                      std::to_string(slots) + ")");
}

// One graphic with raycastTarget set is enough, so a draggable may leave the touch picture to a
// child.
bool TakesTouches(const GameObject& o) {
    for (auto* g : o.GetComponentsInChildren<engine::ui::Graphic>(true))
        if (g->raycastTarget) return true;
    return false;
}

}  // namespace

std::vector<std::string> CheckElementTree(const GameObject& root, const std::string& where) {
    std::vector<std::string> out;
    Report report{where, out};
    // A std::function rather than a plain lambda because the visitor calls itself by name. It
    // captures locals by reference, which is sound as it runs only inside this call.
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (auto* c = o.GetComponent<ColorObject>()) CheckColors(o, *c, report);
        bool button = o.GetComponent<engine::ui::Button>() != nullptr;
        // The three components share one test, so an object carrying several of them without a
        // Button still gives a single message.
        if ((o.GetComponent<Tapeable>() || o.GetComponent<ResponseButton>() || o.GetComponent<SendButton>()) && !button)
            report(o, "a tap needs a Button on this object");
        if (o.GetComponent<ResponseButton>()) {
            // Both children must sit directly under the button here. ResponseButton finds
            // "buttonImage" the same way but searches deeper levels for "ValueTag" as well, so a
            // tag nested further down is reported although a press would find it.
            GameObject* image = DirectChild(o, "buttonImage");
            if (!image || !image->GetComponent<engine::ui::Image>())
                report(o, "an answer button needs a child \"buttonImage\" with an Image");
            GameObject* tag = DirectChild(o, "ValueTag");
            auto* label = tag ? tag->GetComponent<engine::ui::Text>() : nullptr;
            if (!label)
                report(o, "an answer button needs a child \"ValueTag\" with a label");
            else if (!HoldsInteger(label->GetText()))
                report(*tag, "\"ValueTag\" holds \"" + label->GetText() + "\", not a decimal integer");
        }
        if (auto* c = o.GetComponent<Container>()) CheckHolder(o, *c, report);
        // The touch picture is required of drop zones and dragged elements alike; isDropZone only
        // selects the wording.
        if (auto* d = o.GetComponent<Draggable>(); d && !TakesTouches(o))
            report(o, d->isDropZone ? "a drop zone needs a picture that takes touches"
                                    : "a draggable element needs a picture that takes touches");
        for (auto& ch : o.children()) visit(*ch);
    };
    visit(root);
    return out;
}

// A template without a root yields exactly one message, since there is no tree to walk. Otherwise
// the template's path becomes the prefix of each message.
std::vector<std::string> CheckElementTemplate(const engine::Template& element) {
    if (!element.root) return {element.path + ": the template has no root object"};
    return CheckElementTree(*element.root, element.path);
}

}  // namespace lesson
