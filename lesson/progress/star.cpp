/*
 * Switches a star between its two pictures through the Image beside it; the lit state is read back
 * from that image.
 */
#include "lesson/progress/star.hpp"

#include <stdexcept>

#include "engine/ui/image.hpp"

namespace lesson {
namespace {
engine::ui::Image& ImageOf(const Star& star) {
    auto* image = star.GetComponent<engine::ui::Image>();
    if (!image) throw std::logic_error("Star on '" + star.gameObject().path() + "' has no Image to show");
    return *image;
}
}  // namespace

void Star::SetStarOn() { ImageOf(*this).sprite = starOn; }
void Star::SetStarOff() { ImageOf(*this).sprite = starOff; }
bool Star::isOn() const {
    auto* image = GetComponent<engine::ui::Image>();
    // Without the starOn test, an image with no sprite would equal an unset starOn and count as
    // lit.
    return image && starOn && image->sprite == starOn;
}

}  // namespace lesson
