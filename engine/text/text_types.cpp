// Registration of the text layer's components.
#include "engine/registry.hpp"
#include "engine/text/input_field.hpp"
#include "engine/text/text_label.hpp"

namespace engine::ui {
namespace {

// What Text lists depends on registration order: the lookup of "Graphic" happens when this
// description runs, so a Graphic registered after that is not picked up, and color and
// raycastTarget are listed on Text itself.
template <class T>
void DescribeLabel(TypeBuilder<T>& b) {
    // The graphic's own fields come from its registration when the UI layer made one.
    if (TypeRegistry::Get().Find("Graphic"))
        b.Base("Graphic");
    else
        b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    b.Field("text", &Text::text)
        .Field("richText", &Text::richText)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("italic", &Text::italic)
        .Field("alignment", &Text::alignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);
}

}  // namespace

void RegisterTextTypes() {
    auto& r = TypeRegistry::Get();
    r.Register<Text>("Text", [](TypeBuilder<Text>& b) { DescribeLabel(b); });
    // The base is given by string, so it has to match the name Text is registered under just
    // above. No fields are added here.
    r.Register<RichTextLabel>("RichTextLabel", [](TypeBuilder<RichTextLabel>& b) { b.Base("Text"); });
    // Names no base, so these four fields are all that this description contributes for
    // InputField.
    r.Register<InputField>("InputField", [](TypeBuilder<InputField>& b) {
        b.Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("interactable", &InputField::interactable);
    });
}

}  // namespace engine::ui
