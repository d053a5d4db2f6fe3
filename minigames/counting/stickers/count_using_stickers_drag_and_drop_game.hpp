// CountUsingStickersDragAndDropGame: stickers beside a picture (a cake, a tree, a blender); the
// sentence asks for a number of them, and the child drags that many onto the picture, hearing
// the running count at each drop, may drag a placed sticker back off (hearing the lower count),
// and presses the send button. On a right answer the picture shows its finished look.
//
// ColorBatidora colours the blender after the fruit of the round, and a right answer in a
// blender layout keeps the drink in that colour.
//
// Layout template: the root carries this component and an ObjectsContainer whose drag pool holds
// the sticker templates (each with a LoadText naming it; the blender's fruit are named "fruta1"
// to "fruta5"). "DragArea" holds the stickers (with useFixedPositions, its children are slots
// "0", "1", ...); "DropArea"'s first child is the picture (or "DropArea" itself when it has no
// child or the child is "container"), whose "container" has the numbered slots the stickers
// take in order; "SendButtonArea"'s first child is the send button, with a BoingAnim.
// `containerTextId` names the picture in the sentence (-1: the sentence names none).
// `hideElementsOnDropArea` must stay off: a sticker hidden on the picture could not be taken
// back (the layout checks report it).
#pragma once
#include "lesson/game.hpp"
#include "minigames/counting/ten_frames/send_bounce.hpp"

namespace minigames {

class CountUsingStickersDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr float kBlenderColourSeconds = 2;

    bool hideElementsOnDropArea = false;        // template data: a dropped sticker vanishes (kept off)
    lesson::ObjectList draggableObjects;        // the stickers, in creation order
    int answer = 0;                             // stickers to place
    int cont = 0;                               // stickers on the picture
    lesson::ObjectRef dropObject;               // the picture
    float objectScale = 1;                      // template data: a sticker's scale in the sticker area
    bool useFixedPositions = false;             // template data: stickers lie in random free slots
    bool useJustOneObjectType = false;          // template data: all stickers of one kind
    bool hideElementsOnActivateButton = false;  // template data: a right answer hides the picture's parts
    lesson::ObjectRef sendButton;
    int containerTextId = 0;  // template data: the picture's name in the sentence, -1 for none
    bool blender = false;     // template data: the picture is the blender

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // A sticker dropped on the picture (one more), or a placed sticker released anywhere (one
    // less, back to the sticker area).
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj) override;
    // The sticker's name (singular for one), the picture's name and the number asked.
    void SetGameText(GameTextType gameTextType) override;

    // Puts a sticker in the sticker area: a child of "DragArea", or a random free slot of it.
    void SetPosition(engine::GameObject& sticker);
    // The colour of the drink made from a fruit sticker's base name ("fruta1".."fruta5"), white
    // for any other name.
    static std::string BlenderColour(const std::string& stickerBaseName);

    const SendBounce& sendBounce() const { return bounce_; }

private:
    bool GetVariables();
    engine::Routine AvoidBlenderColorBug();
    SendBounce bounce_;
};

// On the blender picture's child: once the round's fruit is on screen (one fixed step after its
// first frame), the blender (its parent's ColorObject) takes the colour of that fruit.
class ColorBatidora : public engine::Component {
public:
    // Colour variant of the blender for each fruit, tested in this order (a later fruit found
    // wins).
    static constexpr std::pair<const char*, int> kFruitColours[] = {
        {"fruta1(Clone)", 0}, {"fruta2(Clone)", 1}, {"fruta3(Clone)", 3}, {"fruta4(Clone)", 4}, {"fruta5(Clone)", 2}};

    void Start() override;

private:
    engine::Routine LateStart();
};

}  // namespace minigames
