/*
 * Turns digit patterns into sequences of templates and finds, fills out and measures the rows that
 * show them. The functions keep no state: each one works on the objects passed in and finds
 * children by fixed names, so the layout's naming is part of the contract.
 */
#include "minigames/space_shape/patterns/pattern_row.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/motion/animator.hpp"
#include "engine/ui/rect_transform.hpp"
#include "lesson/interaction/element_name.hpp"

namespace minigames::patterns {

// Rows with two kinds come first, and callers leave out the three-kind rows by drawing a smaller
// index. A new row must keep that order, and the kTwoKindRows counts and the callers' last indices
// must follow.
const std::vector<std::string> kPatterns8 = {"00110011", "11001100", "01010101", "10101010", "01011010",
                                             "10100101", "00111100", "11000011", "00100100", "11011011",
                                             "01201201", "12012012", "20120120"};
const std::vector<std::string> kPatterns6 = {"010101", "101010", "001100", "110011", "010010",
                                             "101101", "012012", "120120", "201201"};
const std::vector<std::string> kPatterns9 = {"010101010", "101010101", "011011011", "100100100", "001001001",
                                             "110110110", "001100110", "110011001", "010010010", "101101101",
                                             "012012012", "201201201", "120120120"};

int KindsUsed(std::string_view pattern) {
    // Starting at -1 makes an empty pattern give 0; "01201201" has 2 as its largest digit and
    // gives 3.
    int most = -1;
    for (char c : pattern)
        if (c >= '0' && c <= '9') most = std::max(most, c - '0');
    return most + 1;
}

bool GetElementsFromString(std::string_view series, const lesson::TemplateList& kinds, lesson::TemplateList& out) {
    // Built aside and moved out only when every digit has its kind, so a failure leaves `out`
    // untouched.
    lesson::TemplateList sequence;
    for (char c : series) {
        if (c < '0' || c > '9' || size_t(c - '0') >= kinds.size()) return false;
        sequence.push_back(kinds[size_t(c - '0')]);
    }
    out = std::move(sequence);
    return true;
}

bool SameKind(const engine::GameObject& a, const engine::GameObject& b) { return lesson::BaseName(a) == lesson::BaseName(b); }

std::vector<engine::GameObject*> SlotsOf(const engine::GameObject& row) {
    std::vector<engine::GameObject*> slots;
    const engine::GameObject* holder = lesson::DirectChild(row, "container");
    if (!holder) return slots;
    // Counting ends at the first missing number: children "0", "1" and "3" give two slots.
    for (int i = 0;; ++i) {
        engine::GameObject* slot = lesson::DirectChild(*holder, std::to_string(i));
        if (!slot) break;
        slots.push_back(slot);
    }
    return slots;
}

engine::GameObject* PieceIn(const engine::GameObject& slot, const engine::GameObject* hole) {
    // Children that are no longer alive are passed over, and a null `hole` excludes nothing.
    for (auto& ch : slot.children())
        if (ch->Alive() && ch.get() != hole) return ch.get();
    return nullptr;
}

engine::GameObject* RobotChest(engine::GameObject& area) {
    engine::Transform* t = area.transform().Find("robot/cuerpo/Cuerpo_GRID");
    return t ? &t->gameObject() : nullptr;
}

engine::Animator* RobotAnimator(engine::GameObject& area) {
    engine::Transform* t = area.transform().Find("robot/cuerpo");
    return t ? t->gameObject().GetComponent<engine::Animator>() : nullptr;
}

void SpreadInRow(engine::GameObject& area, const lesson::ObjectList& things) {
    auto* rect = engine::ui::RectOf(area);
    const float width = rect ? rect->rect().width : 800;
    const int n = int(things.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = things[size_t(i)].Get();
        if (!o) continue;
        // Each thing sits in the middle of an equal share of the width: with 800 and four things,
        // x is -300, -100, 100 and 300. Empty handles still count in `n`, so their places stay
        // open.
        const float x = n == 1 ? 0 : -width / 2 + width * (float(i) + 0.5f) / float(n);
        o->transform().SetLocalPosition({x, 0, 0});
    }
}

void ShowSlots(engine::GameObject& row, int length) {
    std::vector<engine::GameObject*> slots = SlotsOf(row);
    for (size_t i = 0; i < slots.size(); ++i) slots[i]->SetActive(int(i) < length);
}

}  // namespace minigames::patterns
