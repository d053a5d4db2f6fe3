// What the robot child knows of the measurement minigames: how a child plays each one, right or
// wrong, through real taps and drags. Tap games: a right or a wrong answer object. Drag games:
// the right or a wrong thing onto the friend, the balance's right plate or a container's friend.
// The stretching games have no losing move: the robot pulls the bar's end to a length that wins
// (just past the shortest or longest fixed bar), and is stuck when asked to lose.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"
#include "lesson/interaction/element_name.hpp"
#include "minigames/space_shape/measurement/bar/stretchable_bar.hpp"
#include "minigames/space_shape/measurement/big_small/big_small_games.hpp"
#include "minigames/space_shape/measurement/common/measure_rules.hpp"
#include "minigames/space_shape/measurement/holds_more_less/holds_more_or_less_games.hpp"
#include "minigames/space_shape/measurement/light_heavy/light_heavy_games.hpp"
#include "minigames/space_shape/measurement/long_short/length_games.hpp"
#include "minigames/space_shape/measurement/wide_narrow/wide_narrow_games.hpp"
#include "support/robot_child.hpp"

namespace robot {

namespace measurement_robot {

inline GameObject* FirstShown(const lesson::ObjectList& list) {
    for (auto& h : list)
        if (GameObject* o = h.Get(); o && Shown(*o)) return o;
    return nullptr;
}

// The shown things of the list, split by `right`.
template <class Judge>
RoundView Split(const lesson::ObjectList& things, Judge right) {
    RoundView view;
    for (auto& h : things)
        if (GameObject* o = h.Get(); o && Shown(*o)) (right(*o) ? view.right : view.wrong).push_back(o);
    return view;
}

// A shown right (or wrong) thing of the view dragged onto `target`.
inline Move DragOnto(const RoundView& view, GameObject* target, bool right) {
    if (!target || !target->activeInHierarchy()) return Move::WaitFor("the place to drop on");
    const auto& pick = right ? view.right : view.wrong;
    if (pick.empty()) return Move::Stuck(std::string("no ") + (right ? "right" : "wrong") + " thing to drag");
    return Move::Drag(*pick.front(), *target);
}

inline bool RightAnswer(const GameObject& o) {
    auto* r = o.GetComponent<lesson::ResponseObject>();
    return r && r->isCorrectAnswer;
}

// The screen point where the stretching bar's end makes it win: a little shorter than the
// shortest fixed bar (case 0) or longer than the longest (case 1), as the child sees them. The
// end moves linearly with the size, so two trial sizes give the point (the size is put back).
inline Move StretchToWin(minigames::LengthGame& g, bool right) {
    if (!right) return Move::Stuck("the stretching games have no losing move");
    lesson::ObjectList bars = g.StretchingBars();
    GameObject* bar = bars.empty() ? nullptr : bars.front().Get();
    if (!bar) return Move::WaitFor("a bar to stretch");
    GameObject* end = lesson::DirectChild(*bar, "pivot");
    auto* size = bar->GetComponent<minigames::SizeParams>();
    auto* endRect = end ? engine::ui::RectOf(*end) : nullptr;
    if (!end || !size || !endRect || !end->activeInHierarchy()) return Move::Stuck("the bar has no end to pull");
    const bool h = g.horizontal();
    float goal = g.gameCase == 0 ? 1e9f : -1e9f;
    for (auto& other : g.tapeableObjects)
        if (other && !other->GetComponent<minigames::DraggableScaleRectTransform>())
            goal = g.gameCase == 0 ? std::min(goal, g.ShownLength(*other)) : std::max(goal, g.ShownLength(*other));
    const float now = size->Size(h), shown = g.ShownLength(*bar);
    if (shown <= 0) return Move::Stuck("the bar shows no length");
    const float margin = 0.3f * minigames::LengthGame::kSameLength;
    const float want = size->Clamped(h, (goal + (g.gameCase == 0 ? -margin : margin)) * now / shown);
    auto endAt = [&](float s) {
        size->SetSize(h, s);
        endRect->Resolve();
        return endRect->ScreenCenter();
    };
    const engine::Vec2 here = endAt(now), further = endAt(now + 10);
    size->SetSize(h, now);
    endRect->Resolve();
    const float k = (want - now) / 10;
    return Move::DragTo(*end, {here.x + (further.x - here.x) * k, here.y + (further.y - here.y) * k});
}

template <class G>
void LearnTapAnswers() {
    RobotChild::Learn<G>([](G& g, const Intent& intent) { return PickAnswer(g.tapeableObjects, intent.right); },
                         [](G& g) { return Split(g.tapeableObjects, RightAnswer); });
}

template <class G>
void LearnLength() {
    RobotChild::Learn<G>(
        [](G& g, const Intent& intent) {
            if (g.dragGame()) return StretchToWin(g, intent.right);
            // The verdict of a tap comes a moment after it.
            if (g.alreadyChecked) return Move::WaitFor("the verdict");
            return PickAnswer(g.tapeableObjects, intent.right);
        },
        [](G& g) {
            if (!g.dragGame()) return Split(g.tapeableObjects, RightAnswer);
            RoundView view;
            for (auto& b : g.StretchingBars()) view.toHandle.push_back(b.Get());
            return view;
        });
}

}  // namespace measurement_robot

inline void LearnMeasurement() {
    using namespace minigames;
    using namespace measurement_robot;
    LearnTapAnswers<BigSmallCubesTapGame>();
    LearnTapAnswers<WideNarrowSameTapGame>();
    LearnTapAnswers<LightHeavyTapGame>();
    LearnTapAnswers<HoldsMoreOrLessTapGame>();
    LearnLength<LongShortTapGame>();
    LearnLength<TallShortTapGame>();
    LearnLength<LongShortDragAndDropGame>();
    LearnLength<TallShortDragAndDropGame>();

    // The odd copy (or another one) onto the friend.
    RobotChild::Learn<BigSmallCubesDragAndDropGame>(
        [](BigSmallCubesDragAndDropGame& g, const Intent& intent) {
            return DragOnto(Split(g.drageableObjects, RightAnswer), FirstShown(g.droppeableObjects), intent.right);
        },
        [](BigSmallCubesDragAndDropGame& g) { return Split(g.drageableObjects, RightAnswer); });

    // A thing of the asked width (or of another) onto the friend.
    auto wide = [](WideNarrowSameDragAndDropGame& g) {
        return Split(g.drageableObjects,
                     [&](const GameObject& o) { return minigames::measurement::MarkOf(o.name()) == g.AskedMark(); });
    };
    RobotChild::Learn<WideNarrowSameDragAndDropGame>(
        [wide](WideNarrowSameDragAndDropGame& g, const Intent& intent) {
            return DragOnto(wide(g), FirstShown(g.droppeableObjects), intent.right);
        },
        wide);

    // The thing of the other class (or the one like the fixed thing) onto the right plate.
    auto weights = [](LightHeavyDragAndDropGame& g) {
        return Split(g.drageableObjects, [](const GameObject& o) { return o.GetComponent<lesson::Identifier>() != nullptr; });
    };
    RobotChild::Learn<LightHeavyDragAndDropGame>(
        [weights](LightHeavyDragAndDropGame& g, const Intent& intent) {
            return DragOnto(weights(g), g.dropArea.Get(), intent.right);
        },
        weights);

    // A container onto a friend who asks for its mark; wrong: onto a friend who does not.
    RobotChild::Learn<HoldsMoreOrLessDragAndDropGame>(
        [](HoldsMoreOrLessDragAndDropGame& g, const Intent& intent) {
            std::vector<GameObject*> friends;
            for (auto& h : g.droppeableObjects)
                if (GameObject* f = h.Get(); f && f->activeInHierarchy()) friends.push_back(f);
            bool any = false;
            for (auto& h : g.drageableObjects) {
                GameObject* c = h.Get();
                if (!c || !Shown(*c)) continue;
                any = true;
                for (GameObject* f : friends)
                    if (minigames::HoldsMoreOrLessDragAndDropGame::Matches(*c, *f) == intent.right)
                        return Move::Drag(*c, *f);
            }
            return any ? Move::Stuck(std::string("no ") + (intent.right ? "right" : "wrong") + " drop")
                       : Move::WaitFor("the containers");
        },
        [](HoldsMoreOrLessDragAndDropGame&) { return RoundView{}; });
}

inline const bool kTaughtMeasurement = robot::Teach(&LearnMeasurement);

}  // namespace robot
