// Small helpers the parents' report panels, rows and graph share.
#pragma once
#include <string>

#include "engine/handle.hpp"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace learners {

class GameDataManager;

namespace report_ui {

// Sets a label's text; a label left empty in the template is skipped.
void Show(const engine::Handle<engine::ui::Text>& label, const std::string& text);

// The exercise catalogue the reports read names and categories from; throws std::logic_error
// when the game has none.
const GameDataManager& Catalogue();

}  // namespace report_ui
}  // namespace learners
