// What the robot child knows of the pattern minigames: fill the row in the model's order (or
// start it with a piece of another kind), and drop the piece that comes next (or another one).
#pragma once
#include "engine/document.hpp"
#include "lesson/interaction/element_name.hpp"
#include "minigames/space_shape/patterns/pattern_row.hpp"
#include "minigames/space_shape/patterns/patterns.hpp"
#include "support/robot_shapes.hpp"

namespace robot {

// Teaches the robot two games by giving each a pair of lambdas: one picks the next move from the
// game's current state, the other reports the round as a RoundView. Neither keeps state between
// calls, so the hole, the wanted piece and the loose pieces are looked up afresh for each move.
inline void LearnPatterns() {
    using minigames::Patterns;
    using minigames::WhatComesNext;
    RobotChild::Learn<Patterns>(
        [](Patterns& g, const Intent& intent) {
            GameObject* row = g.answerRow();
            GameObject* model = g.modelRow();
            if (!row || !model) return Move::Stuck("the pattern rows are missing");
            // The next piece goes where the hole is.
            std::vector<GameObject*> slots = minigames::patterns::SlotsOf(*model);
            std::vector<GameObject*> places = minigames::patterns::SlotsOf(*row);
            // The hole is the index of the place whose object is the parent of `g.empty`: under
            // places[2] it gives 2. With no `empty`, the loop runs to places.size(), so a row as
            // long as the model falls into the wait below.
            size_t hole = 0;
            while (hole < places.size() && (!g.empty || g.empty->parent() != places[hole])) ++hole;
            if (hole >= slots.size()) return Move::WaitFor("the row to be judged");
            // Model and row are matched by index, so the piece in the model's slot `hole` sets the
            // kind wanted there.
            GameObject* wanted = minigames::patterns::PieceIn(*slots[hole], nullptr);
            if (!wanted) return Move::Stuck("no model piece for slot " + std::to_string(hole));
            GameObject* fallback = nullptr;
            for (auto& p : g.draggeableObjects) {
                GameObject* piece = p.Get();
                auto* drag = piece ? piece->GetComponent<lesson::Draggable>() : nullptr;
                if (!drag || drag->callCheckObjectEffectWithoutUnderObject || !Grabbable(*piece)) continue;
                // A grabbable piece that is not shown yet stops the search instead of being
                // skipped, so the choice doesn't settle early on a later piece.
                if (!Shown(*piece)) return Move::WaitFor("the pieces to appear");
                const bool same = minigames::patterns::SameKind(*piece, *wanted);
                // With B wanted, a right child drags the first B and a wrong child the first piece
                // that is not B. The drop target is the whole row, not the slot.
                if (same == intent.right) return Move::Drag(*piece, *row);
                // Reached only by pieces that don't fit the intent; for a wrong child, those are
                // pieces of the wanted kind.
                fallback = piece;
            }
            // A wrong row needs one piece out of place; after it any piece will do.
            if (!intent.right && fallback) return Move::Drag(*fallback, *row);
            return Move::Stuck("no loose piece for slot " + std::to_string(hole));
        },
        [](Patterns& g) {
            RoundView view;
            view.answer = g.pattern;
            for (auto& p : g.draggeableObjects)
                if (GameObject* o = p.Get(); o && Grabbable(*o)) view.toHandle.push_back(o);
            return view;
        });
    RobotChild::Learn<WhatComesNext>(
        [](WhatComesNext& g, const Intent& intent) {
            GameObject* row = g.row();
            // The empty check must come before back(), which is undefined on an empty container.
            if (!row || g.exampleObjectsToInstantiate.empty()) return Move::Stuck("no row to continue");
            const std::string next = lesson::BaseName(g.exampleObjectsToInstantiate.back()->root->name());
            for (auto& p : g.draggeableObjects) {
                GameObject* piece = p.Get();
                if (!piece || !Grabbable(*piece)) continue;
                if (!Shown(*piece)) return Move::WaitFor("the pieces to appear");
                // Equality with the intent serves both children: a matching name is taken when
                // right is true, a differing one when it is false.
                if ((lesson::BaseName(*piece) == next) == intent.right) return Move::Drag(*piece, *row);
            }
            return Move::Stuck(std::string("no ") + (intent.right ? "right" : "wrong") + " piece to continue the row");
        },
        [](WhatComesNext& g) {
            RoundView view;
            if (!g.exampleObjectsToInstantiate.empty()) view.answer = g.exampleObjectsToInstantiate.back()->root->name();
            for (auto& p : g.draggeableObjects)
                if (GameObject* o = p.Get())
                    (lesson::BaseName(*o) == view.answer ? view.right : view.wrong).push_back(o);
            return view;
        });
}
// Initialising this constant runs Teach, so including the header is enough; `inline` keeps it a
// single variable across translation units.
inline const bool kTaughtPatterns = Teach(&LearnPatterns);

}  // namespace robot
