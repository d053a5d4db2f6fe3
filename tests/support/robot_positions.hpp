// What the robot child knows of the position minigames: how a child plays each one, right or
// wrong, through real taps and drags. The helpers find what the sentence asks for: the answer
// object, the asked place or cell, a free cell of a band or beside the named object.
#pragma once
#include <algorithm>

#include "minigames/space_shape/positions/above_below/above_below_games.hpp"
#include "minigames/space_shape/positions/beside_next_to/beside_next_to_games.hpp"
#include "minigames/space_shape/positions/inside_outside/inside_outside_games.hpp"
#include "minigames/space_shape/positions/left_middle_right/left_middle_right_drag_and_drop_game.hpp"
#include "minigames/space_shape/positions/left_middle_right/left_middle_right_tap_games.hpp"
#include "minigames/space_shape/positions/left_middle_right/places_games.hpp"
#include "minigames/space_shape/positions/top_middle_bottom/shelf_to_character_game.hpp"
#include "minigames/space_shape/positions/top_middle_bottom/top_middle_bottom_drag_and_drop_game.hpp"
#include "minigames/space_shape/positions/top_middle_bottom/top_middle_bottom_tap_games.hpp"
#include "support/robot_child.hpp"

namespace robot {

namespace positions_robot {

inline GameObject* At(const lesson::ObjectList& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Get() : nullptr;
}

// The answers shown now, split by whether they are right.
inline RoundView AnswersView(const lesson::ObjectList& answers) {
    RoundView view;
    for (auto& h : answers)
        if (GameObject* o = h.Get(); o && Shown(*o))
            if (auto* r = o->GetComponent<lesson::ResponseObject>(); r && !r->buttonPressed)
                (r->isCorrectAnswer ? view.right : view.wrong).push_back(o);
    return view;
}

// A drag of `what` onto one of the candidates: the first right one, or the first wrong one.
inline Move DragOnto(GameObject* what, const std::vector<GameObject*>& right, const std::vector<GameObject*>& wrong,
                     bool wantRight) {
    if (!what || !Shown(*what)) return Move::WaitFor("the thing to drag");
    const auto& pick = wantRight ? right : wrong;
    if (pick.empty()) return Move::Stuck(std::string("no ") + (wantRight ? "right" : "wrong") + " place to drop on");
    return Move::Drag(*what, *pick.front());
}

// The free cells of a board whose number `right` judges, split.
template <class Judge>
void SplitFreeCells(const minigames::positions::Board& board, Judge right, std::vector<GameObject*>& yes,
                    std::vector<GameObject*>& no) {
    for (int i = 0; i < minigames::positions::kBoardCells; ++i)
        if (GameObject* cell = board.Cell(i); cell && !board.Occupied(i)) (right(i) ? yes : no).push_back(cell);
}

// The number question after the moves: press the button that says `answer`, or one that does not.
inline Move AnswerHowMany(const minigames::InsideOutsideGame& g, bool right) {
    if (!g.numberQuestionOpen()) return Move::WaitFor("the number question");
    return PressNumber(g.buttonsResponse, g.answer, right);
}

template <class G>
void LearnTapAnswers(lesson::ObjectList G::*answers) {
    RobotChild::Learn<G>([answers](G& g, const Intent& intent) { return PickAnswer(g.*answers, intent.right); },
                         [answers](G& g) { return AnswersView(g.*answers); });
}

template <class G>
void LearnReferenceDrag() {
    RobotChild::Learn<G>(
        [](G& g, const Intent& intent) {
            GameObject* asked = g.AskedArea();
            GameObject* other = g.OtherArea();
            return DragOnto(g.LooseObject(), {asked}, {other}, intent.right);
        },
        [](G& g) {
            RoundView view;
            if (GameObject* o = g.AskedArea()) view.right.push_back(o);
            if (GameObject* o = g.OtherArea()) view.wrong.push_back(o);
            return view;
        });
}

}  // namespace positions_robot

inline void LearnPositions() {
    using namespace minigames;
    using namespace positions_robot;
    LearnTapAnswers<LeftMiddleRightTapGameNEW>(&LeftMiddleRightTapGameNEW::answers);
    LearnTapAnswers<LeftMiddleRightTapGame>(&LeftMiddleRightTapGame::answers);
    LearnTapAnswers<TopMiddleBottomTapGameNEW>(&TopMiddleBottomTapGameNEW::answers);
    LearnTapAnswers<TopMiddleBottomTapGame>(&TopMiddleBottomTapGame::answers);
    LearnTapAnswers<LeftMiddleRightMatrixGameNEW>(&LeftMiddleRightMatrixGameNEW::answers);
    LearnTapAnswers<AboveBelowTapGame>(&AboveBelowTapGame::tapeableObjects);
    LearnTapAnswers<BesideNextToTapGame>(&BesideNextToTapGame::tapeableObjects);
    LearnReferenceDrag<LeftMiddleRightDragAndDropGame>();
    LearnReferenceDrag<TopMiddleBottomDragAndDropGame>();

    // One loose object onto the asked place, or the asked one of three onto the place.
    RobotChild::Learn<LeftMiddleRightDragAndDropGameNEW>(
        [](LeftMiddleRightDragAndDropGameNEW& g, const Intent& intent) {
            std::vector<GameObject*> right, wrong;
            if (g.numberElements == 3) {
                GameObject* place = At(g.dropeableObjects, 0);
                for (int i = 0; i < int(g.drageableObjects.size()); ++i)
                    if (GameObject* o = At(g.drageableObjects, i); o && place)
                        if (g.IsRightDrop(o, place) == intent.right) return DragOnto(o, {place}, {place}, true);
                return Move::Stuck("no loose object to drag");
            }
            GameObject* loose = At(g.drageableObjects, 0);
            for (auto& h : g.dropeableObjects)
                if (GameObject* p = h.Get()) (g.IsRightDrop(loose, p) ? right : wrong).push_back(p);
            return DragOnto(loose, right, wrong, intent.right);
        },
        [](LeftMiddleRightDragAndDropGameNEW&) { return RoundView{}; });

    // The thing on the asked shelf onto the character, or another one.
    RobotChild::Learn<TopMiddleDownDragAndDropGameV2>(
        [](TopMiddleDownDragAndDropGameV2& g, const Intent& intent) {
            GameObject* character = g.Character();
            if (!character) return Move::Stuck("no character");
            for (int i = 0; i < int(g.drageableObjects.size()); ++i)
                if ((i == g.gameCase) == intent.right) return DragOnto(At(g.drageableObjects, i), {character}, {}, true);
            return Move::Stuck("no thing on the shelf");
        },
        [](TopMiddleDownDragAndDropGameV2&) { return RoundView{}; });

    // The object into a free cell of the asked band, or of the other band.
    RobotChild::Learn<AboveBelowDragAndDropGame>(
        [](AboveBelowDragAndDropGame& g, const Intent& intent) {
            std::vector<GameObject*> right, wrong;
            SplitFreeCells(g.board(), [&](int c) { return c >= g.correctPosMin && c <= g.correctPosMax; }, right, wrong);
            return DragOnto(At(g.drageableObjects, 0), right, wrong, intent.right);
        },
        [](AboveBelowDragAndDropGame&) { return RoundView{}; });

    // The loose object into a free cell beside the named one, or into another free cell.
    RobotChild::Learn<BesideNextToDragAndDropGame>(
        [](BesideNextToDragAndDropGame& g, const Intent& intent) {
            std::vector<GameObject*> right, wrong;
            SplitFreeCells(g.board(), [&](int c) { return minigames::positions::Beside(c, g.targetCell); }, right, wrong);
            return DragOnto(At(g.drageableObjects, 0), right, wrong, intent.right);
        },
        [](BesideNextToDragAndDropGame&) { return RoundView{}; });

    // Put every loose object into a container, or pull one thing out of each; then the number.
    RobotChild::Learn<InsideOutsideDragAndDropGame>(
        [](InsideOutsideDragAndDropGame& g, const Intent& intent) {
            if (g.cont < g.answer) {
                if (g.gameCase == 0) {
                    GameObject* box = At(g.dropZoneObjects, 0);
                    for (auto& h : g.draggableObjects)
                        if (GameObject* o = h.Get()) return box && Shown(*box) ? DragOnto(o, {box}, {}, true)
                                                                                : Move::WaitFor("the containers");
                    return Move::WaitFor("the loose things");
                }
                for (auto& h : g.dropZoneObjects)
                    if (GameObject* box = h.Get())
                        if (auto* pull = box->GetComponent<minigames::DraggableWithInstantiate>(); pull && !pull->used())
                            return Shown(*box) && g.dragArea ? Move::Drag(*box, *g.dragArea) : Move::WaitFor("the containers");
                return Move::Stuck("no container left to empty");
            }
            if (g.buttonsResponse.empty()) return Move::Stuck("the moves cannot be wrong and there is no number to get wrong");
            return AnswerHowMany(g, intent.right);
        },
        [](InsideOutsideDragAndDropGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });

    // Tap every picture in the asked place (a wrong child taps one that is not); then the number.
    RobotChild::Learn<InsideOutsideTapGame>(
        [](InsideOutsideTapGame& g, const Intent& intent) {
            if (!intent.right && !g.numberQuestionOpen()) return PickAnswer(g.tapeableObjects, false);
            if (!g.numberQuestionOpen()) return PickAnswer(g.tapeableObjects, true);
            return AnswerHowMany(g, intent.right);
        },
        [](InsideOutsideTapGame& g) { return AnswersView(g.tapeableObjects); });
}
inline const bool kTaughtPositions = Teach(&LearnPositions);

}  // namespace robot
