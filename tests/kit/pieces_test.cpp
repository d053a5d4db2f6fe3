// The kit's cards and drag pieces on their own: a card's look and its one tap, the appearance of
// a round's cards, the counting grid's sizes, the pointer follower, and a target's foregrounds.
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "kit/games/cards.hpp"
#include "kit/games/drag_pieces.hpp"
#include "kit/minigames/touch_games.hpp"
#include "kit_fixture.hpp"

namespace kit::testing {
namespace {

// The pieces are built in code on a board of their own, so a test controls each field. What they
// announce is collected by one listener component that SetUp subscribes.
class Pieces : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The scene has to be loaded first, because a load replaces the objects in the world. The
        // board and the listener would not survive it.
        StartKit(1);
        canvas_ = eng_->world().CreateObject("Board");
        canvas_->AddComponent<engine::ui::RectTransform>();
        canvas_->AddComponent<engine::ui::Canvas>();
        core::EventDispatcher::ItemTouchedEvent.Subscribe(this_ear(), &Ear::Heard);
    }
    // Events are subscribed with a component and one of its methods, so the listener has to live
    // on an object in the world. Its records add up over a whole test and are not cleared between
    // steps.
    struct Ear : engine::Component {
        std::vector<int> touched;
        int appeared = 0;
        void Heard(int index) { touched.push_back(index); }
        void Appeared() { ++appeared; }
    };
    // Made at the first call and shared afterwards, so SetUp and the test body subscribe and read
    // the same listener.
    Ear* this_ear() {
        if (!ear_) ear_ = eng_->world().CreateObject("Ear")->AddComponent<Ear>();
        return ear_;
    }
    // A null parent means the board. New objects go behind their earlier siblings in order, which
    // fixes the sibling index some tests expect.
    engine::GameObject* Ui(const std::string& name, engine::Transform* parent, engine::Vec2 size = {100, 100}) {
        engine::GameObject* o = eng_->world().CreateObject(name, parent ? parent : &canvas_->transform());
        o->AddComponent<engine::ui::RectTransform>()->SetSizeDelta(size);
        return o;
    }
    // A card with a picture and a touch button; `make` picks its class.
    template <class C>
    C* MakeCard(const std::string& name, bool randomSprite) {
        engine::GameObject* o = Ui(name, nullptr);
        // The card must not wake before its button, picture and variants are set, so it is
        // switched on only at the end.
        o->SetActive(false);
        auto* card = o->AddComponent<C>();
        card->RandomSprite = randomSprite;
        card->CardTouch = engine::Handle<engine::ui::Button>(o->AddComponent<engine::ui::Button>());
        engine::GameObject* picture = Ui(name + "Picture", &o->transform(), {80, 80});
        card->CardImage = engine::Handle<engine::ui::Image>(picture->AddComponent<engine::ui::Image>());
        card->CardSpriteRect = engine::ui::RectOf(*picture);
        card->ItemRect = engine::ui::RectOf(*o);
        // The two lists run in parallel: the index that picks a look here also picks its tapped
        // look, so 0 is red in both and 1 is blue in both.
        card->ItemVariants = {Sprite("Sprites/Kit/Counting/balloon_red"), Sprite("Sprites/Kit/Counting/balloon_blue")};
        card->ItemOnVariants = {Sprite("Sprites/Kit/Counting/balloon_red_on"), Sprite("Sprites/Kit/Counting/balloon_blue_on")};
        o->SetActive(true);
        return card;
    }
    std::shared_ptr<engine::render::Sprite> Sprite(const char* path) {
        return eng_->resources().Load<engine::render::Sprite>(path);
    }
    engine::GameObject* canvas_ = nullptr;
    Ear* ear_ = nullptr;
};

TEST_F(Pieces, ACardTakesOneTapAndOnlyWhenItPicksItsLook) {
    auto* still = MakeCard<games::Card>("Still", false);
    auto* card = MakeCard<games::Card>("Card", true);
    // Both cards are 100 wide and start at the same spot. Moved by 200, this one spans -250 to
    // -150 and leaves -50 to 50 to the other, so each tap reaches only the card it is meant for.
    engine::ui::RectOf(still->gameObject())->SetAnchoredPosition({-200, 0});
    eng_->RunFrames(1);  // both start
    EXPECT_EQ(still->CardImage->sprite, nullptr) << "no random look";
    ASSERT_TRUE(player_->Tap(still->gameObject()));
    EXPECT_TRUE(this_ear()->touched.empty()) << "a card that keeps its look takes no taps";
    // The look is drawn at random, so the test reads the index and compares against it instead of
    // expecting one picture.
    const int look = card->randomIndex();
    EXPECT_EQ(card->CardImage->sprite, card->ItemVariants[size_t(look)]);
    ASSERT_TRUE(player_->Tap(card->gameObject()));
    EXPECT_EQ(card->CardImage->sprite, card->ItemOnVariants[size_t(look)]) << "its tapped look";
    // Still was made first and has index 0 on the board, so this card reports 1.
    EXPECT_EQ(this_ear()->touched, (std::vector<int>{1})) << "its place among its siblings, without a counting game";
    EXPECT_FALSE(card->CardTouch->interactable);
    ASSERT_TRUE(player_->Tap(card->gameObject()));
    EXPECT_EQ(this_ear()->touched.size(), 1u) << "a second tap does nothing";
    eng_->RunSeconds(0.5, 0.1);
    // The size comes from the card and not from the picture: 100 x 1.2 is 120, while the 80 wide
    // picture would give 96.
    EXPECT_FLOAT_EQ(card->CardSpriteRect->sizeDelta().x, 120) << "the bounce ends at 1.2 times the card";
}

TEST_F(Pieces, AColourCardTakesItsFixedColourOrOneOfItsColours) {
    auto* fixed = MakeCard<games::CardColour>("Fixed", true);
    // The colour fields are set after MakeCard has switched the card on. That is early enough,
    // because the colour is chosen in the first frame, which has not run yet.
    fixed->RandomColour = false;
    fixed->FixedColor = engine::Color{0.2f, 0.4f, 0.6f, 1};
    auto* random = MakeCard<games::CardColour>("Random", true);
    random->ColorVariants = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}};
    eng_->RunFrames(1);
    EXPECT_EQ(fixed->CardImage->color, fixed->FixedColor);
    // The same random index that picks the picture picks the colour, so the colour list needs an
    // entry for each index that can be drawn. Here both lists have two.
    EXPECT_EQ(random->CardImage->color, random->ColorVariants[size_t(random->randomIndex())]);
}

TEST_F(Pieces, CardsAppearAFifteenthOfASecondApartAndTheLastAnnouncesThemAll) {
    auto* animator = Ui("Animator", nullptr)->AddComponent<games::ItemsAppearanceAnimator>();
    core::EventDispatcher::ItemsAppearedEvent.Subscribe(this_ear(), &Ear::Appeared);
    std::vector<engine::ui::RectTransform*> rects;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* o = Ui("Piece" + std::to_string(i), nullptr);
        // The pieces start with no width or height, so a width scale above 0 means that the
        // animation has reached them.
        o->transform().SetLocalScale({0, 0, 1});
        rects.push_back(engine::ui::RectOf(*o));
        animator->SpawnedItemsRect.emplace_back(rects.back());
    }
    animator->StartRoutine(animator->AnimateItemsRectAppearance());
    // Counts the pieces that have begun to grow, not those that have reached full size.
    auto grown = [&] {
        int n = 0;
        for (auto* rt : rects) n += rt->localScale().x > 0;
        return n;
    };
    // The checks bracket the sequence: nothing by 0.14 s, two pieces and no announcement by 0.32
    // s, the third and the announcement by 0.47 s. The steps of 0.01 s are much finer than the
    // fifteenth of a second between pieces, so frame length hardly shifts the result.
    eng_->RunSeconds(0.14, 0.01);
    EXPECT_EQ(grown(), 0);
    eng_->RunSeconds(0.18, 0.01);  // 0.32 s
    EXPECT_EQ(grown(), 2);
    EXPECT_EQ(this_ear()->appeared, 0);
    eng_->RunSeconds(0.15, 0.01);  // 0.47 s
    EXPECT_EQ(grown(), 3);
    EXPECT_EQ(this_ear()->appeared, 1);
    animator->SpawnedItemsRect.clear();
    // No frame runs after this, so with nothing to animate the event is raised inside StartRoutine
    // itself. The count goes from 1 to 2.
    animator->StartRoutine(animator->AnimateItemsRectAppearance());
    EXPECT_EQ(this_ear()->appeared, 2) << "an empty list announces at once";
}

TEST_F(Pieces, TheCountingGridFollowsTheNumberOfCards) {
    // The numbers sit on both sides of each limit: the cells grow by 50 up to 4 cards and by 25 at
    // 5, keep their size from 6 to 10 and shrink by 75 from 11. The area narrows at 6 and again at
    // 11.
    struct Case {
        int n;
        float cells, area;
    } cases[] = {{1, 50, 1035}, {4, 50, 1035}, {5, 25, 1035}, {6, 0, 875}, {10, 0, 875}, {11, -75, 850}, {20, -75, 850}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(minigames::TouchElements::CellChange(c.n), c.cells) << c.n;
        EXPECT_FLOAT_EQ(minigames::TouchElements::ItemsAreaWidth(c.n), c.area) << c.n;
    }
    // Stars raise the number of buttons within a difficulty: at 3 it is 2, 3 and 4 for 1, 4 and 5
    // stars. Difficulties outside 1 to 4, here 0 and 9, fall back to 2.
    struct Buttons {
        int d, s, count;
    } buttons[] = {{1, 9, 2}, {2, 1, 2}, {2, 4, 3}, {3, 1, 2}, {3, 4, 3}, {3, 5, 4}, {4, 1, 3}, {4, 2, 4}, {0, 5, 2}, {9, 0, 2}};
    for (const Buttons& b : buttons) EXPECT_EQ(minigames::TouchElements::ButtonCount(b.d, b.s), b.count) << b.d << "/" << b.s;
}

TEST_F(Pieces, TheFollowerPlacesTheItemAtThePointersPixelOrAtSeventySevenTimesTheWorldPoint) {
    engine::GameObject* camera = eng_->world().CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 0, -10});
    // The orthographic size is half the view's height, so 720 pixels cover 2 x 360 / 77 world
    // units and one unit is 77 pixels. The right edge lies 640 / 77 units from the centre, and
    // times 77 that gives the 640 expected below.
    camera->AddComponent<engine::render::Camera>()->orthographicSize = 360.0f / 77.0f;
    auto* follower = Ui("Item", nullptr)->AddComponent<games::DragFollowMouse>();
    engine::Vec3 corner = follower->FollowPosition({1280, 720});
    EXPECT_NEAR(corner.x, 640, 0.01) << "the top right corner, from the centre";
    EXPECT_NEAR(corner.y, 360, 0.01);
    EXPECT_NEAR(follower->FollowPosition({640, 360}).x, 0, 1e-3);
    // In this mode the pixel comes back unchanged, counted from the screen's corner. Counted from
    // the centre, the same point would be -540, -310.
    follower->UseScreenCoords = true;
    EXPECT_EQ(follower->FollowPosition({100, 50}).xy(), (engine::Vec2{100, 50}));
}

TEST_F(Pieces, AllButTheLastOfSeveralForegroundsTakeTheGridCellAndTheLastIsOnlyBroughtToTheFront) {
    engine::GameObject* grid = Ui("Grid", nullptr);
    // The cell differs from the foregrounds' own 10 by 10, so the size afterwards tells which of
    // the two a foreground has.
    grid->AddComponent<engine::ui::GridLayoutGroup>()->cellSize = {123, 45};
    engine::GameObject* holder = Ui("Holder", &grid->transform());
    auto* target = Ui("Target", nullptr)->AddComponent<games::DroppableTarget>();
    std::vector<engine::GameObject*> fgs;
    for (int i = 0; i < 3; ++i) {
        fgs.push_back(Ui("Fg" + std::to_string(i), &holder->transform(), {10, 10}));
        target->ForegroundSprites.emplace_back(&fgs.back()->transform());
    }
    // With this sibling the holder's children are Fg0, Fg1, Fg2 and After. The last foreground
    // starts at index 2 and has to pass After to reach 3.
    Ui("After", &holder->transform());
    target->SetForegroundLayers(&canvas_->transform());
    EXPECT_EQ(engine::ui::RectOf(*fgs[0])->sizeDelta(), (engine::Vec2{123, 45}));
    EXPECT_EQ(engine::ui::RectOf(*fgs[1])->sizeDelta(), (engine::Vec2{123, 45}));
    EXPECT_EQ(engine::ui::RectOf(*fgs[2])->sizeDelta(), (engine::Vec2{10, 10}));
    EXPECT_EQ(fgs[2]->transform().GetSiblingIndex(), 3) << "drawn in front of the target's other parts";
    // The container is only remembered at this point. The index 3 above is still the foreground's
    // place within Holder.
    EXPECT_EQ(target->ForegroundsContainer.Get(), &canvas_->transform());
}

}  // namespace
}  // namespace kit::testing
