// What the measurement minigames do alike: read the marks their element templates carry in their
// names (wide or narrow, holds more or less, heavy), read an element's noun and the Spanish
// gender word that agrees with it, say the round's sentence, draw a count whose upper bound the
// drag games leave out, and collect the problems of a level row or a layout field (each one line
// naming the column or field and the limit it breaks).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "lesson/game.hpp"

namespace lesson {
class ObjectsContainer;
}

namespace minigames::measurement {

using engine::GameObject;

// ---- Marks in names ----
// The mark of a name: cut at the first "(" (what a copy adds), then the part after the first
// "_", up to the next "_" or the end. Empty for a name without "_".
std::string MarkOf(std::string_view name);
// Heavy when the part before the first "_" (the whole name when there is none) holds a capital
// "P"; light otherwise.
bool IsHeavy(std::string_view name);
// The name a copy of a template gets ("Rock" -> "Rock(Clone)"): what the games read at run time.
std::string InstanceName(std::string_view templateName);

inline constexpr const char* kWide = "ancho";
inline constexpr const char* kNarrow = "estrecho";
inline constexpr const char* kWidthMiddle = "medio";  // a width between, never asked for
inline constexpr const char* kHoldsMore = "grande";
inline constexpr const char* kHoldsLess = "pequeno";
inline constexpr const char* kHoldsMiddle = "mediano";  // a size between, never asked for

// ---- Sentences ----
// The text id of the LoadText naming an element; -1 when it has none (logged, naming `game`).
int NounOf(const lesson::Game& game, const GameObject* element);
// The Spanish word that agrees with a noun: 543 when its text (in the current language) has "M"
// before its first "_", otherwise 544.
int GenderId(int nounTextId);
bool SpeakingSpanish();
bool SpeakingEnglish();
// The round's sentence from the list of `type` with these variables (one plural flag each, all
// singular when the list is short; a missing noun, -1, keeps its place as the empty id 162),
// shown and spoken while the mascot talks.
void Say(lesson::Game& game, std::vector<int> ids, lesson::Game::GameTextType type, std::vector<bool> plural = {});

// ---- Rounds ----
// A count from min to max with max left out, as the drag games draw it: a range of one value
// gives that value.
int DrawWithoutMax(int min, int max);
// The range DrawWithoutMax draws from, for the data checks.
inline int DrawnMax(int min, int max) { return max > min ? max - 1 : min; }
// Deals `count` templates of a pool and draws the case (0 or 1) together, again until every
// mark that `needed(case)` names is carried by one of the templates and one template lacks the
// first of them (so that a wrong answer can be given too): at most a hundred times,
// then the draw that held the most of them is kept and a warning logged. Each draw takes the
// next cards of the deck.
lesson::TemplateList DealWithMarks(lesson::Game& game, int count, lesson::Game::TypeOfElement pool, int& gameCase,
                                   const std::function<std::vector<std::string>(int)>& needed);
// Whether one of the objects (or templates) carries the mark in its name as a copy.
bool AnyMarked(const lesson::TemplateList& templates, std::string_view mark);
bool AnyMarked(const lesson::ObjectList& objects, std::string_view mark);
// The first object of the list that carries the mark, else the first object; null when empty.
GameObject* FirstMarked(const lesson::ObjectList& objects, std::string_view mark);

// obj's local scale times `factor` on all three axes.
void ScaleBy(GameObject& obj, float factor);
// "<Game type> on '<path>'", for log lines.
std::string Where(const lesson::Game& game);

// ---- Data checks ----
class Limits {
public:
    // A level-table range that must stay within lo..hi (hi < 0: no upper bound).
    void Range(const char* column, int min, int max, int lo, int hi);
    // The same for the values a drag game draws (its maximum left out).
    void DrawnRange(const char* column, int min, int max, int lo, int hi);
    void Problem(std::string what) { problems_.push_back(std::move(what)); }
    std::vector<std::string> take() { return std::move(problems_); }

private:
    std::vector<std::string> problems_;
};

// The pools of a layout template (for the layout checks), or nullptr.
const lesson::ObjectsContainer* PoolsOf(const lesson::Game& game);
// Every template of a pool has a LoadText naming it; an empty pool is a problem too.
void NeedNamedTemplates(Limits& limits, const char* pool, const lesson::TemplateList& templates);
// Every template of the pool carries one of the marks, and each of `needed` is carried by one.
void NeedMarks(Limits& limits, const char* pool, const lesson::TemplateList& templates,
               const std::vector<std::string>& marks, const std::vector<std::string>& needed);
// The text-id lists a game's sentences read are not empty.
void NeedSentence(Limits& limits, const char* field, const std::vector<int>& ids);

}  // namespace minigames::measurement
