// What the robot child knows of the shape and sorting minigames: tap the right shapes (or a
// wrong one), drag each loose thing onto its own zone (or onto another zone).
#pragma once
#include <algorithm>
#include <set>

#include "engine/ui/image.hpp"
#include "minigames/space_shape/shapes/classify.hpp"
#include "minigames/space_shape/shapes/same_different.hpp"
#include "minigames/space_shape/shapes/shape_rules.hpp"
#include "minigames/space_shape/shapes/shape_selection.hpp"
#include "minigames/space_shape/shapes/sides_corners.hpp"
#include "minigames/space_shape/shapes/traced_solids.hpp"
#include "support/robot_child.hpp"

namespace robot {

// Whether the child can still pick the thing up: some picture of it takes touches (a dropped
// thing takes none).
inline bool Grabbable(const GameObject& o) {
    // An inactive parent hides its whole subtree, so failing here settles the answer without
    // looking at the children.
    if (!o.Alive() || !o.activeInHierarchy()) return false;
    // The image must be both enabled and a raycast target. When the object's own image fails this,
    // the search still goes on to the children.
    if (auto* image = o.GetComponent<engine::ui::Image>(); image && image->raycastTarget && image->enabled()) return true;
    // The recursion reaches any depth and repeats the alive and active tests at each level, so a
    // picture inside a hidden branch does not count.
    for (auto& ch : o.children())
        if (Grabbable(*ch)) return true;
    return false;
}

// The answers of a list split by their marks, for what the child sees.
inline RoundView AnswersView(const lesson::ObjectList& objects) {
    RoundView view;
    // Empty handles, objects without a ResponseObject and answers already pressed are left out, so
    // the view shrinks as the round goes on: of three right answers with one pressed, two remain
    // in `view.right`.
    for (auto& h : objects)
        if (GameObject* o = h.Get())
            if (auto* r = o->GetComponent<lesson::ResponseObject>(); r && !r->buttonPressed)
                (r->isCorrectAnswer ? view.right : view.wrong).push_back(o);
    return view;
}

// A drag of a loose thing onto a zone that takes it (right) or onto one that does not (wrong);
// `belongs(thing, zone)` says which zones take which things.
template <class Belongs>
Move DragOnto(const lesson::ObjectList& things, const lesson::ObjectList& zones, bool right, Belongs belongs) {
    // Tells the two ways of finding no drag apart: a loose thing was seen but no zone suits it, or
    // nothing is loose yet.
    bool any = false;
    for (auto& t : things) {
        GameObject* thing = t.Get();
        if (!thing || !Grabbable(*thing)) continue;
        // The first grabbable thing that is not shown yet ends the search with a wait, even if
        // later things in the list are ready.
        if (!Shown(*thing)) return Move::WaitFor("the things to appear");
        any = true;
        // Comparing with `right` lets one loop serve both intents. For a circle with zones square
        // then circle, right picks the second zone and wrong picks the first. If no active zone
        // qualifies, the next thing is tried.
        for (auto& z : zones)
            if (GameObject* zone = z.Get(); zone && zone->activeInHierarchy() && belongs(*thing, *zone) == right)
                return Move::Drag(*thing, *zone);
    }
    // With a single zone that takes every loose thing, a wrong drag cannot be made, so the result
    // is Stuck; waiting would not help.
    return any ? Move::Stuck(std::string("no ") + (right ? "right" : "wrong") + " zone for a loose thing")
               : Move::WaitFor("a loose thing");
}

// Pairs each game type with a function choosing the next move and one building the round's view.
// Shared helpers are captured by copy, so the lambdas do not refer to this function's locals.
inline void LearnShapes() {
    using namespace minigames;
    auto tapOne = [](const lesson::ObjectList& things, const Intent& intent) { return PickAnswer(things, intent.right); };
    RobotChild::Learn<ShapeSelectionTapGame>(
        [tapOne](ShapeSelectionTapGame& g, const Intent& i) { return tapOne(g.tapeableObjects, i); },
        [](ShapeSelectionTapGame& g) { return AnswersView(g.tapeableObjects); });
    RobotChild::Learn<ShapeSelectionMatrixGame>(
        [tapOne](ShapeSelectionMatrixGame& g, const Intent& i) { return tapOne(g.tapeableObjects, i); },
        [](ShapeSelectionMatrixGame& g) { return AnswersView(g.tapeableObjects); });
    RobotChild::Learn<CountSidesCornersTapGame>(
        [tapOne](CountSidesCornersTapGame& g, const Intent& i) { return tapOne(g.tapeableObjects, i); },
        [](CountSidesCornersTapGame& g) {
            RoundView view = AnswersView(g.tapeableObjects);
            view.answer = std::to_string(g.sidesOrCornersAnswer);
            return view;
        });
    RobotChild::Learn<IdentifyShapesTracedFromSolidTap2Game>(
        [tapOne](IdentifyShapesTracedFromSolidTap2Game& g, const Intent& i) { return tapOne(g.tapeableObjects, i); },
        [](IdentifyShapesTracedFromSolidTap2Game& g) { return AnswersView(g.tapeableObjects); });
    RobotChild::Learn<IdentifyShapesTracedFromSolidTapGame>(
        [tapOne](IdentifyShapesTracedFromSolidTapGame& g, const Intent& i) {
            // This game keeps its two answers in separate fields, so a two-element list is built
            // on each call.
            return tapOne({g.goodButtonAux, g.badButtonAux}, i);
        },
        [](IdentifyShapesTracedFromSolidTapGame& g) { return AnswersView({g.goodButtonAux, g.badButtonAux}); });
    RobotChild::Learn<SameDifferentTapGame>(
        [tapOne](SameDifferentTapGame& g, const Intent& i) { return tapOne(g.tapeableObjects, i); },
        [](SameDifferentTapGame& g) { return AnswersView(g.tapeableObjects); });
    // The drag game's objects answer only by their drop: their marks tell which go into the box.
    auto marked = [](const GameObject& thing, const GameObject&) {
        // The zone is ignored: a marked thing belongs in any zone and an unmarked or missing mark
        // in none. A wrong move is therefore an unmarked thing dragged to the first active zone.
        auto* r = thing.GetComponent<lesson::ResponseObject>();
        return r && r->isCorrectAnswer;
    };
    RobotChild::Learn<SameDifferentDragAndDropGame>(
        [marked](SameDifferentDragAndDropGame& g, const Intent& i) {
            return DragOnto(g.tapeableObjects, g.droppeableObjects, i.right, marked);
        },
        [](SameDifferentDragAndDropGame& g) {
            // Things leave this view when they stop being grabbable, not when a button is pressed
            // as in AnswersView.
            RoundView view;
            for (auto& h : g.tapeableObjects)
                if (GameObject* o = h.Get(); o && Grabbable(*o))
                    (o->GetComponent<lesson::ResponseObject>()->isCorrectAnswer ? view.right : view.wrong).push_back(o);
            return view;
        });
    auto sameKind = [](const GameObject& thing, const GameObject& zone) {
        return shapes::KindOf(thing) == shapes::KindOf(zone);
    };
    RobotChild::Learn<ShapeSelectionDragAndDropGame>(
        [sameKind](ShapeSelectionDragAndDropGame& g, const Intent& i) {
            if (i.right) {
                // Only the loose shapes that have a zone need to be placed.
                lesson::ObjectList placeable;
                // With zones for circle and square, a loose triangle is left out. Otherwise, once
                // the circles and squares were placed, DragOnto would report Stuck over the
                // triangle instead of waiting.
                std::set<std::string> kinds;
                for (auto& z : g.dropeableObjects)
                    if (z) kinds.insert(shapes::KindOf(*z));
                for (auto& s : g.drageableObjects)
                    if (s && kinds.contains(shapes::KindOf(*s))) placeable.push_back(s);
                return DragOnto(placeable, g.dropeableObjects, true, sameKind);
            }
            // Shapes without a zone stay in for a wrong move, since every zone is wrong for them.
            return DragOnto(g.drageableObjects, g.dropeableObjects, false, sameKind);
        },
        [](ShapeSelectionDragAndDropGame& g) {
            RoundView view;
            for (auto& s : g.drageableObjects)
                if (s) view.toHandle.push_back(s.Get());
            return view;
        });
    auto sameId = [](const GameObject& thing, const GameObject& zone) {
        auto* a = thing.GetComponent<lesson::Identifier>();
        auto* b = zone.GetComponent<lesson::Identifier>();
        // A missing Identifier on either side counts as a mismatch, which makes the pair usable
        // for a wrong drag.
        return a && b && a->id == b->id;
    };
    // Takes the base SortingGame, so the four classify games below share one move and one view.
    auto sorting = [sameId](SortingGame& g, const Intent& i) {
        return DragOnto(g.draggeableObjects, g.dropeableObjects, i.right, sameId);
    };
    auto sortingView = [](SortingGame& g) {
        RoundView view;
        view.answer = std::to_string(g.answer);
        for (auto& s : g.draggeableObjects)
            if (GameObject* o = s.Get(); o && Grabbable(*o)) view.toHandle.push_back(o);
        return view;
    };
    RobotChild::Learn<ClassifyByColorDragAndDropGame>(
        [sorting](ClassifyByColorDragAndDropGame& g, const Intent& i) { return sorting(g, i); },
        [sortingView](ClassifyByColorDragAndDropGame& g) { return sortingView(g); });
    RobotChild::Learn<ClassifyByColorDragAndDrop2Game>(
        [sorting](ClassifyByColorDragAndDrop2Game& g, const Intent& i) { return sorting(g, i); },
        [sortingView](ClassifyByColorDragAndDrop2Game& g) { return sortingView(g); });
    RobotChild::Learn<ClassifyByShapeDragAndDropGame>(
        [sorting](ClassifyByShapeDragAndDropGame& g, const Intent& i) { return sorting(g, i); },
        [sortingView](ClassifyByShapeDragAndDropGame& g) { return sortingView(g); });
    RobotChild::Learn<ClassifyByShapeDragAndDrop2Game>(
        [sorting](ClassifyByShapeDragAndDrop2Game& g, const Intent& i) { return sorting(g, i); },
        [sortingView](ClassifyByShapeDragAndDrop2Game& g) { return sortingView(g); });
}
// Initialising this variable runs the registration, so including the header is enough; `inline`
// keeps it to one variable however many sources include it.
inline const bool kTaughtShapes = Teach(&LearnShapes);

}  // namespace robot
