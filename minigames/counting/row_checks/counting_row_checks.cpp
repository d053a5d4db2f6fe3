/*
 * Checks level rows and layouts of the counting games before they are played, and reports each
 * mismatch as text. Both entry points take the lesson::Game on the layout's root, find its
 * concrete type by a chain of dynamic_casts and apply the rules for that type. The row check
 * compares the row's ranges with what the layout can hold, and the layout check looks at the
 * fields and child objects a game needs. An empty result means no rule was broken, which includes
 * a root without a game and a game type the chain does not list.
 */
#include "minigames/counting/row_checks/counting_row_checks.hpp"

#include "engine/document.hpp"
#include "lesson/interaction/interaction.hpp"
#include "minigames/counting/cubes_on_robot/count_with_cubes_drag_and_drop_game.hpp"
#include "minigames/counting/keypad_counting/keypad_counting_games.hpp"
#include "minigames/counting/one_more_less/one_more_less_frames_tap_game.hpp"
#include "minigames/counting/one_more_less/one_more_less_tap_game.hpp"
#include "minigames/counting/stickers/count_using_stickers_drag_and_drop_game.hpp"
#include "minigames/counting/ten_frames/count_to_fill_ten_frame.hpp"

namespace minigames {

using engine::GameObject;
using lesson::GameRoundParams;

namespace {

std::string N(int n) { return std::to_string(n); }

// The numbered slots "0", "1", ... an object holds directly.
int Slots(const GameObject* holder) {
    // A missing holder counts as zero slots, so callers can pass a failed lookup straight in and
    // get the "too few slots" message.
    if (!holder) return 0;
    // Counting stops at the first gap: children "0", "1" and "3" give 2.
    int n = 0;
    while (lesson::DirectChild(*holder, N(n))) ++n;
    return n;
}

// Gives null when the path does not resolve, which Slots and StickerPicture both accept.
const GameObject* Under(const GameObject& root, const std::string& path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The picture a sticker layout's stickers go on: "DropArea"'s first child unless it is the
// "container" (then "DropArea" itself).
const GameObject* StickerPicture(const GameObject& root) {
    const GameObject* drop = Under(root, "GameAreas/DropArea");
    if (!drop) return nullptr;
    // Returns in its first pass, so only the first child is ever looked at; the line after the
    // loop is reached when "DropArea" has no children.
    for (auto& ch : drop->children())
        return ch->name() == "container" ? drop : ch.get();
    return drop;
}

// Capacity is worked out from areasMin, the smallest board the row can deal, so a row that passes
// also fits on the larger ones. At 10 cells per frame, Areas 2-3 is checked against 20 cells.
void TenFrames(const CountOnTenFramesMatrixGame& g, const GameRoundParams& r, std::vector<RowProblem>& out) {
    const int cells = CountOnTenFramesMatrixGame::kCellsPerFrame * r.areasMin;
    if (r.areasMin < 1) {
        out.push_back({"Areas", "the round needs at least one ten frame, not " + N(r.areasMin)});
        return;
    }
    // Null for the plain ten-frame game. useButtons is tested first, so a fill game in build mode
    // is checked by CorrectObjects and not by the fill rules.
    const auto* fill = dynamic_cast<const CountToFillTenFrame*>(&g);
    if (g.useButtons) {
        if (r.correctObjectsMin < 1)
            out.push_back({"CorrectObjects", "a number to build of " + N(r.correctObjectsMin) +
                                                 " is won by sending the empty frame; start at 1"});
        if (r.correctObjectsMax > cells)
            out.push_back({"CorrectObjects", N(r.correctObjectsMax) + " counters cannot be built on " + N(cells) +
                                                 " cells; keep it at most 10 per frame of the smallest Areas"});
    } else if (fill) {
        // The fill game leaves out the top of its range unless both ends are equal: 3-8 shows 7 at
        // most, 5-5 shows 5.
        const int most = r.numberObjectsMin == r.numberObjectsMax ? r.numberObjectsMin : r.numberObjectsMax - 1;
        // Equality is refused too: with a maxLimit of 10, showing 10 leaves nothing to add, while
        // 9 leaves 1.
        if (most >= fill->maxLimit)
            out.push_back({"NumberObjects", "up to " + N(most) + " counters shown leave nothing to add up to " +
                                                N(fill->maxLimit) + "; the range (its top left out) must stay below it"});
        if (most > cells) out.push_back({"NumberObjects", N(most) + " counters do not fit on " + N(cells) + " cells"});
    } else if (r.numberObjectsMax > cells) {
        out.push_back({"NumberObjects", N(r.numberObjectsMax) + " counters do not fit on " + N(cells) +
                                            " cells, so the answer would not be what is shown"});
    }
}

void Stickers(const CountUsingStickersDragAndDropGame& g, const engine::Template& layout, const GameRoundParams& r,
              std::vector<RowProblem>& out) {
    if (r.numberObjectsMin < 1)
        out.push_back({"NumberObjects", "a round with " + N(r.numberObjectsMin) +
                                            " stickers has nothing to count (sending at once would win); start at 1"});
    // The slot counts matter only when the stickers have fixed positions.
    if (!g.useFixedPositions) return;
    // Every sticker needs a slot at both ends of the drag, in "DragArea" and in the picture's
    // "container". The two are counted and reported separately, so one row can yield both
    // messages.
    const int places = Slots(Under(*layout.root, "GameAreas/DragArea"));
    if (r.numberObjectsMax > places)
        out.push_back({"NumberObjects", N(r.numberObjectsMax) + " stickers, but \"DragArea\" has " + N(places) + " slots"});
    const GameObject* picture = StickerPicture(*layout.root);
    const int onPicture = picture ? Slots(lesson::DirectChild(*picture, "container")) : 0;
    if (r.numberObjectsMax > onPicture)
        out.push_back({"NumberObjects", N(r.numberObjectsMax) + " stickers, but the picture's \"container\" has " +
                                            N(onPicture) + " slots"});
}

// Both one-more-one-less games: a number strictly between the ends of the range is asked about.
void OneMoreLessRange(const GameRoundParams& r, int most, std::vector<RowProblem>& out) {
    // The number asked about lies strictly inside the range: 1-3 leaves only 2, and 1-2 leaves
    // none.
    if (r.numberObjectsMax - r.numberObjectsMin < 2)
        out.push_back({"NumberObjects", "the range " + N(r.numberObjectsMin) + "-" + N(r.numberObjectsMax) +
                                            " leaves no number between its ends to ask about; make it two wider"});
    // The largest number asked is numberObjectsMax - 1, so one more than it is numberObjectsMax
    // itself, and that is what gets compared with most.
    if (r.numberObjectsMax > most)
        out.push_back({"NumberObjects", "one more than the number asked can reach " + N(r.numberObjectsMax) +
                                            ", more than the " + N(most) + " this game can show"});
}

}  // namespace

// The first matching cast wins. A game derived from one listed earlier never reaches a later
// branch, so its special rules belong inside the earlier one, as TenFrames does for
// CountToFillTenFrame.
std::vector<RowProblem> CheckCountingRow(const GameRoundParams& r, const engine::Template& layout) {
    std::vector<RowProblem> out;
    const lesson::Game* game = layout.root ? layout.root->GetComponent<lesson::Game>() : nullptr;
    if (!game) return out;
    if (auto* g = dynamic_cast<const CountOnTenFramesMatrixGame*>(game)) {
        TenFrames(*g, r, out);
    } else if (auto* g = dynamic_cast<const CountWithCubesDragAndDropGame*>(game)) {
        if (r.numberObjectsMax > g->maxCubes)
            out.push_back({"NumberObjects", N(r.numberObjectsMax) + " cubes do not fit on the robot (" + N(g->maxCubes) + ")"});
    } else if (auto* g = dynamic_cast<const CountUsingStickersDragAndDropGame*>(game)) {
        Stickers(*g, layout, r, out);
    } else if (dynamic_cast<const CountUpDown10TapGame*>(game)) {
        // Starting from 0, one less would be -1.
        if (r.numberObjectsMin < 1)
            out.push_back({"NumberObjects", "counting down from " + N(r.numberObjectsMin) +
                                                " asks for a number below 0, which the keypad cannot type; start at 1"});
    } else if (auto* g = dynamic_cast<const OneMoreLessFramesTapGame*>(game)) {
        // Each key replaces the answer: one digit.
        OneMoreLessRange(r, 9, out);
        // The same amount may have to fit in the question frame or the answer frame, so the
        // smaller one decides. A frame that is not set, or has no "container", counts as 0 slots.
        const int places = std::min(Slots(g->questionContainer ? lesson::DirectChild(*g->questionContainer, "container") : nullptr),
                                    Slots(g->answerContainer ? lesson::DirectChild(*g->answerContainer, "container") : nullptr));
        if (r.numberObjectsMax > places)
            out.push_back({"NumberObjects", N(r.numberObjectsMax) + " things, but a frame has " + N(places) + " slots"});
    } else if (dynamic_cast<const OneMoreLessTapGame*>(game)) {
        OneMoreLessRange(r, OneMoreLessTapGame::kPlaces, out);
        // Both ends of the Areas range are tested, so every number of boxes the row can deal lies
        // between 1 and kMostAnswerBoxes.
        if (r.areasMin < 1 || r.areasMax > OneMoreLessTapGame::kMostAnswerBoxes)
            out.push_back({"Areas", "the answer boxes show one more, the same and one less: 1 to " +
                                        N(OneMoreLessTapGame::kMostAnswerBoxes) + " boxes, not " + N(r.areasMin) + "-" +
                                        N(r.areasMax)});
    }
    return out;
}

// Unpacks the template for the overload below; a template without a root gives no messages.
std::vector<std::string> CheckCountingLayout(const engine::Template& layout) {
    if (!layout.root) return {};
    return CheckCountingLayout(*layout.root, layout.path);
}

std::vector<std::string> CheckCountingLayout(const GameObject& root, const std::string& path) {
    std::vector<std::string> out;
    const lesson::Game* game = root.GetComponent<lesson::Game>();
    if (!game) return out;
    // Ends inside an open quote, after the type name and a dot. Each message must therefore begin
    // with the field name and the closing quote, as in "answerText': ...".
    const std::string where = path + ": object '" + root.name() + "': field '" + game->TypeName() + ".";
    if (auto* g = dynamic_cast<const CountUsingStickersDragAndDropGame*>(game)) {
        // A sticker hidden the moment it lands on the picture could never be taken back.
        if (g->hideElementsOnDropArea)
            out.push_back(where + "hideElementsOnDropArea': must stay false, or a sticker dropped by mistake cannot be taken back");
        // -1 is the accepted value for no text, so only lower numbers are reported.
        if (g->containerTextId < -1) out.push_back(where + "containerTextId': a text id, or -1 for none");
    } else if (auto* g = dynamic_cast<const KeypadGame*>(game)) {
        if (!g->answerText) out.push_back(where + "answerText': names no label for the keypad to write into");
        // The tests go from the reference to its root to the component, and each one guards the
        // next against null.
        if (!g->KeyBoard || !g->KeyBoard->root || !g->KeyBoard->root->GetComponent<lesson::NumericKeyboard>())
            out.push_back(where + "KeyBoard': names no keypad template (with a NumericKeyboard)");
    } else if (auto* g = dynamic_cast<const CountOnTenFramesMatrixGame*>(game)) {
        // Both tokens are required, but only in build mode; a layout without useButtons may leave
        // them out.
        if (g->useButtons && (!Under(root, "GameAreas/OtherButtons/1_obj_container/1_obj") ||
                              !Under(root, "GameAreas/OtherButtons/5_obj_container/5_obj")))
            out.push_back(where + "useButtons': the build mode needs the tokens \"GameAreas/OtherButtons/1_obj_container/1_obj\" "
                                  "and \"GameAreas/OtherButtons/5_obj_container/5_obj\"");
    }
    return out;
}

}  // namespace minigames
