/*
 * Inspects templates without running them and gathers the problems as text, so one call can report
 * several. CheckLoaderTemplate is the outer check: it goes through the families of the
 * LayoutContainer and hands each distinct layout to CheckLayoutTemplate. When level data is given,
 * it then tries the exercise's rows against the layouts of the family each row selects. A missing
 * root or LayoutContainer ends a check early, since the later steps read through it.
 */
#include "lesson/template_check.hpp"

#include <set>

#include "learners/grade_level_controller.hpp"
#include "lesson/game.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"

namespace lesson {
namespace {
// Depth-first search that begins with the object itself, so a tag on the root counts; it stops at
// the first match.
bool HasTag(const engine::GameObject& o, std::string_view tag) {
    if (o.CompareTag(tag)) return true;
    for (auto& ch : o.children())
        if (HasTag(*ch, tag)) return true;
    return false;
}
}  // namespace

std::vector<std::string> CheckLayoutTemplate(const engine::Template& layout) {
    std::vector<std::string> problems;
    const std::string& path = layout.path;
    if (!layout.root) {
        problems.push_back(path + ": the layout template has no root object");
        return problems;
    }
    const engine::GameObject& root = *layout.root;
    auto report = [&](const std::string& what) { problems.push_back(path + ": " + what); };

    if (!root.GetComponent<Game>())
        report("object '" + root.name() + "': no Game component (add the minigame's component to the root)");
    const ObjectsContainer* pools = root.GetComponent<ObjectsContainer>();
    if (!pools) report("object '" + root.name() + "': no ObjectsContainer (add one to the root with the round's pools)");

    // The areas are looked up under this child alone, so a missing holder gives one line instead
    // of one for each area.
    const engine::Transform* areas = root.transform().Find(Game::kGameAreasName);
    if (!areas) {
        report("object '" + root.name() + "': no child \"" + Game::kGameAreasName + "\" holding the round's areas");
    } else {
        for (const char* name : Game::kAreaNames)
            if (!areas->Find(name))
                report("object '" + areas->gameObject().path() + "': no area \"" + name + "\"");
    }
    if (!HasTag(root, Game::kMascotTag))
        report("object '" + root.name() + "': no object tagged \"" + Game::kMascotTag + "\" for the mascot");

    // CheckLayout runs on the template's own component, so it can rely on template data but not on
    // anything a round's set-up fills in.
    if (const Game* game = root.GetComponent<Game>())
        for (auto& p : game->CheckLayout()) report("object '" + root.name() + "': " + game->TypeName() + ": " + p);
    if (pools) {
        for (auto& p : pools->CheckPools()) report(p);
        if (pools->responseButton && pools->responseButton->root &&
            !pools->responseButton->root->transform().Find("ValueTag"))
            report("answer button '" + pools->responseButton->path + "': no child \"ValueTag\" for its number");
    }
    return problems;
}

std::vector<std::string> CheckLoaderTemplate(const engine::Template& loader,
                                             const learners::GradeLevelController* levels, learners::GameKey key) {
    std::vector<std::string> problems;
    const std::string& path = loader.path;
    const LayoutContainer* container = loader.root ? loader.root->GetComponent<LayoutContainer>() : nullptr;
    if (!container) {
        problems.push_back(path + ": no LayoutContainer on the loader template's root (it lists the layouts)");
        return problems;
    }
    // A template listed twice, or in two families, is checked once so that its problems are not
    // repeated.
    std::set<const engine::Template*> seen;
    const LayoutContainer& families = *container;
    for (auto family : {LayoutContainer::TypeGameLayout::Tap, LayoutContainer::TypeGameLayout::DragAndDrop,
                        LayoutContainer::TypeGameLayout::Matrix, LayoutContainer::TypeGameLayout::Other}) {
        for (auto& t : families.Layouts(family)) {
            if (!t) {
                problems.push_back(path + ": the " + std::string(LayoutContainer::FamilyName(family)) +
                                   " family lists an empty entry");
                continue;
            }
            if (!seen.insert(t.get()).second) continue;
            for (auto& p : CheckLayoutTemplate(*t)) problems.push_back(p);
        }
    }
    if (levels) {
        std::set<LayoutContainer::TypeGameLayout> needed;
        const std::string table = learners::GradeLevelController::LevelsPath(levels->grade) + ".csv";
        for (auto& row : levels->games) {
            if (row.gameKey() != key) continue;
            const auto family = LayoutContainer::FamilyOf(row.specialCase());
            // Recorded before the ranges are read, so a row with unreadable ranges still demands a
            // layout of its family below.
            needed.insert(family);
            // Every layout the row may deal must be able to play it.
            GameRoundParams round;
            if (!round.Clone(row)) continue;  // the level controller reports unreadable ranges
            // Made anew for each row: the same layout must be tried again with other ranges, while
            // a duplicate entry in the family is skipped.
            std::set<const engine::Template*> checked;
            for (auto& t : families.Layouts(family)) {
                // Empty entries and layouts without a root or a Game were reported in the first
                // pass, so they are passed over here.
                const Game* game = t && t->root ? t->root->GetComponent<Game>() : nullptr;
                if (!game || !checked.insert(t.get()).second) continue;
                for (auto& p : game->CheckLevelRow(round))
                    problems.push_back(table + ": row " + std::string(learners::GameKeyName(key)) + " star " +
                                       row.starLevel() + " (" + row.specialCase() + "): " + p + ", as layout " +
                                       t->path + " (" + game->TypeName() + ") needs");
            }
        }
        // The set gives one line per family, however many rows select it. A family holding nothing
        // but empty entries is not reported here, since those entries already have their own
        // message.
        for (auto family : needed)
            if (families.Layouts(family).empty())
                problems.push_back(path + ": the level table selects the " +
                                   std::string(LayoutContainer::FamilyName(family)) + " family for " +
                                   std::string(learners::GameKeyName(key)) + ", but the loader lists no layout of it");
    }
    return problems;
}

}  // namespace lesson
