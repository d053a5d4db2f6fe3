/*
 * Runs a round that asks for one place in a line of two or three objects. Start waits for the
 * layout, then SetUpGame reads the line into grid_, fills it, wraps the objects in frames if the
 * variant wants that, draws a position and flags the object in that cell as the answer.
 * CheckAnswer later goes by that flag. variant_ steers the framing, the scale, the positions that
 * can be drawn and the sentence, so the same steps serve different games.
 */
#include "minigames/space_shape/positions/grid/line_tap_game.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames::positions {

using lesson::RandomBetween;

void LineTapGame::Start() { StartRoutine(LateStart()); }

engine::Routine LineTapGame::LateStart() {
    // The cells are read where the layout pass has put them.
    co_await engine::EndOfFrame();
    StartRound();
}

// For three cells the places are 0, 1 and 2. For two, the middle works out as (2 - 1) / 2 = 0, the
// same cell as the first. No cells give -1, which Nth turns into nullptr.
int LineTapGame::CellOf(Where where, int n) {
    if (n <= 0) return -1;
    switch (where) {
        case Where::First: return 0;
        case Where::Last: return n - 1;
        case Where::Middle: return (n - 1) / 2;
    }
    return 0;
}

void LineTapGame::ResetVariables() {
    // Works on the grid of the round before, so it has to run before SetUpGame replaces grid_; on
    // a grid not yet read it does nothing.
    EmptyCells(grid_);
    answers.clear();
    cont = 0;
    asked = -1;
}

void LineTapGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !matrixArea) {
        engine::Log::Error(where + ": the layout lacks its \"MatrixArea\" or pools; the round cannot be set up");
        return;
    }
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    if (answer < 2 || answer > 3)
        engine::Log::Error(where + ": " + std::to_string(answer) +
                           " objects drawn; a line of positions holds 2 or 3 (check the level row's NumberObjects)");
    // GetMatrix takes a negative count as "keep every cell" and 0 would keep none, so the count is
    // raised to 1.
    if (answer < 1) answer = 1;
    grid_ = GetMatrix(*matrixArea, answer);
    cells = grid_.matrix;
    objectsToMatrix = grid_.cells;
    const int n = grid_.size();
    if (n < answer)
        engine::Log::Error(where + ": \"MatrixArea\" holds " + std::to_string(n) + " cells for " +
                           std::to_string(answer) + " objects; the line asks only for the cells there are");

    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    lesson::ObjectList items;
    // Objects are placed at scale 1 because the two forms size them differently: the plain form
    // just below, the framed form through the frame.
    InstantiateElementsInMatrix(answer, kinds, cells, TypeOfElement::Tapeable, 1.0f, items);
    // A fixed scale above 0 in the variant overrides the layout's objectScale.
    const float scale = variant_.fixedScale > 0 ? variant_.fixedScale : objectScale;
    if (!variant_.framed)
        for (auto& h : items)
            if (GameObject* o = h.Get()) o->transform().SetLocalScale(o->transform().localScale() * scale);

    if (variant_.framed && useButtonObj) {
        if (!buttonObj || !buttonObj->root) {
            engine::Log::Error(where + ": useButtonObj is set but buttonObj names no template; the objects go unframed");
        } else {
            engine::World& world = *gameObject().world();
            lesson::ObjectList framed;
            for (auto& h : items) {
                GameObject* o = h.Get();
                if (!o || !o->parent()) continue;
                // The frame is created under the cell and the object then moves into the frame.
                // The frame is thus the cell's direct child, which the search for the asked cell
                // below relies on.
                GameObject* frame = world.Instantiate(*buttonObj->root, &o->parent()->transform());
                frame->transform().SetPosition(o->transform().position());
                o->transform().SetParent(&frame->transform(), true);
                o->transform().SetLocalScale(o->transform().localScale() * 0.5f);
                framed.push_back(frame->handle());
            }
            // The frames take the taps; the things inside them take none.
            for (size_t i = 0; i < items.size() && i < framed.size(); ++i) {
                if (GameObject* o = items[i].Get()) ActivateRaycaster(*o, false);
                if (GameObject* frame = framed[i].Get()) frame->transform().SetLocalScale({objectScale, objectScale, objectScale});
            }
            // From here on the frames stand for the objects: they get the tap script and the
            // answer flags.
            items = framed;
        }
    }
    answers = items;
    SetTypeScript(answers, TypeOfElement::Tapeable);
    // Clears the flag on all of them first, so that the one set below is the only right answer.
    SetResponseObjects(answers);

    // The framed form draws from the objects asked for, the plain form from those placed; the
    // middle of two is never asked.
    const int choices = variant_.framed ? (answer >= 3 ? 3 : 2) : std::min(int(answers.size()), 3);
    if (choices < 1 || n < 1) {
        engine::Log::Error(where + ": no object could be placed; the round has no answer");
        return;
    }
    // With two choices the index is 0 or 1, so the third entry of the draws comes up only when
    // there are three.
    const Position position = variant_.draws[RandomBetween(0, choices - 1)];
    // Counts the cells kept, not the objects asked for, so the last place is a cell that exists.
    asked = CellOf(position.where, n);
    correctObjects = 1;
    GameObject* cell = grid_.Nth(asked);
    bool marked = false;
    for (auto& h : answers) {
        GameObject* o = h.Get();
        // Matched by parent rather than by list index, because the list need not run in step with
        // the cells.
        if (!o || !cell || o->parent() != cell) continue;
        if (auto* response = o->GetComponent<lesson::ResponseObject>()) response->isCorrectAnswer = marked = true;
    }
    if (!marked)
        engine::Log::Error(where + ": the asked cell " + std::to_string(asked) + " holds no object");
    // Each position brings its own text list, kept so that the wording fits the place asked for.
    list_ = position.list;
    SetGameText(list_);
}

void LineTapGame::SetResponseObjects(const lesson::ObjectList& objectListContainer) {
    for (auto& h : objectListContainer) {
        GameObject* o = h.Get();
        if (!o) continue;
        lesson::ResponseObject* response = &AnswerOf(*o);
        response->isCorrectAnswer = false;
        response->isButton = variant_.framed && useButtonObj;
    }
}

// Takes no part in judging; that is left to CheckAnswer.
void LineTapGame::ObjectEffect(engine::GameObject* obj) { CheckHideResponse(obj); }

void LineTapGame::CheckHideResponse(engine::GameObject*) {
    if (hideResponse && !buttonsResponse.empty()) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void LineTapGame::CheckAnswer(engine::GameObject* obj, bool correctAnswer) {
    if (!canPlay) return;
    if (!correctAnswer) return lesson::JudgeAnswer(*this, obj, false);
    // SetUpGame sets correctObjects to 1, so the first right tap wins the round.
    if (++cont == correctObjects) lesson::JudgeAnswer(*this, obj, true);
}

void LineTapGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void LineTapGame::SetGameText(GameTextType gameTextType) { Say(*this, {variant_.sentenceId}, {false}, gameTextType); }

std::vector<std::string> LineTapGame::CheckLayout() const {
    Limits limits;
    const std::vector<engine::Vec2> positions = TemplateCells(*this);
    int rows = 0, columns = 0;
    GridShape(positions, rows, columns);
    const bool row = variant_.line == Line::Row;
    // Three cells are required even if a row asks for two objects, since the count can be 3. With
    // fewer, the shape test is skipped and one problem is reported.
    if (positions.size() < 3)
        limits.Problem("\"MatrixArea\" holds " + std::to_string(positions.size()) +
                       " cells; the line needs three (first, middle and last)");
    else if (row ? rows != 1 : columns != 1)
        limits.Problem(std::string("the cells of \"MatrixArea\" must stand in one ") + (row ? "row" : "column") +
                       " (they form " + std::to_string(rows) + " rows of " + std::to_string(columns) + ")");
    if (variant_.framed && useButtonObj && (!buttonObj || !buttonObj->root))
        limits.Problem("field 'buttonObj': no template, but useButtonObj is set");
    if (objectScale <= 0) limits.Problem("field 'objectScale': must be above 0");
    return limits.take();
}

std::vector<std::string> LineTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // The same limits SetUpGame logs about when a drawn count falls outside them.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, 3);
    limits.Range("ObjectTypes", row.objectTypesMin, row.objectTypesMax, 1, -1);
    return limits.take();
}

}  // namespace minigames::positions
