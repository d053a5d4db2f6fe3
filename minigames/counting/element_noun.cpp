/*
 * Builds a round's sentence in three steps that share the game's own lists: empty them, add nouns
 * and numbers, then hand them to SetText while the mascot talks. Skipping the first step would
 * leave the words of the previous sentence in front.
 */
#include "minigames/counting/element_noun.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

void ClearSentence(lesson::Game& game) {
    game.variableTextIndexes.clear();
    game.pluralVariables.clear();
    game.specificVariables.clear();
}

// A null element returns false silently, whereas a nameless one is logged. Either way both lists
// stay untouched, so entry i of one belongs to entry i of the other.
bool AddNoun(lesson::Game& game, const engine::GameObject* element, bool plural, std::string_view what) {
    if (!element) return false;
    const auto* name = element->GetComponent<foundation::LoadText>();
    if (!name) {
        engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': the " + std::string(what) +
                           " '" + element->name() + "' has no LoadText naming it; the sentence goes without its noun");
        return false;
    }
    game.variableTextIndexes.push_back(name->textId);
    game.pluralVariables.push_back(plural);
    return true;
}

void SayRound(lesson::Game& game, lesson::Game::GameTextType type) {
    game.SetText(game.variableTextIndexes, game.pluralVariables, type, game.specificVariables);
    game.StartRoutine(lesson::TalkWhileReading(game.mascot));
}

// A gap ends the count: children "0", "1" and "3" give 2.
int SlotCount(const engine::GameObject& holder, bool self) {
    const engine::GameObject* slots = self ? &holder : lesson::DirectChild(holder, "container");
    if (!slots) return 0;
    int n = 0;
    while (lesson::DirectChild(*slots, std::to_string(n))) ++n;
    return n;
}

std::string TemplateName(const engine::Template& t) {
    return "the '" + (t.root ? t.root->name() : t.path) + "' template (" + t.path + ")";
}

}  // namespace minigames
