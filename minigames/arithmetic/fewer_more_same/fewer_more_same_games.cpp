/*
 * Builds, words and judges rounds in which a child compares quantities, and checks level rows and
 * layouts for data that such rounds cannot use. Each SetUpGame first loads its round variables,
 * then draws a question and the counts, places the objects, marks every answer object right or
 * wrong, and finishes with SetGameText. The verdict is therefore fixed during setup; CheckAnswer
 * only passes it on to lesson::JudgeAnswer. The lists filled in setup are parallel by index, so
 * their order must not change between drawing counts and marking answers. Setup that meets
 * unusable data leaves through Abandon, while CheckLevelRow and CheckLayout return their findings
 * as messages.
 */
#include "minigames/arithmetic/fewer_more_same/fewer_more_same_games.hpp"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "foundation/load_text.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using lesson::RandomBetween;
using GameTextType = lesson::Game::GameTextType;

// A range of 4 to 8 gives 4 to 7. For 4 to 4 the early return gives 4, so RandomBetween is not
// asked for the reversed range 4 to 3.
int DrawExcludingMax(int min, int max) {
    if (max <= min) return min;
    return RandomBetween(min, max - 1);
}

// Ties are kept on purpose: counts {2, 5, 5} with question 0 give {false, true, true}, and with
// question 1 {true, false, false}. The result has one entry per count, so callers can index it
// like their own lists.
std::vector<bool> ExtremeCounts(const std::vector<int>& counts, int question) {
    std::vector<bool> out(counts.size(), false);
    // max_element and min_element return end() for an empty list, which must not be dereferenced.
    if (counts.empty()) return out;
    const int extreme = question == 0 ? *std::max_element(counts.begin(), counts.end())
                                      : *std::min_element(counts.begin(), counts.end());
    for (size_t i = 0; i < counts.size(); ++i) out[i] = counts[i] == extreme;
    return out;
}

namespace {

std::string Range(int min, int max) { return std::to_string(min) + "-" + std::to_string(max); }

// Gives -1 both for a null object and for one without a LoadText, so callers need a single test
// for a negative result.
int NounOf(const engine::GameObject* obj) {
    const auto* name = obj ? obj->GetComponent<foundation::LoadText>() : nullptr;
    return name ? name->textId : -1;
}

// The round cannot be played with this data: said once, and the lesson leaves for the selection.
void Abandon(lesson::Game& game, const std::string& why) {
    // FewerMoreSameTapGame::CheckAnswer tests this flag, so taps on a half-built round are ignored
    // there.
    game.canPlay = false;
    lesson::ReturnToExerciseSelection(game, game.TypeName() + " on '" + game.gameObject().path() + "' (" +
                                                std::string(learners::GameKeyName(game.gameKey)) + "): " + why);
}

// Splits at underscores: "red_ball" gives {"red", "ball"}. The loop runs one step past the last
// character so that the final part is closed too. An empty name gives one empty part, so the
// result is never empty and Alike may call front() freely.
std::vector<std::string> Parts(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i)
        if (i == name.size() || name[i] == '_') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// Two kinds look alike: the same first part of their names, or the same second of two parts.
bool Alike(const std::string& a, const std::string& b) {
    // "red_ball" and "red_car" match on the first part, "red_ball" and "blue_ball" on the second.
    // A name with one part, or with three or more, is compared by its first part alone.
    auto x = Parts(a), y = Parts(b);
    return x.front() == y.front() || (x.size() == 2 && y.size() == 2 && x[1] == y[1]);
}

// The stem is what tells kinds apart when dealing and when Tap2 counts, so two templates with the
// same stem are one kind. A missing template gives an empty string.
std::string StemOf(const lesson::TemplateRef& t) { return t && t->root ? lesson::BaseName(t->root->name()) : ""; }

// `wanted` templates of the tap pool with different stems: a repeated stem (a deck that turned
// over between two cards) is dealt again, at most a hundred times each.
lesson::TemplateList DealDistinctKinds(lesson::Game& game, int wanted) {
    // The list can come back shorter than `wanted`, or empty when there are no pools, so each
    // caller has to test its size.
    lesson::TemplateList kinds;
    lesson::ObjectsContainer* pools = game.objectsContainer.Get();
    if (!pools) return kinds;
    for (int i = 0; i < wanted; ++i) {
        lesson::TemplateRef t;
        auto draw = [&] { t = pools->GetTapElement(); };
        auto fresh = [&] {
            // An empty draw is refused as well as a repeated stem, so every template in the
            // returned list is set.
            return t && std::none_of(kinds.begin(), kinds.end(), [&](auto& k) { return StemOf(k) == StemOf(t); });
        };
        if (!lesson::RedrawUntil(draw, fresh)) {
            engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': the tap pool has no kind " +
                               std::to_string(i + 1) + " different from the others; the round has " +
                               std::to_string(i) + " kinds");
            // Stopping at the first failure keeps i equal to the number of kinds already dealt,
            // which the message above relies on.
            break;
        }
        kinds.push_back(t);
    }
    return kinds;
}

engine::GameObject* Place(lesson::Game& game, const lesson::TemplateRef& t, engine::Transform& parent, float scale) {
    engine::GameObject* o = game.gameObject().world()->Instantiate(*t->root, &parent);
    // Multiplies the template's own scale, so differences in size between templates survive. Fill,
    // in contrast, overwrites the scale.
    o->transform().SetLocalScale(o->transform().localScale() * scale);
    return o;
}

// SetGameText calls this first so that no word of an earlier sentence remains. The callers refill
// only the first two lists and pass specificVariables on empty.
void ClearSentence(lesson::Game& game) {
    game.variableTextIndexes.clear();
    game.pluralVariables.clear();
    game.specificVariables.clear();
}

}  // namespace

// ---- Containers ------------------------------------------------------------------------------

void FewerMoreSameTapGame::Start() { StartRound(); }

// SetUpGame appends to counts and kinds without clearing them. Leftover counts would be refused as
// repeats and would no longer line up with the containers, so this has to run before another
// setup.
void FewerMoreSameTapGame::ResetVariables() {
    tapeableObjects.clear();
    counts.clear();
    kinds.clear();
}

void FewerMoreSameTapGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea) return Abandon(*this, "the layout lacks its areas or pools");
    // The layout's limits replace the row's one at a time, and -1 keeps the row's value. This has
    // to come before `many` is worked out, since that depends on the final maximum.
    if (newNumberObjectsMin != -1) numberObjectsMin = newNumberObjectsMin;
    if (newNumberObjectsMax != -1) numberObjectsMax = newNumberObjectsMax;
    // Decides by the highest possible count, not by the counts actually drawn: a range of 2 to 6
    // takes the auxiliary pool even if every container ends up with 3. CheckLevelRow repeats the
    // same limit of 5 and must change with it.
    const bool many = numberObjectsMax > 5;
    if (many) objectScale *= 0.75f;

    const int containers = RandomBetween(areasMin, areasMax);
    question = RandomBetween(0, 1);
    const int kindCount = RandomBetween(objectTypesMin, objectTypesMax);
    // Kept apart from kinds.size(), because ChooseKinds may find fewer kinds than asked for, and
    // Fill needs the number asked for.
    drawnKinds_ = kindCount;
    // At least one container kind, so that a row without kinds of things says so below.
    InstantiateElementsWithoutAnimation(hasTwoContainers ? 1 : containers, std::max(1, kindCount), tapeableObjects,
                                        tapNormalArea->transform(), many ? TypeOfElement::Auxiliar : TypeOfElement::Tapeable,
                                        1, false);
    // The next line takes the first element, which needs a list that is not empty.
    if (tapeableObjects.empty()) return Abandon(*this, "no container could be dealt");
    engine::GameObject* holder = tapeableObjects.front().Get();  // names the containers in the sentence
    if (hasTwoContainers) {
        engine::GameObject* first = lesson::DirectChild(*holder, "container");
        engine::GameObject* second = lesson::DirectChild(*holder, "container2");
        if (!first || !second) return Abandon(*this, "the dealt template has no \"container\" and \"container2\"");
        // From here on the list holds the two children in place of the dealt template. The
        // template carries the noun and the RelatedObject, so ChooseKinds and SetGameText step up
        // to the parent to reach them.
        tapeableObjects = {first->handle(), second->handle()};
    }
    for (auto& c : tapeableObjects) {
        // The range stops at 359 because 360 would be the same angle as 0 and make it twice as
        // likely.
        if (randomRotation) c->transform().SetLocalEulerAngles({0, 0, float(RandomBetween(0, 359))});
        auto* pick = c->GetComponent<lesson::ResponseObject>();
        if (!pick) pick = c->AddComponent<lesson::ResponseObject>();
        pick->game = handle<Game>();
    }
    // Shuffled before any count is drawn: counts and the right answers are matched to containers
    // by position from here on.
    tapeableObjects = lesson::DeckSystem::GetShuffleList(tapeableObjects);

    const bool pictures = !spritesToChangeInsteadInstantiateObjects.empty();
    const int wanted = useAllObjectTypesForChildren ? 5 : kindCount;
    // ChooseKinds is called in every case, but its failure matters only without pictures, since a
    // container that shows a picture is never filled with things.
    if (!ChooseKinds(wanted) && !pictures)
        return Abandon(*this, "no kind of thing could be chosen to fill the containers (ObjectTypes " +
                                  Range(objectTypesMin, objectTypesMax) + ", and the container's RelatedObject list)");
    // Has to come before the loop, which uses each container's Tapeable without a null test.
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);

    for (size_t i = 0; i < tapeableObjects.size(); ++i) {
        engine::GameObject* container = tapeableObjects[i].Get();
        // Fill uses this component without testing it, so it is added here when the template has
        // none.
        if (!container->GetComponent<lesson::Container>()) container->AddComponent<lesson::Container>();
        container->GetComponent<lesson::Tapeable>()->tapped = true;  // only the answer component reacts
        int n = 0;
        auto draw = [&] { n = RandomBetween(numberObjectsMin, numberObjectsMax); };
        // A count already given to another container is refused: with counts {3}, a draw of 3 is
        // repeated and a draw of 4 is taken.
        auto fresh = [&] { return std::find(counts.begin(), counts.end(), n) == counts.end(); };
        lesson::RedrawUntil(draw, fresh);  // a range too narrow keeps its last draw: equal counts
        // Stored before the picture branch, which skips the rest of the loop, so that counts gets
        // one entry per container either way.
        counts.push_back(n);
        if (pictures) {
            const int listed = int(spritesToChangeInsteadInstantiateObjects.size());
            // Pictures start at one thing, so a count of 0 has none. With six pictures the valid
            // counts are 1 to 6, and a count of 3 shows entry 2.
            if (n < 1 || n > listed)
                return Abandon(*this, "a container holds " + std::to_string(n) + " and the pictures show 1 to " +
                                          std::to_string(listed));
            engine::GameObject* shown = lesson::DirectChild(*container, "cambiable");
            auto* image = shown ? shown->GetComponent<engine::ui::Image>() : nullptr;
            if (!image) return Abandon(*this, "the container '" + container->name() + "' has no \"cambiable\" image");
            image->sprite = spritesToChangeInsteadInstantiateObjects[size_t(n - 1)];
            continue;
        }
        Fill(*container, n, i);
    }

    // Can only be worked out once the last container has its count. Counts {2, 5, 5} with question
    // 0 mark two containers right, and correctObjects becomes 2.
    std::vector<bool> right = ExtremeCounts(counts, question);
    for (size_t i = 0; i < tapeableObjects.size(); ++i)
        tapeableObjects[i]->GetComponent<lesson::ResponseObject>()->isCorrectAnswer = right[i];
    correctObjects = int(std::count(right.begin(), right.end(), true));
    // Tested this late because Fill may have set the noun from the things themselves when one kind
    // was asked for.
    if (generalTextIndex < 0) return Abandon(*this, "no word names the things (generalTextIndex is not set)");
    SetGameText(question == 0 ? GameTextType::Instruction : GameTextType::Auxiliar);
}

// Draws kinds at random from the first container's RelatedObject and refuses any that is Alike to
// one already chosen. A kind that cannot be found within kMaxDraws is skipped, so `kinds` may end
// up shorter than `wanted`; true means at least one was found.
bool FewerMoreSameTapGame::ChooseKinds(int wanted) {
    engine::GameObject* first = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    // With two containers the list holds children of the dealt template, and the RelatedObject is
    // looked up on the template itself.
    if (first && hasTwoContainers) first = first->parent();
    const auto* related = first ? first->GetComponent<lesson::RelatedObject>() : nullptr;
    if (!related || related->relatedObjects.empty() || wanted < 1) return false;
    lesson::TemplateList candidates = lesson::DeckSystem::GetShuffleList(related->relatedObjects);
    for (int k = 0; k < wanted; ++k) {
        for (int draw = 0; draw < lesson::kMaxDraws; ++draw) {
            const lesson::TemplateRef& c = candidates[size_t(engine::Random::Shared().Range(0, int(candidates.size())))];
            // An empty entry still uses up one draw, so a list made only of empty entries cannot
            // loop forever.
            if (!c || !c->root) continue;
            bool refused = std::any_of(kinds.begin(), kinds.end(),
                                       [&](const lesson::TemplateRef& k) { return Alike(k->root->name(), c->root->name()); });
            if (!refused) {
                kinds.push_back(c);
                break;
            }
        }
    }
    return !kinds.empty();
}

// Relies on `kinds` not being empty, which SetUpGame ensures by abandoning the round first. In
// mixed mode each thing gets a kind of its own at random; otherwise the container's index picks
// one kind for all its things, so three containers and two kinds give kinds 0, 1, 0.
void FewerMoreSameTapGame::Fill(engine::GameObject& container, int count, size_t index) {
    auto* slots = container.GetComponent<lesson::Container>();
    // With one kind asked for, the sentence names the things themselves.
    const bool oneKind = !useAllObjectTypesForChildren && drawnKinds_ == 1;
    for (int j = 0; j < count; ++j) {
        const lesson::TemplateRef& kind = useAllObjectTypesForChildren
                                              ? kinds[size_t(engine::Random::Shared().Range(0, int(kinds.size())))]
                                              : kinds[index % kinds.size()];
        engine::GameObject* thing = gameObject().world()->Instantiate(*kind->root, &container.transform());
        slots->SetNextObjectParent(*thing, randomPosition);
        // Position and scale are local values, so they are set after SetNextObjectParent has given
        // the thing its slot.
        thing->transform().SetLocalPosition({0, 0, 1});
        thing->transform().SetLocalScale({objectScale, objectScale, objectScale});
        // The container is what the child taps, so the things inside must not catch the touch.
        ActivateRaycaster(*thing, false);
        if (oneKind) {
            int noun = NounOf(thing);
            // A thing without a noun leaves the layout's word in place, and so does a count of 0,
            // since the loop then never runs.
            if (noun >= 0) generalTextIndex = noun;
        }
    }
}

void FewerMoreSameTapGame::CheckAnswer(engine::GameObject* container, bool correct) {
    // Ignores taps once the round can no longer be played, and calls that name no container.
    if (!canPlay || !container) return;
    if (auto* tap = container->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim(0.4f, 1.1f);
    lesson::JudgeAnswer(*this, container, correct);
}

void FewerMoreSameTapGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    engine::GameObject* named = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    // The noun belongs to the dealt template, one level above its two containers.
    if (named && hasTwoContainers) named = named->parent();
    const int container = NounOf(named);
    if (container < 0)
        engine::Log::Error("FewerMoreSameTapGame on '" + gameObject().path() + "': the container has no LoadText naming it");
    // The entries are matched by position with pluralVariables below. Index 162 also takes the
    // container's place when it has no noun, so the list always has three entries and no negative
    // container index.
    variableTextIndexes = {container < 0 ? 162 : container, 162, generalTextIndex};
    pluralVariables = {false, false, true};
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

std::vector<std::string> FewerMoreSameTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    // Applies the layout's overrides as SetUpGame does, but into local values, so that checking a
    // row changes nothing in the game.
    const int min = newNumberObjectsMin != -1 ? newNumberObjectsMin : row.numberObjectsMin;
    const int max = newNumberObjectsMax != -1 ? newNumberObjectsMax : row.numberObjectsMax;
    const bool pictures = !spritesToChangeInsteadInstantiateObjects.empty();
    if (row.objectTypesMin < 1 && !useAllObjectTypesForChildren && !pictures)
        problems.push_back("column 'ObjectTypes': at least one kind of thing must fill the containers");
    const int containers = hasTwoContainers ? 2 : row.areasMax;
    // A range of 2 to 3 offers two different counts, enough for two containers but not for three.
    // The row's largest number of containers is used because any round may draw it.
    if (max - min + 1 < containers)
        problems.push_back("column 'NumberObjects': " + Range(min, max) + " cannot give " + std::to_string(containers) +
                           " containers different counts");
    if (pictures && (min < 1 || max > int(spritesToChangeInsteadInstantiateObjects.size())))
        problems.push_back("column 'NumberObjects': " + Range(min, max) + " goes beyond the layout's pictures of 1 to " +
                           std::to_string(spritesToChangeInsteadInstantiateObjects.size()));
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    // Looks at the pool that SetUpGame would deal from for this maximum, so an empty pool that the
    // row does not use is not reported.
    if (pools && (max > 5 ? pools->auxiliarElements : pools->tapElements).empty())
        problems.push_back("column 'NumberObjects': " + Range(min, max) + " takes the containers from the layout's " +
                           (max > 5 ? "auxiliary" : "tap") + " pool, which is empty");
    if (row.areasMin < 2 && !hasTwoContainers)
        problems.push_back("column 'Areas': a comparison needs at least two containers");
    return problems;
}

std::vector<std::string> FewerMoreSameTapGame::CheckLayout() const {
    std::vector<std::string> problems;
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (!pools) return problems;
    // Both pools are checked because the level row, unknown here, decides which one is used.
    for (const auto* pool : {&pools->tapElements, &pools->auxiliarElements})
        for (const auto& t : *pool) {
            if (!t || !t->root) continue;
            const engine::GameObject& c = *t->root;
            if (!c.GetComponent<foundation::LoadText>())
                problems.push_back("container '" + t->path + "' has no LoadText naming it");
            const auto* related = c.GetComponent<lesson::RelatedObject>();
            // Containers either hold things or show a picture, so a list of things is asked for
            // only without pictures, and a "cambiable" child only with them.
            if (spritesToChangeInsteadInstantiateObjects.empty() && (!related || related->relatedObjects.empty()))
                problems.push_back("container '" + t->path + "' lists no things to fill it (RelatedObject.relatedObjects)");
            if (!spritesToChangeInsteadInstantiateObjects.empty() && !lesson::DirectChild(c, "cambiable"))
                problems.push_back("container '" + t->path + "' has no \"cambiable\" child to show its picture");
        }
    if (generalTextIndex < 0) problems.push_back("generalTextIndex names no word for the things");
    return problems;
}

// ---- Kind buttons ----------------------------------------------------------------------------

void FewerMoreSameTap2Game::Start() { StartRound(); }

// SetUpGame appends to the things and the buttons, so old handles would stay in front of the new
// ones. `kinds` and `counts` are assigned afresh there.
void FewerMoreSameTap2Game::ResetVariables() {
    tapeableObjects.clear();
    answerButtons.clear();
    kinds.clear();
    counts.clear();
}

void FewerMoreSameTap2Game::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea || !responseArea)
        return Abandon(*this, "the layout lacks its areas or pools");
    if (!objButton || !objButton->root) return Abandon(*this, "no answer-button template (objButton)");
    question = RandomBetween(0, 1);
    const int kindCount = RandomBetween(objectTypesMin, objectTypesMax);
    const int things = DrawExcludingMax(numberObjectsMin, numberObjectsMax);
    // May return fewer kinds than asked for. The round goes on with those it got, and everything
    // below uses kinds.size() instead of kindCount.
    kinds = DealDistinctKinds(*this, kindCount);
    if (kinds.empty()) return Abandon(*this, "no kind of thing could be dealt");

    // Every kind once, the rest at random, until every kind has a count of its own.
    lesson::TemplateList entries;
    auto compose = [&] {
        // Starting from one of each kind guarantees that every button's kind is on show. If
        // `things` is smaller than the number of kinds, the loop below adds nothing and there is
        // still one of each.
        entries = kinds;
        for (int i = int(kinds.size()); i < things; ++i)
            entries.push_back(kinds[size_t(engine::Random::Shared().Range(0, int(kinds.size())))]);
    };
    // Sorting brings equal counts next to each other, where adjacent_find sees them: counts 1, 3,
    // 1 become 1, 1, 3 and are refused, while 1, 2, 3 pass. For two kinds and four things, 3 and 1
    // pass but 2 and 2 do not.
    auto different = [&] {
        std::map<std::string, int> perStem;
        for (auto& e : entries) ++perStem[StemOf(e)];
        std::vector<int> c;
        for (auto& [stem, n] : perStem) c.push_back(n);
        std::sort(c.begin(), c.end());
        return std::adjacent_find(c.begin(), c.end()) == c.end();
    };
    lesson::RedrawUntil(compose, different);  // when impossible, the last composition stands
    // Counted again from the final entries and in the order of `kinds`, because the map used above
    // is sorted by stem. The stems differ from kind to kind, so each entry raises exactly one
    // count.
    counts.assign(kinds.size(), 0);
    for (auto& e : entries)
        for (size_t k = 0; k < kinds.size(); ++k)
            if (StemOf(kinds[k]) == StemOf(e)) ++counts[k];

    // The entries begin with one of each kind in order, so they are shuffled before being placed.
    for (auto& e : lesson::DeckSystem::GetShuffleList(entries)) {
        engine::GameObject* thing = Place(*this, e, tapNormalArea->transform(), objectScale);
        tapeableObjects.push_back(thing->handle());
    }
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    // The answer is given on the buttons, so the things' own check effect is switched off.
    for (auto& t : tapeableObjects) t->GetComponent<lesson::Tapeable>()->callCheckObjectEffect = false;

    std::vector<bool> right = ExtremeCounts(counts, question);
    for (size_t k = 0; k < kinds.size(); ++k) {
        engine::GameObject* button = gameObject().world()->Instantiate(*objButton->root, &responseArea->transform());
        engine::GameObject* icon = gameObject().world()->Instantiate(*kinds[k]->root, &button->transform());
        // Only a RectTransform has anchors. Setting both to the middle with no offset pins the
        // icon to the centre of its button, whatever anchors the template had.
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&icon->transform())) {
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
        }
        icon->transform().SetLocalScale(icon->transform().localScale() * 0.5f);
        // The icon lies on the button and would otherwise catch the touch meant for it.
        ActivateRaycaster(*icon, false);
        button->SetName(StemOf(kinds[k]));
        auto* pick = button->GetComponent<lesson::ResponseObject>();
        if (!pick) pick = button->AddComponent<lesson::ResponseObject>();
        pick->game = handle<Game>();
        pick->isButton = true;
        // `right` was made from `counts`, which follows the order of `kinds`, so k names the same
        // kind in all three.
        pick->isCorrectAnswer = right[k];
        answerButtons.push_back(button->handle());
    }
    correctObjects = int(std::count(right.begin(), right.end(), true));
    if (generalTextId < 0) return Abandon(*this, "no word for the sentence (generalTextId is not set)");
    SetGameText(question == 0 ? GameTextType::Instruction : GameTextType::Auxiliar);
}

void FewerMoreSameTap2Game::CheckAnswer(engine::GameObject* button, bool correct) {
    lesson::JudgeAnswer(*this, button, correct);
}

void FewerMoreSameTap2Game::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    variableTextIndexes = {generalTextId};
    pluralVariables = {false};
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

std::vector<std::string> FewerMoreSameTap2Game::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (row.objectTypesMin < 2)
        problems.push_back("column 'ObjectTypes': a comparison needs at least two kinds of things");
    // The smallest different counts are 1, 2, 3 and so on, so k kinds need k * (k + 1) / 2 things:
    // three kinds need 1 + 2 + 3 = 6. Any larger number works too, as the surplus can go to the
    // biggest group.
    const int needed = row.objectTypesMax * (row.objectTypesMax + 1) / 2;
    // The row's minimum is what counts, since a round may draw it.
    if (row.numberObjectsMin < needed)
        problems.push_back("column 'NumberObjects': " + Range(row.numberObjectsMin, row.numberObjectsMax) + " can give " +
                           std::to_string(row.numberObjectsMin) + " things, too few for " +
                           std::to_string(row.objectTypesMax) + " kinds of different counts (at least " +
                           std::to_string(needed) + ")");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (pools && int(pools->tapElements.size()) < row.objectTypesMax)
        problems.push_back("column 'ObjectTypes': " + std::to_string(row.objectTypesMax) + " kinds, but the tap pool holds " +
                           std::to_string(pools->tapElements.size()));
    return problems;
}

std::vector<std::string> FewerMoreSameTap2Game::CheckLayout() const {
    std::vector<std::string> problems;
    if (generalTextId < 0) problems.push_back("generalTextId names no word for the sentence");
    if (!objButton || !objButton->root) problems.push_back("objButton names no answer-button template");
    return problems;
}

// ---- Yes or no -------------------------------------------------------------------------------

void FewerMoreSameMatrixGame::Start() { StartRound(); }

// The things and buttons are appended to in SetUpGame, so they must be empty before it runs again.
void FewerMoreSameMatrixGame::ResetVariables() {
    tapeableObjects.clear();
    objsTypesToInstantiate.clear();
    buttons.clear();
}

void FewerMoreSameMatrixGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea || !responseArea)
        return Abandon(*this, "the layout lacks its areas or pools");
    if (!goodButton || !goodButton->root || !badButton || !badButton->root)
        return Abandon(*this, "no yes or no button template");
    question = RandomBetween(0, 2);
    const int things = DrawExcludingMax(numberObjectsMin, numberObjectsMax);
    objsTypesToInstantiate = DealDistinctKinds(*this, 2);
    // Both kinds are needed below as A and B, so a single kind is not enough here, unlike in Tap2.
    if (objsTypesToInstantiate.size() < 2) return Abandon(*this, "the tap pool cannot deal two different kinds");
    const lesson::TemplateRef& a = objsTypesToInstantiate[0];
    const lesson::TemplateRef& b = objsTypesToInstantiate[1];

    lesson::TemplateList entries;
    if (question == 2) {
        // Alternating gives equal counts for an even number and one more A for an odd one: six
        // things make 3 and 3, where yes is right, and five make 3 and 2, where no is right.
        for (int i = 0; i < things; ++i) entries.push_back(i % 2 == 0 ? a : b);
    } else {
        // Both kinds are put in first, so each is shown at least once even when `things` is below
        // 2. The rest are decided one by one with even chances, so equal counts can occur here
        // too.
        entries = {a, b};
        for (int i = 2; i < things; ++i) entries.push_back(engine::Random::Shared().Range(0, 2) == 0 ? a : b);
    }
    // Counted from the finished list, since the random part is not known beforehand. Every entry
    // is a copy of a or b, so comparing with == finds them all.
    countA = int(std::count(entries.begin(), entries.end(), a));
    countB = int(std::count(entries.begin(), entries.end(), b));

    for (auto& e : lesson::DeckSystem::GetShuffleList(entries))
        tapeableObjects.push_back(Place(*this, e, tapNormalArea->transform(), objectScale)->handle());
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& t : tapeableObjects) t->GetComponent<lesson::Tapeable>()->callCheckObjectEffect = false;

    // With 3 of A and 2 of B, question 0 holds and questions 1 and 2 do not. Equal counts make the
    // answer no for both 0 and 1.
    bool holds = question == 0 ? countB < countA : question == 1 ? countA < countB : countA == countB;
    // Loops over the addresses of the two members, so that the test against &goodButton below can
    // tell yes from no even if both name the same template.
    for (const lesson::TemplateRef* t : {&goodButton, &badButton}) {
        engine::GameObject* button = gameObject().world()->Instantiate(*(*t)->root, &responseArea->transform());
        auto* pick = button->GetComponent<lesson::ResponseObject>();
        if (!pick) pick = button->AddComponent<lesson::ResponseObject>();
        pick->game = handle<Game>();
        pick->isButton = true;
        pick->isCorrectAnswer = t == &goodButton ? holds : !holds;
        buttons.push_back(button->handle());
    }
    // The yes button takes `holds` and the no button its opposite, so exactly one of them is
    // right.
    correctObjects = 1;
    SetGameText(question == 0 ? GameTextType::Instruction : question == 1 ? GameTextType::Help : GameTextType::Question);
}

void FewerMoreSameMatrixGame::CheckAnswer(engine::GameObject* button, bool correct) {
    lesson::JudgeAnswer(*this, button, correct);
}

void FewerMoreSameMatrixGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    // The nouns are read from the templates, not from the placed things, whose shuffled order does
    // not tell A from B.
    int a = objsTypesToInstantiate.size() > 0 && objsTypesToInstantiate[0] ? NounOf(objsTypesToInstantiate[0]->root.get()) : -1;
    int b = objsTypesToInstantiate.size() > 1 && objsTypesToInstantiate[1] ? NounOf(objsTypesToInstantiate[1]->root.get()) : -1;
    if (a < 0 || b < 0)
        engine::Log::Error("FewerMoreSameMatrixGame on '" + gameObject().path() + "': a kind has no LoadText naming it");
    // A comes before B, the order in which the comparison was judged. A kind without a noun gets
    // 162 in its place, so the list keeps its length and stays in step with pluralVariables.
    variableTextIndexes = {162, a < 0 ? 162 : a, b < 0 ? 162 : b};
    pluralVariables = {false, true, true};
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

std::vector<std::string> FewerMoreSameMatrixGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (row.numberObjectsMin < 2)
        problems.push_back("column 'NumberObjects': " + Range(row.numberObjectsMin, row.numberObjectsMax) +
                           " can give fewer than two things, and both kinds must be shown");
    return problems;
}

std::vector<std::string> FewerMoreSameMatrixGame::CheckLayout() const {
    std::vector<std::string> problems;
    if (!goodButton || !goodButton->root || !badButton || !badButton->root)
        problems.push_back("goodButton and badButton must name the yes and the no button templates");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    std::vector<std::string> stems;
    // Collects each stem once, because DealDistinctKinds refuses repeated stems: ten templates
    // with one shared stem still make only one kind.
    if (pools)
        for (auto& t : pools->tapElements)
            if (std::find(stems.begin(), stems.end(), StemOf(t)) == stems.end()) stems.push_back(StemOf(t));
    if (stems.size() < 2) problems.push_back("the tap pool must hold two kinds of things with different names");
    // Without pools the loop runs over an empty list, so no separate null test is needed.
    for (auto& t : pools ? pools->tapElements : lesson::TemplateList{})
        if (t && t->root && !t->root->GetComponent<foundation::LoadText>())
            problems.push_back("thing '" + t->path + "' has no LoadText naming it");
    return problems;
}

}  // namespace minigames
