/*
 * Sets up a grid of mixed things once, then runs one or more counting questions on it. SetUpGame
 * is the hub: it is entered first from Start, again from LateStart at the end of the frame, and
 * after that from OwnGameEndSuccess for each further question. FillGrid tallies what was placed
 * into the parallel lists nameOfElements and numberOfElements, and elementsIndex picks the kind
 * asked from both. For each question a veil fades in over the grid and DuplicateMatrix lays
 * tappable copies of the asked kind above it. CheckAnswer then either continues on the same grid
 * or hands the answer to JudgeAnswer.
 */
#include "minigames/counting/learn_to_count/learn_to_count_matrix_game.hpp"

#include <algorithm>
#include <cmath>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "learners/grade_level_controller.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/game_progress_ui.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/counting/element_noun.hpp"

namespace minigames {

using engine::GameObject;
using lesson::ObjectList;
using lesson::RandomBetween;

void LearnToCountMatrixGame::Start() {
    // Must be set before StartRound, because the SetUpGame call inside it tests the flag.
    lateStart_ = true;
    StartRound();  // its SetUpGame only schedules the real one
}

// By the time this resumes, SetUpGame has already cleared lateStart_, so the second call falls
// through to the real set-up instead of scheduling itself again.
engine::Routine LearnToCountMatrixGame::LateStart() {
    co_await engine::EndOfFrame();
    SetUpGame();
}

// Clearing canPlay makes CheckAnswer ignore every later button press. This function does not stop
// its caller, so each caller has to return right after it.
void LearnToCountMatrixGame::DataError(const std::string& what) {
    lesson::ReturnToExerciseSelection(*this, "LearnToCountMatrixGame on '" + gameObject().path() + "': " + what +
                                                 "; the round cannot be played");
    canPlay = false;
}

bool LearnToCountMatrixGame::GetVariables() {
    if (!GetRoundVariables(*this) || !matrixArea || !responseArea) {
        DataError("the layout lacks its \"MatrixArea\", its \"ResponseArea\" or its pools");
        return false;
    }
    // The veil of this layout first: the ending round's layout is still there for a frame.
    GameObject* found = lesson::FindDescendant(gameLayout ? *gameLayout.Get() : gameObject(), kVeilName);
    // The search under the layout can miss a veil that stands elsewhere, so the whole world is
    // tried second.
    if (!found) found = gameObject().world()->Find(kVeilName);
    if (!found) {
        DataError(std::string("no veil \"") + kVeilName + "\" in the layout");
        return false;
    }
    veil = found->handle();
    auto* image = found->GetComponent<engine::ui::Image>();
    // The template's own alpha is the darkness to fade to. It has to be read here, before VeilIn
    // sets the alpha to 0; 0.6 serves a veil without an Image.
    veilAlpha_ = image ? image->color.a : 0.6f;
    // Hidden until VeilIn activates it for a question.
    found->SetActive(false);
    return true;
}

// Derives the grid's shape from the cells' positions alone, so it needs them laid out. Returns
// false, with the error already reported, when there is no cell.
bool LearnToCountMatrixGame::GetMatrix() {
    GameObject& area = *matrixArea.Get();
    objectsToMatrix.clear();
    for (auto& ch : area.children())
        if (ch->Alive()) objectsToMatrix.push_back(ch->handle());
    if (objectsToMatrix.empty()) {
        DataError("\"MatrixArea\" has no cells");
        return false;
    }
    // Rows start where a cell stands at the first cell's x; a row is as long as the first.
    const float x0 = objectsToMatrix.front()->transform().localPosition().x;
    // With 12 cells in rows of four, cells 0, 4 and 8 share the first cell's x, which gives 3
    // rows; the second match, at index 4, is the row length. The half-unit tolerance absorbs
    // rounding in the positions.
    int rows = 0, columns = 0;
    for (size_t i = 0; i < objectsToMatrix.size(); ++i)
        if (std::fabs(objectsToMatrix[i]->transform().localPosition().x - x0) < 0.5f) {
            if (++rows == 2) columns = int(i);
        }
    // In a single row no second match occurs and columns is still 0, so the row takes all the
    // cells.
    if (rows == 1) columns = int(objectsToMatrix.size());
    if (columns * rows != int(objectsToMatrix.size()))
        engine::Log::Error("LearnToCountMatrixGame on '" + gameObject().path() + "': the " +
                           std::to_string(objectsToMatrix.size()) + " cells of \"MatrixArea\" do not make " +
                           std::to_string(rows) + " full rows of " + std::to_string(columns) +
                           "; the cells past the last full row stay empty");
    // Cell r * columns + c goes to row r, column c: with four columns, cell 6 lands in row 1,
    // column 2.
    cells.assign(size_t(rows), {});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (size_t i = size_t(r * columns + c); i < objectsToMatrix.size()) cells[size_t(r)].push_back(objectsToMatrix[i]);
    // Only the cell's own Image is switched off. The cell stays active, so the things placed in it
    // still show, and the copy made later from this area has plain cells too.
    for (auto& cell : objectsToMatrix)
        if (auto* image = cell->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
    return true;
}

// Fills the cells by one of two schemes and tallies the result. Returns false after reporting when
// there is nothing to ask.
bool LearnToCountMatrixGame::FillGrid() {
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    const lesson::ObjectsContainer* pools = objectsContainer.Get();
    const int poolSize = pools ? pools->GetMatrixElementsSize() : 0;
    // Each call collects its things in a fresh batch and appends them to placed_, which thus keeps
    // the placing order over all kinds.
    auto place = [&](int n) {
        ObjectList batch;
        InstantiateElementsInMatrix(n, 1, cells, TypeOfElement::Tapeable, batch);
        placed_.insert(placed_.end(), batch.begin(), batch.end());
    };
    if (manyRounds) {
        if (poolSize == 0 || kinds < 1) {
            DataError(poolSize == 0 ? "with manyRounds the matrix pool (matrixElements) must hold the kinds to ask"
                                    : "the level row gives " + std::to_string(kinds) + " kinds (ObjectTypes) to ask");
            return false;
        }
        // The pool caps the number of batches: five kinds rolled with a pool of three make three
        // batches, each with its own random count.
        for (int k = 0; k < std::min(kinds, poolSize); ++k) place(RandomBetween(numberObjectsMin, numberObjectsMax));
    } else {
        const int furtherKinds = RandomBetween(objectTypesMin, objectTypesMax) - 1;
        const int n = RandomBetween(numberObjectsMin, numberObjectsMax);
        // The kind to ask goes in first, so the tally puts it at index 0, where elementsIndex
        // starts.
        place(n);
        for (int k = 0; k < furtherKinds; ++k) {
            // Each further kind gets one or two things, limited by half the room left up to 21.
            // For n = 18, m is 1 and a roll of 2 is cut to 1; for n = 20, m is 0 and the kind is
            // left out.
            const int d = RandomBetween(1, 2), m = (21 - n) / 2;
            if (m >= 1) place(std::min(d, m));
        }
    }
    // The counts come from the things that really stand in the grid, not from the numbers rolled,
    // so the right answer matches what the child sees.
    GetElementsNameAndNumber(placed_);
    if (nameOfElements.empty()) {
        DataError("nothing could be placed in the grid (are the pools empty, or the cells too few?)");
        return false;
    }
    StartRoutine(ShowElementsInOrderByTime(placed_, 0.1f));
    // From now on SetUpGame takes its other branch and reuses this grid.
    instantiatedObjects = true;
    return true;
}

void LearnToCountMatrixGame::SetUpGame() {
    if (lateStart_) {
        lateStart_ = false;
        StartRoutine(LateStart());
        return;
    }
    if (!instantiatedObjects) {
        // The order matters: GetMatrix dereferences the area that GetVariables has checked, and
        // FillGrid needs the cells GetMatrix builds. A failing step has already reported its
        // error, so a plain return is enough.
        if (!GetVariables() || !GetMatrix() || !FillGrid()) return;
    } else {
        if (lesson::Mascot* m = mascot.Get()) m->SetNormalMascot();
        // DuplicateMatrix hid the originals of the last kind asked. They must be back before the
        // next question, where they belong to the things under the veil.
        ShowMatrixElements(true);
        ++elementsIndex;
        // The running count starts afresh, otherwise taps on the next kind would go on from the
        // last one's total.
        lesson::Tapeable::ResetCount();
        if (GameObject* area = responseArea.Get()) EmptyElement(*area);
        buttonsResponse.clear();
        DropCopy();
    }
    // Guards the index used below; numberOfElements and nameOfElements have equal length.
    if (elementsIndex >= int(numberOfElements.size())) {
        DataError("no kind is left to ask");
        return;
    }
    // In hidden-answer mode the buttons are still created below, but count as not shown until the
    // first tap.
    buttonsShown_ = !hideResponse;
    // Opens the question for answers again after OwnGameEndSuccess.
    questionAnswered_ = false;
    answer = numberOfElements[size_t(elementsIndex)];
    InstantiateResponseButtonsWithAnswers(answer);
    SetGameText(GameTextType::Question);
    VeilIn();
    duplicate_ = StartRoutine(DuplicateMatrix(kCopyDelay));
}

void LearnToCountMatrixGame::VeilIn() {
    GameObject* v = veil.Get();
    if (!v) return;
    v->SetActive(true);
    auto* fade = v->GetComponent<foundation::Fade>();
    if (!fade) fade = v->AddComponent<foundation::Fade>();
    // Starts from fully transparent, so the veil does not flash at its old darkness before the
    // fade begins.
    fade->InstantAlphaChange(0);
    StartRoutine(fade->FadeAnimationAlphaObjective(kCopyDelay, 1, 0, veilAlpha_));
}

// The handle is cleared along with the routine because copyPending reads it.
void LearnToCountMatrixGame::DropCopy() {
    if (duplicate_) StopRoutine(duplicate_);
    duplicate_ = {};
    if (GameObject* copy = matrixDup.Get()) gameObject().world()->Destroy(copy);
    matrixDup.Reset();
}

// Waits, then copies the whole grid above the veil, empties its cells and refills only those whose
// original is of the asked kind. The originals of that kind are hidden meanwhile.
engine::Routine LearnToCountMatrixGame::DuplicateMatrix(float time) {
    co_await engine::WaitSeconds(time);
    // The wait is over, so copyPending turns false and DropCopy has no routine left to stop.
    duplicate_ = {};
    GameObject* area = matrixArea.Get();
    if (!area || elementsIndex >= int(nameOfElements.size())) co_return;
    // A copy left by an earlier question never stays beside this one.
    if (GameObject* old = matrixDup.Get()) gameObject().world()->Destroy(old);
    engine::World& world = *gameObject().world();
    // Copying the area under the same parent gives the copy the same cell positions, so the lifted
    // things stand exactly where their originals do.
    GameObject* copy = world.Instantiate(*area, area->transform().parent());
    // Last among the siblings means drawn last, hence above the veil.
    copy->transform().SetAsLastSibling();
    matrixDup = copy->handle();
    const std::string& asked = nameOfElements[size_t(elementsIndex)];
    // Copied cells are matched to the originals by index, so the loop stays within the shorter of
    // the two.
    const size_t count = std::min(size_t(copy->transform().childCount()), objectsToMatrix.size());
    for (size_t i = 0; i < count; ++i) {
        GameObject& copiedCell = copy->transform().GetChild(int(i)).gameObject();
        // Removed at once, since a replacement may go into this cell a few lines below.
        if (!copiedCell.children().empty()) world.DestroyImmediate(copiedCell.children().front().get());
        GameObject* cell = objectsToMatrix[i].Get();
        if (!cell || cell->children().empty()) continue;
        GameObject& item = *cell->children().front();
        // Other kinds leave their copied cell empty and are seen only through the veil.
        if (item.name() != asked) continue;
        GameObject* lifted = world.Instantiate(item, &copiedCell.transform());
        lifted->SetActive(true);
        // A thing whose turn to appear had not come yet is shown at once above the veil.
        for (auto& part : lifted->children()) {
            if (auto* image = part->GetComponent<engine::ui::Image>()) image->SetEnabled(true);
            for (auto* label : part->GetComponents<engine::ui::Text>()) label->SetEnabled(true);
        }
        SetTypeScript(*lifted, TypeOfElement::Tapeable);
        // The fresh instance takes over the original's colour. A negative colorIndex means there
        // is none to pass on, and the instance keeps its own look.
        auto* from = item.GetComponent<lesson::ColorObject>();
        if (auto* to = lifted->GetComponent<lesson::ColorObject>(); from && to && from->colorIndex >= 0) {
            to->Inicialization();
            to->SetColorElements(from->colorIndex);
        }
        // Hidden so the thing does not appear twice; ShowMatrixElements brings it back for the
        // next question.
        item.SetActive(false);
    }
}

// Empties the cells but keeps them. On the first round cells is still empty and nothing happens.
void LearnToCountMatrixGame::ResetVariables() {
    for (auto& row : cells)
        for (auto& cell : row)
            if (GameObject* c = cell.Get())
                for (auto& item : c->children()) {
                    // The marker goes on while the item still exists, and only once. The loop
                    // walks the child list as it destroys, so it relies on Destroy not altering
                    // that list at once.
                    if (!item->GetComponent<lesson::ThisObjectWasDestroyed>())
                        item->AddComponent<lesson::ThisObjectWasDestroyed>();
                    gameObject().world()->Destroy(item.get());
                }
}

void LearnToCountMatrixGame::ObjectEffect(GameObject* obj) { CheckHideResponse(obj); }

void LearnToCountMatrixGame::CheckHideResponse(GameObject*) {
    // The buttons appear once, at the first tap; later taps leave them as they are.
    if (!hideResponse || buttonsShown_) return;
    buttonsShown_ = true;
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void LearnToCountMatrixGame::CheckAnswer(GameObject* obj, int value) {
    // The second test drops further presses during the two seconds before the next question.
    if (!canPlay || questionAnswered_) return;
    userAnswer = value;
    const bool right = userAnswer == answer;
    const lesson::GameProgressUI* progress = gameProgressUI.Get();
    const learners::GradeLevelController* levels = gradeLevelController.Get();
    // Goes on only if a kind is left and the star has a further round. With roundsPerStar 5, a
    // currentStarRound of 3 may continue, while 4 goes to JudgeAnswer.
    const bool anotherQuestion = right && manyRounds && elementsIndex < int(nameOfElements.size()) - 1 && progress &&
                                 levels && progress->currentStarRound() < levels->roundsPerStar - 1;
    if (!anotherQuestion) {
        lesson::JudgeAnswer(*this, obj, right);
        return;
    }
    questionAnswered_ = true;
    if (obj) lesson::Celebrate(*this, *obj);
    StartRoutine(OwnGameEndSuccess(2));
}

// Counts the won round at once, then leaves the pressed button in view for the given time before
// SetUpGame moves to the next kind.
engine::Routine LearnToCountMatrixGame::OwnGameEndSuccess(float time) {
    ShowResponse();
    if (lesson::GameProgressUI* progress = gameProgressUI.Get()) progress->Success();
    co_await engine::WaitSeconds(time);
    SetUpGame();
}

void LearnToCountMatrixGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void LearnToCountMatrixGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    if (elementsIndex < int(nameOfElements.size())) {
        const std::string& asked = nameOfElements[size_t(elementsIndex)];
        // Any live thing of the asked kind can supply the noun; if none is found, AddNoun gets
        // null.
        auto it = std::find_if(placed_.begin(), placed_.end(), [&](const lesson::ObjectRef& o) { return o && o->name() == asked; });
        AddNoun(*this, it == placed_.end() ? nullptr : it->Get(), true, "thing");
    }
    SayRound(*this, gameTextType);
}

// Apple, pear, apple gives the names apple, pear and the counts 2, 1. It adds to the lists without
// clearing them, so passing the same things twice would double their counts.
void LearnToCountMatrixGame::GetElementsNameAndNumber(const ObjectList& items) {
    for (auto& h : items) {
        GameObject* o = h.Get();
        if (!o) continue;
        auto it = std::find(nameOfElements.begin(), nameOfElements.end(), o->name());
        if (it == nameOfElements.end()) {
            nameOfElements.push_back(o->name());
            numberOfElements.push_back(1);
        } else {
            ++numberOfElements[size_t(it - nameOfElements.begin())];
        }
    }
}

void LearnToCountMatrixGame::ShowMatrixElements(bool show) {
    for (auto& cell : objectsToMatrix)
        if (GameObject* c = cell.Get(); c && !c->children().empty()) c->children().front()->SetActive(show);
}

std::vector<std::string> LearnToCountMatrixGame::CheckLayout() const {
    std::vector<std::string> out;
    if (!lesson::FindDescendant(gameObject(), kVeilName))
        out.push_back(std::string("no veil \"") + kVeilName + "\" in the layout (an image over the grid, above \"MatrixArea\")");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (manyRounds && (!pools || pools->GetMatrixElementsSize() == 0))
        out.push_back("field 'matrixElements': empty, but manyRounds asks one kind after another from it");
    return out;
}

std::vector<std::string> LearnToCountMatrixGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> out;
    const engine::Transform* area = gameObject().transform().Find(std::string(kGameAreasName) + "/MatrixArea");
    // A missing area counts as zero cells, so any positive need is reported below.
    const int cellCount = area ? area->childCount() : 0;
    if (row.numberObjectsMin < 1)
        out.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "; one thing of each kind at least");
    if (row.objectTypesMin < 1)
        out.push_back("column 'ObjectTypes': " + std::to_string(row.objectTypesMin) + "; one kind to ask at least");
    // The largest need is not always at the largest n. With three kinds, n = 17 needs 17 + 2 * 2 =
    // 21 cells but n = 18 only 18 + 2 * 1 = 20, so each n in the range is tried.
    int most = 0;
    if (manyRounds) {
        const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
        const int pool = pools ? pools->GetMatrixElementsSize() : 0;
        most = std::min(row.objectTypesMax, std::max(pool, 1)) * row.numberObjectsMax;
    } else {
        // The kind asked, and one or two of each other kind while they fit under 21.
        for (int n = row.numberObjectsMin; n <= row.numberObjectsMax; ++n)
            most = std::max(most, n + std::max(0, row.objectTypesMax - 1) * std::min(2, std::max(0, (21 - n) / 2)));
    }
    if (most > cellCount)
        out.push_back("column 'NumberObjects': up to " + std::to_string(most) + " things for " + std::to_string(cellCount) +
                      " cells; a cell for every thing");
    return out;
}

}  // namespace minigames
