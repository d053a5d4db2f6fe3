/*
 * Sets up a round in which the counters shown fall short of `maxLimit` and the answer is the
 * missing number. With `useButtons` set, both overrides hand over to the base class. Otherwise
 * set-up draws how many counters to show, takes that from the limit, fills the cells, narrows the
 * button range around the answer and gives the sentence last.
 */
#include "minigames/counting/ten_frames/count_to_fill_ten_frame.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "foundation/load_text.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

// An end that no rule covers keeps the value passed in. With limit 10, answer 7 gives 5 to 9, and
// answer 8 gives 6 to 9; answer 9 raises min to 7 but leaves max alone, and answer 1 leaves min
// alone and sets max to 3.
void CountToFillTenFrame::NarrowButtonRange(int answer, int limit, int& min, int& max) {
    if (answer >= 3)
        min = answer - 2;
    else if (answer == 2)
        min = 1;
    if (answer < limit - 2)
        max = answer + 2;
    else if (answer == limit - 2)
        max = answer + 1;
}

void CountToFillTenFrame::SetUpGame() {
    if (!useButtons) {
        if (!GetVariables()) return;
        PlaceFrames();
        // The upper end of the level range is left out, so a full frame is never shown.
        prefilled = numberObjectsMin == numberObjectsMax ? numberObjectsMin
                                                         : lesson::RandomBetween(numberObjectsMin, numberObjectsMax - 1);
        // With a limit of 10 and 6 counters shown, the answer is 4.
        answer = maxLimit - prefilled;
        if (answer < 1 || prefilled > Capacity())
            engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': the level row of " +
                               std::string(learners::GameKeyName(gameKey)) + " shows " + std::to_string(prefilled) +
                               " counters to fill up to " + std::to_string(maxLimit) + " on " +
                               std::to_string(Capacity()) + " cells; its NumberObjects must stay below " +
                               std::to_string(maxLimit) + " and within the cells");
        SetUpTokens();
        AddElementsToMatrix(prefilled, true);
        // Overwrites the level range with the button range, so it has to follow the draw of
        // `prefilled` and precede the making of the buttons.
        NarrowButtonRange(answer, maxLimit, numberObjectsMin, numberObjectsMax);
        InstantiateResponseButtonsWithAnswers(answer);
        SetGameText(GameTextType::Instruction);
        return;
    }
    CountOnTenFramesMatrixGame::SetUpGame();
}

void CountToFillTenFrame::SetGameText(GameTextType gameTextType) {
    if (useButtons) return CountOnTenFramesMatrixGame::SetGameText(gameTextType);
    // Emptied first, so that a repeated call does not add the name and number twice.
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    if (lesson::TemplateRef counter = CounterTemplate())
        if (auto* name = counter->root->GetComponent<foundation::LoadText>()) {
            variableTextIndexes.push_back(name->textId);
            pluralVariables.push_back(true);
        }
    // The question names the number to reach; the answer is how many are missing.
    specificVariables.push_back(lesson::SentenceNumber(maxLimit, "#4D86D7", lesson::NumberTags::ColourOutside));
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

}  // namespace minigames
