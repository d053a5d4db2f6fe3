// The element templates under data/: each loads, carries the children the components look up by
// name, and works when instantiated: a tapped apple counts, a dropped cube fills a basket slot,
// an answer button passes its number.
#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

constexpr const char* kFolder = "Templates/Lesson/Elements";

// Works on the templates under data as well as on elements built in code. Load gives the template
// itself, to be inspected without creating anything; Place puts a copy on the canvas and returns
// null when loading fails, so callers check the result before using it.
class ElementTemplates : public InteractionTest {
public:
    std::shared_ptr<engine::Template> Load(const std::string& name) {
        return eng.resources().Load<engine::Template>(std::string(kFolder) + "/" + name);
    }
    GameObject* Place(const std::string& name, Vec2 at) {
        auto t = Load(name);
        if (!t) return nullptr;
        GameObject* o = eng.world().Instantiate(*t->root, &canvas->transform());
        // The template's own anchors are kept, unlike in Element, so the position is measured from
        // them and may be negative.
        engine::ui::RectOf(*o)->SetAnchoredPosition(at);
        return o;
    }
    static std::string Where(const std::string& path, const GameObject& o) { return path + ": " + o.path(); }
};

TEST_F(ElementTemplates, EveryTemplateLoadsWithTheChildrenItsComponentsLookUp) {
    auto paths = eng.resources().List(kFolder);
    // An empty or half-empty listing would let the loop below pass with little or nothing checked;
    // the totals after the loop guard the groups in the same way.
    ASSERT_GE(paths.size(), 15u);
    int elements = 0, holders = 0, zones = 0;
    for (const std::string& path : paths) {
        // A new capture for each template, so a logged error is counted against the path being
        // loaded.
        engine::LogCapture logs;
        auto t = eng.resources().Load<engine::Template>(path);
        ASSERT_TRUE(t && t->root) << path;
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << path;
        const GameObject& root = *t->root;
        ASSERT_NE(engine::ui::RectOf(root), nullptr) << path;
        EXPECT_EQ(CheckElementTemplate(*t), std::vector<std::string>{}) << path;

        if (root.GetComponent<ColorObject>()) {
            ++elements;
            EXPECT_NE(root.GetComponent<engine::ui::Button>(), nullptr) << path << ": a tap needs a button";
            // coloured counts children whose sprite name carries a colour list, such as
            // "fruit#FF0000_00FF00_0000FF" with three entries; states counts the pictures for the
            // digits 0 to 2.
            int coloured = 0, states[3] = {0, 0, 0};
            for (auto& ch : root.children()) {
                auto* img = ch->GetComponent<engine::ui::Image>();
                if (!img || !img->sprite) continue;
                auto colours = ColorObject::ColorEntries(img->sprite->name());
                if (!colours.empty()) {
                    ++coloured;
                    EXPECT_GE(colours.size(), 2u) << Where(path, *ch);
                    for (auto& c : colours) {
                        Color out;
                        EXPECT_TRUE(ColorObject::TryGetColorFromString(c, out)) << Where(path, *ch) << " " << c;
                    }
                }
                // Either name may start with the state digit. A child "1Face" whose sprite name
                // also starts with 1 adds two to states[1], which is why the check below asks for
                // more than zero and not for exactly one.
                for (char c : {img->sprite->name()[0], ch->name()[0]})
                    if (c >= '0' && c <= '2') ++states[c - '0'];
            }
            EXPECT_EQ(coloured, 1) << path;
            for (int s = 0; s < 3; ++s) EXPECT_GT(states[s], 0) << path << ": state " << s << " has no picture";
            GameObject* number = DirectChild(root, "Number");
            ASSERT_NE(number, nullptr) << path;
            EXPECT_NE(number->GetComponent<engine::ui::RichTextLabel>(), nullptr) << path;
            EXPECT_NE(DirectChild(root, "aura"), nullptr) << path;
        }
        if (root.GetComponent<Container>()) {
            ++holders;
            GameObject* box = DirectChild(root, "container");
            ASSERT_NE(box, nullptr) << path;
            ASSERT_GT(box->children().size(), 0u) << path;
            for (size_t i = 0; i < box->children().size(); ++i)
                EXPECT_EQ(box->children()[i]->name(), std::to_string(i)) << path << ": slots are numbered in order";
        }
        // Zones are recognised by their path and not by a component. Without raycastTarget the
        // pointer's raycast skips the picture, so a drop there would go unnoticed.
        if (path.find("/Drop") != std::string::npos) {
            ++zones;
            auto* img = root.GetComponent<engine::ui::Image>();
            ASSERT_NE(img, nullptr) << path;
            EXPECT_TRUE(img->raycastTarget) << path << ": a zone must see the pointer";
        }
    }
    EXPECT_GE(elements, 9);
    EXPECT_GE(holders, 2);
    EXPECT_GE(zones, 3);

    auto button = Load("ResponseButton");
    ASSERT_TRUE(button);
    EXPECT_NE(button->root->GetComponent<ResponseButton>(), nullptr);
    EXPECT_NE(DirectChild(*button->root, "buttonImage")->GetComponent<engine::ui::Image>(), nullptr);
    EXPECT_EQ(DirectChild(*button->root, "ValueTag")->GetComponent<engine::ui::Text>()->GetText(), "0");
    auto send = Load("SendButton");
    ASSERT_TRUE(send);
    EXPECT_NE(send->root->GetComponent<engine::ui::Button>(), nullptr);
    EXPECT_NE(send->root->children()[0]->GetComponent<engine::ui::Image>(), nullptr);
}

TEST_F(ElementTemplates, TheCheckNamesEachFaultWithTheObject) {
    GameObject* fruit = Element("Fruit", {0, 0, 100, 100}, nullptr, "", false);
    // body comes first and is correct, so its three colours become the number the later coloured
    // children are held to.
    Picture(fruit, "body", "fruit#FF0000_00FF00_0000FF");
    // One sprite name with two separate problems: "00FF" has four digits instead of six, and the
    // list has two entries against three on the body.
    Picture(fruit, "spots", "spots#FF0000_00FF");            // too few colours, one unreadable
    Picture(fruit, "stripe", "stripe#FF0000#00FF00");        // two "#"
    Element("Number", {0, 0, 10, 10}, fruit, "", false);     // no label
    // The first index out of range: three colours are numbered 0 to 2.
    fruit->AddComponent<ColorObject>()->colorIndex = 3;
    fruit->AddComponent<Tapeable>();                         // no button
    GameObject* answer = Element("Answer", {0, 0, 100, 100}, nullptr, "", false);
    answer->AddComponent<engine::ui::Button>();
    answer->AddComponent<ResponseButton>();
    Label(answer, "ValueTag", "five");
    GameObject* basket = Element("Basket", {0, 0, 100, 100});
    Element("container", {0, 0, 100, 100}, basket, "", false);
    // A slot "1" without a "0" is a fault, since numbering starts at 0.
    Element("1", {0, 0, 10, 10}, DirectChild(*basket, "container"), "", false);
    basket->AddComponent<Container>();
    GameObject* zone = Element("Zone", {0, 0, 100, 100});
    zone->GetComponent<engine::ui::Image>()->raycastTarget = false;
    zone->AddComponent<Draggable>()->isDropZone = true;

    Lines problems;
    // The objects are checked in this order and the messages compared as one exact list, so the
    // order of the checks and their wording are both fixed here: six for the fruit, two for the
    // answer, one for the basket and one for the zone.
    for (GameObject* o : {fruit, answer, basket, zone})
        for (auto& p : CheckElementTree(*o, "t.json")) problems.push_back(p);
    EXPECT_EQ(problems, (Lines{
        "t.json: Canvas/Fruit/spots: colour \"00FF\" of sprite 'spots#FF0000_00FF' is not six hexadecimal digits (RRGGBB)",
        "t.json: Canvas/Fruit/spots: sprite 'spots#FF0000_00FF' lists 2 colours but the first coloured child lists 3; give every coloured child as many",
        "t.json: Canvas/Fruit/stripe: sprite 'stripe#FF0000#00FF00' holds 2 \"#\" and is neither tinted nor counted; keep one \"#\" before the colour list",
        "t.json: Canvas/Fruit: ColorObject.colorIndex 3 names no colour (the element has 3)",
        "t.json: Canvas/Fruit/Number: \"Number\" has no label (add a RichTextLabel)",
        "t.json: Canvas/Fruit: a tap needs a Button on this object",
        "t.json: Canvas/Answer: an answer button needs a child \"buttonImage\" with an Image",
        "t.json: Canvas/Answer/ValueTag: \"ValueTag\" holds \"five\", not a decimal integer",
        "t.json: Canvas/Basket/container: the holder has no slot \"0\"; add children named \"0\", \"1\", ...",
        "t.json: Canvas/Zone: a drop zone needs a picture that takes touches",
    }));
}

TEST_F(ElementTemplates, InstantiatedElementsTapDropAndAnswer) {
    game->countOnTapElements = true;
    game->sparkleEffect = Load("Sparkle");
    // The fixture resets the shared button colour to Clear, so one is chosen before the answer
    // button is placed.
    ResponseButton::SetRandomButtonsColor();
    GameObject* apple = Place("Apple", {-300, 120});
    GameObject* pear = Place("Pear", {-120, 120});
    GameObject* cube = Place("Cube", {-300, -160});
    GameObject* basket = Place("Basket", {150, -160});
    GameObject* button = Place("ResponseButton", {120, 120});
    GameObject* tile = Place("NumberTile", {300, 120});
    for (GameObject* o : {apple, pear, cube, basket, button, tile}) ASSERT_NE(o, nullptr);
    // Tapping and dragging are added here, and these components need the game they report to. The
    // ResponseButton comes with its template, so it is fetched below instead.
    apple->AddComponent<Tapeable>()->game = game;
    pear->AddComponent<Tapeable>()->game = game;
    cube->AddComponent<Draggable>()->game = game;
    auto* zone = basket->AddComponent<Draggable>();
    zone->isDropZone = true;
    zone->game = game;
    DirectChild(*button, "ValueTag")->GetComponent<engine::ui::Text>()->SetText("4");
    button->GetComponent<ResponseButton>()->game = game;
    tile->GetComponent<ColorObject>()->SetNumberText("7");
    // The hook also runs for the tap on the apple, when there is no zone, hence the check before
    // underObject is used.
    game->onEffect = [](GameObject* obj) {
        if (Draggable::underObject) Draggable::underObject->GetComponent<Container>()->SetNextObjectParent(*obj, false);
    };
    Frames(1);
    EXPECT_TRUE(DirectChild(*tile, "Number")->activeSelf());  // shown from the start

    ASSERT_TRUE(player.Tap(*apple));
    ASSERT_TRUE(player.Drag(*cube, *basket));
    ASSERT_TRUE(player.Tap(*button));
    EXPECT_EQ(game->calls, (Lines{"effect Apple(Clone) under=none dragged=none",
                                  "effect Cube(Clone) under=Basket(Clone) dragged=Cube(Clone)", "answer ResponseButton(Clone) 4"}));
    // One tap with countOnTapElements on: the count of 1 appears in the label and the picture
    // changes from state 0 to state 1.
    EXPECT_EQ(DirectChild(*apple, "Number")->GetComponent<engine::ui::Text>()->GetText(), "1");
    EXPECT_TRUE(DirectChild(*apple, "1Face")->activeSelf());
    EXPECT_FALSE(DirectChild(*apple, "0Face")->activeSelf());
    EXPECT_NE(DirectChild(*apple, "Sparkle(Clone)"), nullptr);
    EXPECT_EQ(cube->parent()->name(), "0");
    EXPECT_EQ(cube->parent()->parent()->name(), "container");
    auto* body = DirectChild(*pear, "body")->GetComponent<engine::ui::Image>();
    int variant = pear->GetComponent<ColorObject>()->colorIndex;
    // Checked before the cast below: a negative index turned into size_t would read far outside
    // the colour list.
    ASSERT_GE(variant, 0);
    EXPECT_EQ(body->color, ColorObject::GetColorFromString(ColorObject::ColorEntries(body->sprite->name())[size_t(variant)]));

    // The sparkle is a one-shot effect: once its sparks are gone it removes itself, whole.
    engine::Handle<GameObject> sparkle = DirectChild(*apple, "Sparkle(Clone)")->handle();
    // A handle goes false once its object is gone, where a raw pointer would dangle. The sparkle
    // must outlive the first 0.3 seconds and be gone after 1.8, the sum of both waits.
    Seconds(0.3);
    EXPECT_TRUE(sparkle) << "still sparkling";
    Seconds(1.5);
    EXPECT_FALSE(sparkle);
}

}  // namespace
}  // namespace lesson::testing
