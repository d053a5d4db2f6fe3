/*
 * Deals objects with numerals on them and has the child tap those that show the number asked. Both
 * games first give every object some other numeral and then write the answer over a few of them,
 * so the number of right objects is exact. The numeral lives only in the object's label: a tap
 * reads it back and compares it with answer, and cont counts the right taps up to correctObjects.
 * The second game sends the objects along rails, with a routine that returns those past the end to
 * a start until EndSequence stops it.
 */
#include "minigames/counting/identify_numbers/identify_numbers_tap_game.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "foundation/effects/shaker.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/counting/element_noun.hpp"

namespace minigames {

using engine::GameObject;
using lesson::ColorObject;
using lesson::RandomBetween;

void IdentifyNumersTapGame::Start() { StartRound(); }

void IdentifyNumersTapGame::ShowNumeral(GameObject& obj, int value) {
    if (auto* look = obj.GetComponent<ColorObject>()) look->SetNumberText(std::to_string(value));
}

// An object without a ColorObject reads as 0.
int IdentifyNumersTapGame::NumeralOf(GameObject& obj) {
    auto* look = obj.GetComponent<ColorObject>();
    return look ? look->GetNumberText() : 0;
}

// The upper bound is raised to 1 when there are no objects, since std::clamp needs its low bound
// not to exceed the high one. Among 3 objects, a draw of 5 becomes 3 and a draw of 0 becomes 1.
int IdentifyNumersTapGame::AskedCount(int objects) {
    int c = RandomBetween(correctObjectsMin, correctObjectsMax);
    // A round asks for at least one object and never for more than there are: with none to find
    // the first tap would lose, with too many the last ones could never be found.
    const int fixed = std::clamp(c, 1, std::max(objects, 1));
    if (fixed != c)
        engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': the level row of " +
                           std::string(learners::GameKeyName(gameKey)) + " asks for " + std::to_string(c) +
                           " objects showing the number among " + std::to_string(objects) + "; " +
                           std::to_string(fixed) + " are asked (fix its CorrectObjects)");
    return fixed;
}

// Gives the object a random numeral that is not the answer. With a used list the numeral must also
// be new, and it is then added to the list; with null, numerals may repeat.
bool IdentifyNumersTapGame::DrawNumeral(GameObject& obj, std::vector<int>* used) {
    int v = 0, draws = 0;
    const bool found = lesson::RedrawUntil(
        [&] {
            ++draws;
            v = RandomBetween(numberMinValue, numberMaxValue);
        },
        [&] { return v != answer && (!used || std::find(used->begin(), used->end(), v) == used->end()); });
    if (draws >= lesson::kMaxDraws) engine::Log::Warning(std::string(kDrawsLog) + " ('" + obj.name() + "')");
    // The object keeps whatever its label showed before, and the used list does not grow.
    if (!found) return false;
    ShowNumeral(obj, v);
    if (used) used->push_back(v);
    return true;
}

// Writes the answer on up to `times` different objects and returns them. An object already showing
// it is refused, so none is chosen twice. The list must not be empty, because the draw indexes it
// from 0 to size - 1; both set-ups return before this call when nothing was placed.
lesson::ObjectList IdentifyNumersTapGame::PlaceAnswer(int times) {
    lesson::ObjectList chosen;
    // A dead handle counts as showing the number, so the fallback search can never land on one.
    auto showsAnswer = [&](const lesson::ObjectRef& o) { return !o || NumeralOf(*o) == answer; };
    for (int t = 0; t < times; ++t) {
        GameObject* pick = nullptr;
        const bool found = lesson::RedrawUntil(
            [&] { pick = tapeableObjects[size_t(RandomBetween(0, int(tapeableObjects.size()) - 1))].Get(); },
            [&] { return pick && NumeralOf(*pick) != answer; });
        if (!found) {
            // The best draw: the first object that does not show the number yet, if any is left.
            auto it = std::find_if_not(tapeableObjects.begin(), tapeableObjects.end(), showsAnswer);
            pick = it == tapeableObjects.end() ? nullptr : it->Get();
            engine::Log::Warning(TypeName() + " on '" + gameObject().path() + "': no object without the number in " +
                                 std::to_string(lesson::kMaxDraws) + " draws; " +
                                 (pick ? "the first one left takes it" : "every object shows it already"));
            // Once no object is left to change, further turns would fail as well, so the result
            // may be shorter than asked.
            if (!pick) break;
        }
        ShowNumeral(*pick, answer);
        chosen.push_back(pick->handle());
    }
    return chosen;
}

void IdentifyNumersTapGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error("IdentifyNumersTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    answer = RandomBetween(numberMinValue, numberMaxValue);
    const int n = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    correctObjects = AskedCount(n);
    InstantiateElements(n, kinds, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable, objectScale,
                        false);
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    if (tapeableObjects.empty()) {
        lesson::ReturnToExerciseSelection(*this, "IdentifyNumersTapGame on '" + gameObject().path() +
                                                     "': no object could be placed; the round cannot be played");
        return;
    }
    // With fewer numerals than objects the range reaches down for this round.
    if (numberMaxValue - numberMinValue < n) numberMinValue = std::max(1, numberMaxValue - n);
    // The range now has a numeral for each object besides the answer, unless the floor of 1 cuts
    // it short. From 8 to 10 with 5 objects, the minimum drops to 5: six numerals, less the
    // answer, leave five.
    std::vector<int> used = {answer};
    for (auto& o : tapeableObjects)
        if (o) DrawNumeral(*o, &used);
    // This has to follow the loop above, which would otherwise overwrite the answers with other
    // numerals.
    PlaceAnswer(correctObjects);
    SetGameText(GameTextType::Instruction);
}

void IdentifyNumersTapGame::ResetVariables() {
    tapeableObjects.clear();
    cont = 0;
}

void IdentifyNumersTapGame::ObjectEffect(GameObject* obj) {
    if (!obj) return;
    CheckAnswer(obj, NumeralOf(*obj) == answer);
}

// One wrong tap loses the round at once. With correctObjects 3, the first two right taps are only
// celebrated and the third wins.
void IdentifyNumersTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (!correctAnswer) {
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    if (++cont >= correctObjects)
        lesson::JudgeAnswer(*this, obj, true);
    else
        lesson::Celebrate(*this, *obj);
}

// The first object lends its noun to the whole group, whatever kinds were dealt. The plural
// follows correctObjects, not the number of objects on the screen.
void IdentifyNumersTapGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    specificVariables.push_back(lesson::SentenceNumber(answer, "#4D86D7", lesson::NumberTags::ColourOutside));
    AddNoun(*this, tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get(), correctObjects > 1, "object");
    SayRound(*this, gameTextType);
}

// ---- On rails ----

void IdentifyNumersTap2Game::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error("IdentifyNumersTap2Game on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    engine::Transform* areas = gameObject().transform().Find(kGameAreasName);
    engine::Transform* origin = areas ? areas->Find("OriginArea") : nullptr;
    engine::Transform* end = areas ? areas->Find("EndArea") : nullptr;
    if (!origin || origin->childCount() == 0 || !end) {
        lesson::ReturnToExerciseSelection(*this, "IdentifyNumersTap2Game on '" + gameObject().path() +
                                                     "': the layout needs \"GameAreas/OriginArea\" with rail starts "
                                                     "\"0\", \"1\", ... and \"GameAreas/EndArea\"; the round cannot be played");
        return;
    }
    // Both handles must be set before objects are placed: without originArea, SetPosition returns
    // without moving anything.
    originArea = origin->gameObject().handle();
    endArea = end->gameObject().handle();

    answer = RandomBetween(numberMinValue, numberMaxValue);
    // Only drawn here; it is limited further down, once it is known how many objects were really
    // placed.
    const int asked = RandomBetween(correctObjectsMin, correctObjectsMax);
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    lesson::TemplateList dealt = GetElementsListToInstantiate(kinds, TypeOfElement::Tapeable);
    const int n = RandomBetween(numberObjectsMin, numberObjectsMax);
    engine::World& world = *gameObject().world();
    // Each turn picks a template anew, so a kind may repeat. An unusable template uses up its
    // turn, and fewer than n objects may result.
    for (int i = 0; i < n && !dealt.empty(); ++i) {
        const lesson::TemplateRef& t = dealt[size_t(RandomBetween(0, int(dealt.size()) - 1))];
        if (!t || !t->root) continue;
        GameObject* o = world.Instantiate(*t->root, &tapNormalArea->transform());
        o->transform().SetLocalScale({objectScale, objectScale, objectScale});
        SetPosition(*o);
        tapeableObjects.push_back(o->handle());
    }
    if (tapeableObjects.empty()) {
        lesson::ReturnToExerciseSelection(*this, "IdentifyNumersTap2Game on '" + gameObject().path() +
                                                     "': no object could be placed; the round cannot be played");
        return;
    }
    // correctObjects is kept within what the round can answer, like the first game.
    correctObjects = asked;
    {
        // The list is not empty at this point, so the bounds are in order. Asking for 5 with 3
        // placed gives 3.
        const int fixed = std::clamp(asked, 1, int(tapeableObjects.size()));
        if (fixed != asked) {
            engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': the level row of " +
                               std::string(learners::GameKeyName(gameKey)) + " asks for " + std::to_string(asked) +
                               " objects showing the number among " + std::to_string(tapeableObjects.size()) + "; " +
                               std::to_string(fixed) + " are asked (fix its CorrectObjects)");
            correctObjects = fixed;
        }
    }
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    // Objects set off one after another, the first after one full interval: an interval of 2 gives
    // waits of 2, 4, 6 and so on.
    float wait = timeToWaitBetweenObjects;
    for (auto& h : tapeableObjects) {
        GameObject& o = *h.Get();
        // Numerals may repeat on the rails, so no used list is kept. The answer is still excluded,
        // which leaves PlaceAnswer in control of how many show it.
        DrawNumeral(o, nullptr);
        auto* move = o.GetComponent<foundation::Move>();
        if (!move) move = o.AddComponent<foundation::Move>();
        move->timeToWait = wait;
        move->direction = direction;
        move->speed = engine::Random::Shared().Range(minSpeed, maxSpeed);
        // Objects with a Shaker get a second random factor and may leave the minSpeed to maxSpeed
        // range: limits of 50 and 100 widen to 40 and 120.
        if (o.GetComponent<foundation::Shaker>()) move->speed *= engine::Random::Shared().Range(0.8f, 1.2f);
        wait += timeToWaitBetweenObjects;
    }
    for (auto& chosen : PlaceAnswer(correctObjects))
        if (chosen) chosen->transform().SetAsLastSibling();  // drawn on top of the others
    SetGameText(GameTextType::Instruction);
    StartRoutine(ControlObjectsPosition());
}

// Used for the first placing and for each return to the start. In turn mode, `rail` remembers the
// next rail, so three rails give 0, 1, 2, 0; the remainder also brings a starting value beyond the
// last rail into range.
void IdentifyNumersTap2Game::SetPosition(GameObject& obj) {
    GameObject* origin = originArea.Get();
    if (!origin) return;
    const int rails = origin->transform().childCount();
    if (rails == 0) return;
    int r = 0;
    if (randomRail) {
        r = RandomBetween(0, rails - 1);
    } else {
        r = rail % rails;
        rail = (r + 1) % rails;
    }
    // The number of children sets the range but the start is found by name, so the children must
    // be named 0 to count - 1. If a name is missing, the object stays where it is.
    GameObject* start = lesson::DirectChild(*origin, std::to_string(r));
    if (!start) {
        engine::Log::Error("IdentifyNumersTap2Game on '" + gameObject().path() + "': \"OriginArea\" has no rail \"" +
                           std::to_string(r) + "\" (its rails are named 0, 1, ...)");
        return;
    }
    obj.transform().SetPosition(start->transform().position());
}

// Only the axis of travel counts, and reaching the end exactly is enough: going East to an end at
// x 900, an object at 900 has passed and one at 899 has not. Without an end area nothing ever
// passes.
bool IdentifyNumersTap2Game::Passed(const GameObject& obj) const {
    const GameObject* end = endArea.Get();
    if (!end) return false;
    const engine::Vec3 p = obj.transform().position(), e = end->transform().position();
    switch (direction) {
        case foundation::Move::Direction::North: return p.y >= e.y;
        case foundation::Move::Direction::East: return p.x >= e.x;
        case foundation::Move::Direction::South: return p.y <= e.y;
        case foundation::Move::Direction::West: return p.x <= e.x;
    }
    return false;
}

// Checks once per frame. A returned object keeps its numeral and speed, so a right one that was
// missed comes round again. The loop ends at its first test after restartPosition turns false.
engine::Routine IdentifyNumersTap2Game::ControlObjectsPosition() {
    while (restartPosition) {
        for (auto& h : tapeableObjects)
            if (GameObject* o = h.Get(); o && Passed(*o)) SetPosition(*o);
        co_await engine::NextFrame();
    }
}

void IdentifyNumersTap2Game::EndSequence() {
    // Cleared so that the objects sped up below run off past the end instead of being put back at
    // a start.
    restartPosition = false;
    for (auto& h : tapeableObjects) {
        GameObject* o = h.Get();
        auto* move = o ? o->GetComponent<foundation::Move>() : nullptr;
        if (!move) continue;
        if (move->start)
            move->speed *= 12;
        else
            gameObject().world()->Destroy(move);  // not yet on its way: it stays where it is
    }
}

void IdentifyNumersTap2Game::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (correctAnswer) {
        // On the last right object the rails are stopped before the round is reported won; earlier
        // ones only get the sparkle and vanish.
        if (++cont >= correctObjects) {
            EndSequence();
            GameEnd(true);
        }
        // The object vanishes; its sparkle stays where it was found, above everything.
        if (sparkleEffect && sparkleEffect->root) {
            // The sparkle is a child of the game's root, not of the object, so hiding the object
            // below does not hide it too. That is why the position is copied across.
            GameObject* sparkle = gameObject().world()->Instantiate(*sparkleEffect->root, &gameObject().transform());
            sparkle->transform().SetAsLastSibling();
            sparkle->transform().SetPosition(obj->transform().position());
        } else {
            engine::Log::Warning("IdentifyNumersTap2Game on '" + gameObject().path() + "': no sparkleEffect for a right answer");
        }
    } else {
        EndSequence();
        GameEnd(false);
    }
    // A wrong object vanishes as well, but without a sparkle.
    obj->SetActive(false);
}

// ---- Row rules ----

std::vector<std::string> IdentifyNumersTapGame::CheckLayout() const {
    std::vector<std::string> out;
    // Equal limits pass here, because the first game can lower the minimum during set-up; the rail
    // game has its own stricter rule.
    if (numberMaxValue < numberMinValue)
        out.push_back("fields 'numberMinValue', 'numberMaxValue': " + std::to_string(numberMinValue) + " is above " +
                      std::to_string(numberMaxValue));
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (!pools || pools->tapElements.empty()) out.push_back("field 'tapElements': empty; the numbered objects are dealt from it");
    if (pools)
        for (auto& t : pools->tapElements)
            if (t && t->root && (!t->root->GetComponent<ColorObject>() || !lesson::DirectChild(*t->root, "Number")))
                out.push_back("field 'tapElements': " + TemplateName(*t) + " needs a ColorObject and a \"Number\" label for its numeral");
    return out;
}

std::vector<std::string> IdentifyNumersTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> out;
    if (row.numberObjectsMin < 1)
        out.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "; one object at least");
    if (row.correctObjectsMin < 1)
        out.push_back("column 'CorrectObjects': " + std::to_string(row.correctObjectsMin) +
                      ", and with no object showing the number the first tap would lose the round; one at least");
    // The two counts are drawn independently, so the largest request is held against the smallest
    // deal. CorrectObjects 2 to 4 with NumberObjects 3 to 6 is reported, since 4 could be asked
    // among 3.
    if (row.correctObjectsMax > row.numberObjectsMin)
        out.push_back("column 'CorrectObjects': up to " + std::to_string(row.correctObjectsMax) +
                      " objects showing the number, but a round may place only " + std::to_string(row.numberObjectsMin) +
                      "; no more than the objects placed");
    if (dynamic_cast<const IdentifyNumersTap2Game*>(this)) return out;  // numerals may repeat on the rails
    // Numerals other than the one asked, one per object (once the range reaches down).
    const int lowest = numberMaxValue - numberMinValue < row.numberObjectsMax ? std::max(1, numberMaxValue - row.numberObjectsMax)
                                                                               : numberMinValue;
    // The span from lowest to the maximum holds one numeral more than this difference, and that
    // one is the answer. With a maximum of 4 and up to 5 objects, lowest is 1 and only 3 others
    // remain, so the row is reported.
    const int others = numberMaxValue - std::min(lowest, numberMinValue);
    if (others < row.numberObjectsMax)
        out.push_back("column 'NumberObjects': up to " + std::to_string(row.numberObjectsMax) + " objects, but only " +
                      std::to_string(others) + " numerals besides the one asked (numberMinValue " +
                      std::to_string(numberMinValue) + " to numberMaxValue " + std::to_string(numberMaxValue) +
                      "); a numeral for every object");
    return out;
}

std::vector<std::string> IdentifyNumersTap2Game::CheckLayout() const {
    std::vector<std::string> out = IdentifyNumersTapGame::CheckLayout();
    // With a single numeral, every draw would equal the answer and DrawNumeral could never
    // succeed. This game does not lower the minimum to make room.
    if (numberMaxValue == numberMinValue)
        out.push_back("fields 'numberMinValue', 'numberMaxValue': both " + std::to_string(numberMinValue) +
                      ", no numeral besides the one asked");
    const engine::Transform* areas = gameObject().transform().Find(kGameAreasName);
    const engine::Transform* origin = areas ? areas->Find("OriginArea") : nullptr;
    if (!origin || !lesson::DirectChild(origin->gameObject(), "0"))
        out.push_back("no rail starts \"GameAreas/OriginArea/0\", \"1\", ...");
    if (!areas || !areas->Find("EndArea")) out.push_back("no \"GameAreas/EndArea\" where the rails end");
    return out;
}

}  // namespace minigames
