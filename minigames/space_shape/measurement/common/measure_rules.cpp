/*
 * Reads marks out of element names, deals templates until a round can be answered both rightly and
 * wrongly, and passes the sentence to the game. DealWithMarks, AnyMarked, FirstMarked and
 * NeedMarks read marks through MarkOf, and a template's name first goes through InstanceName, so
 * that it is judged as its copy will be. Say and DealWithMarks write to their caller's state: the
 * game's sentence variables and the case. The Limits functions only gather problem lines, which
 * the caller collects with take() once its checks are done.
 */
#include "minigames/space_shape/measurement/common/measure_rules.hpp"

#include <algorithm>
#include <set>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"

namespace minigames::measurement {

std::string MarkOf(std::string_view name) {
    std::string base = lesson::BaseName(name);
    const size_t first = base.find('_');
    if (first == std::string::npos) return {};
    const size_t next = base.find('_', first + 1);
    // substr wants a length, not an end. In "Box_grande_2" the two "_" stand at 3 and 10, so 10 -
    // 3 - 1 = 6 letters from position 4 give "grande"; without a second "_", npos takes the rest.
    return base.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

// The letter counts wherever it stands before the "_", an initial included: "Piedra_1" is heavy,
// "roca_P" is light. In a copy's name without "_" the added "(Clone)" is searched too, but it
// holds no "P".
bool IsHeavy(std::string_view name) {
    const std::string_view kind = name.substr(0, name.find('_'));
    return kind.find('P') != std::string_view::npos;
}

std::string InstanceName(std::string_view templateName) { return std::string(templateName) + "(Clone)"; }

int NounOf(const lesson::Game& game, const GameObject* element) {
    if (!element) return -1;
    if (auto* name = element->GetComponent<foundation::LoadText>()) return name->textId;
    engine::Log::Error(Where(game) + ": '" + element->name() +
                       "' has no LoadText naming it; the sentence goes without its noun");
    return -1;
}

// A lookup that throws leaves the text empty, and that gives 544. Only a lone "M" before the "_"
// counts, so "M_x" gives 543 and "Mesa" gives 544.
int GenderId(int nounTextId) {
    std::string text;
    try {
        text = foundation::LanguageController::GetText(nounTextId);
    } catch (const std::exception&) {
    }
    return text.substr(0, text.find('_')) == "M" ? 543 : 544;
}

namespace {
bool Speaking(engine::SystemLanguage language) {
    try {
        return foundation::LanguageController::CurrentLanguage() == language;
    } catch (const std::exception&) {
        // With no language to read, English is taken as the current one, so SpeakingEnglish
        // answers true and SpeakingSpanish false.
        return language == engine::SystemLanguage::English;
    }
}
}  // namespace

bool SpeakingSpanish() { return Speaking(engine::SystemLanguage::Spanish); }
bool SpeakingEnglish() { return Speaking(engine::SystemLanguage::English); }

void Say(lesson::Game& game, std::vector<int> ids, lesson::Game::GameTextType type, std::vector<bool> plural) {
    // The lists belong to the game and outlive this call, so without clearing them the last
    // sentence's variables would come before the new ones.
    game.variableTextIndexes.clear();
    game.pluralVariables.clear();
    game.specificVariables.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        // {-1, 40} becomes {162, 40}; dropping the -1 would move 40 into the first gap of the
        // sentence.
        game.variableTextIndexes.push_back(ids[i] < 0 ? 162 : ids[i]);
        game.pluralVariables.push_back(i < plural.size() && plural[i]);
    }
    game.SetText(game.variableTextIndexes, game.pluralVariables, type, game.specificVariables);
    game.StartRoutine(lesson::TalkWhileReading(game.mascot));
}

int DrawWithoutMax(int min, int max) { return lesson::RandomBetween(min, DrawnMax(min, max)); }

bool AnyMarked(const lesson::TemplateList& templates, std::string_view mark) {
    for (auto& t : templates)
        if (t && t->root && MarkOf(InstanceName(t->root->name())) == mark) return true;
    return false;
}

bool AnyMarked(const lesson::ObjectList& objects, std::string_view mark) {
    for (auto& h : objects)
        if (GameObject* o = h.Get(); o && MarkOf(o->name()) == mark) return true;
    return false;
}

GameObject* FirstMarked(const lesson::ObjectList& objects, std::string_view mark) {
    for (auto& h : objects)
        if (GameObject* o = h.Get(); o && MarkOf(o->name()) == mark) return o;
    // The fallback can itself be null when the first handle no longer resolves, so callers must
    // accept null even from a filled list.
    return objects.empty() ? nullptr : objects.front().Get();
}

lesson::TemplateList DealWithMarks(lesson::Game& game, int count, lesson::Game::TypeOfElement pool, int& gameCase,
                                   const std::function<std::vector<std::string>(int)>& needed) {
    lesson::TemplateList dealt, best;
    // Starting below 0 lets the first draw be kept even when it scores nothing, so best is a real
    // draw whenever one was made.
    int bestCase = 0, bestScore = -1;
    // A point for each asked mark carried, and one when a thing lacks the first asked mark, so
    // that the round also has a wrong answer to give.
    auto wanted = [&] {
        const size_t n = needed(gameCase).size();
        return int(n == 0 ? 0 : n + 1);
    };
    // With one mark asked, "pequeno", a deal of two "grande" scores 1 (only the wrong answer) and
    // one of each scores 2, which is what wanted() asks. With two different marks the thing
    // carrying the second also lacks the first, so the full score is 3.
    auto score = [&] {
        const std::vector<std::string> marks = needed(gameCase);
        int carried = 0;
        for (const std::string& mark : marks) carried += AnyMarked(dealt, mark);
        if (!marks.empty())
            carried += std::any_of(dealt.begin(), dealt.end(), [&](const lesson::TemplateRef& t) {
                return t && t->root && MarkOf(InstanceName(t->root->name())) != marks.front();
            });
        return carried;
    };
    auto draw = [&] {
        gameCase = lesson::RandomBetween(0, 1);
        dealt = game.GetElementsListToInstantiate(count, pool);
        if (const int s = score(); s > bestScore) {
            bestScore = s;
            best = dealt;
            bestCase = gameCase;
        }
    };
    // An empty pool (already logged) gives nothing to draw again.
    auto accept = [&] { return dealt.empty() || score() == wanted(); };
    if (lesson::RedrawUntil(draw, accept)) return dealt;
    // gameCase still holds the last draw's case; it must go back to the one the kept deal was
    // scored for, or the sentence could ask for a mark that deal lacks.
    gameCase = bestCase;
    std::string marks;
    for (const std::string& mark : needed(gameCase)) marks += (marks.empty() ? "\"" : ", \"") + mark + "\"";
    engine::Log::Warning(Where(game) + ": " + std::to_string(lesson::kMaxDraws) + " draws of " + std::to_string(count) +
                         " things never held every mark asked (" + marks +
                         ") and a thing without the first; the draw holding the most is kept (does the pool hold "
                         "every mark?)");
    return best;
}

void ScaleBy(GameObject& obj, float factor) { obj.transform().SetLocalScale(obj.transform().localScale() * factor); }

std::string Where(const lesson::Game& game) { return game.TypeName() + " on '" + game.gameObject().path() + "'"; }

// ---- Data checks ----

namespace {
std::string RangeText(int min, int max) {
    return min == max ? std::to_string(min) : std::to_string(min) + "-" + std::to_string(max);
}
std::string Bound(int lo, int hi) {
    if (hi < 0) return "at least " + std::to_string(lo);
    if (lo == hi) return "exactly " + std::to_string(lo);
    return "within " + std::to_string(lo) + " to " + std::to_string(hi);
}
}  // namespace

void Limits::Range(const char* column, int min, int max, int lo, int hi) {
    if (min >= lo && (hi < 0 || max <= hi)) return;
    problems_.push_back("column '" + std::string(column) + "': " + RangeText(min, max) + " must stay " + Bound(lo, hi));
}

// For limits 2 to 5, a row of 2-6 passes here because it draws at most 5, while Range would refuse
// it.
void Limits::DrawnRange(const char* column, int min, int max, int lo, int hi) {
    const int top = DrawnMax(min, max);
    if (min >= lo && (hi < 0 || top <= hi)) return;
    problems_.push_back("column '" + std::string(column) + "': " + RangeText(min, max) + " draws " +
                        RangeText(min, top) + " (its maximum is left out) and must draw " + Bound(lo, hi));
}

const lesson::ObjectsContainer* PoolsOf(const lesson::Game& game) {
    return game.gameObject().GetComponent<lesson::ObjectsContainer>();
}

void NeedNamedTemplates(Limits& limits, const char* pool, const lesson::TemplateList& templates) {
    if (templates.empty()) return limits.Problem(std::string("the ") + pool + " pool is empty");
    for (auto& t : templates)
        if (t && t->root && !t->root->GetComponent<foundation::LoadText>())
            limits.Problem(std::string(pool) + " template '" + t->path + "': no LoadText naming it for the sentence");
}

void NeedMarks(Limits& limits, const char* pool, const lesson::TemplateList& templates,
               const std::vector<std::string>& marks, const std::vector<std::string>& needed) {
    std::set<std::string> seen;
    for (auto& t : templates) {
        if (!t || !t->root) continue;
        const std::string name = InstanceName(t->root->name());
        const std::string mark = MarkOf(name);
        // The mark is judged on the copy's name, while the message shows the template's own name,
        // which is the one to edit.
        if (std::find(marks.begin(), marks.end(), mark) == marks.end()) {
            std::string list;
            for (auto& m : marks) list += (list.empty() ? "\"" : ", \"") + m + "\"";
            limits.Problem(std::string(pool) + " template '" + t->path + "': its name \"" + t->root->name() +
                           "\" carries " + (mark.empty() ? std::string("no mark (no \"_\")") : "the mark \"" + mark + "\"") +
                           "; name it kind, \"_\" and one of " + list);
        }
        seen.insert(mark);
    }
    for (auto& m : needed)
        if (!seen.contains(m))
            limits.Problem(std::string("the ") + pool + " pool holds no template marked \"" + m +
                           "\"; the rounds that ask for it have no right answer");
}

void NeedSentence(Limits& limits, const char* field, const std::vector<int>& ids) {
    if (ids.empty()) limits.Problem("field '" + std::string(field) + "': empty; the round says nothing");
}

}  // namespace minigames::measurement
