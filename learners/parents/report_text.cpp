/*
 * Lets report code set labels that may be unassigned, and turns an absent catalogue into an
 * exception with a clear message instead of a null dereference.
 */
#include "learners/parents/report_text.hpp"

#include <stdexcept>

#include "engine/text/text_label.hpp"
#include "learners/game_data_manager.hpp"

namespace learners::report_ui {

void Show(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

const GameDataManager& Catalogue() {
    auto* catalogue = GameDataManager::Ref();
    if (!catalogue) throw std::logic_error("the parents' reports need the exercise catalogue (GameDataManager)");
    return *catalogue;
}

}  // namespace learners::report_ui
