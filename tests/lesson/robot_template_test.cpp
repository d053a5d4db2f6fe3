// The shared robot of the cube rounds: a layout nests it and reaches into it, ten cubes fit its
// chest with the empty cell after them, its chest takes a dropped cube, and "loadAnim" makes it
// dance and stop.
#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/resources.hpp"
#include "interaction/interaction_fixture.hpp"

namespace lesson::testing {
namespace {

// Builds a small layout document around the nested robot template, instantiates it under the
// fixture's canvas and inspects the live objects by path, screen rectangle, pointer input and
// animator state. PlaceLayout keeps the new instance in `layout`, and At resolves paths from
// there, so a layout has to be placed before anything is looked up. Positions and poses are
// measured after running frames, since cubes, cell activity and animator parameters change between
// the checks.
class RobotTemplate : public InteractionTest {
public:
    // A layout like the cube rounds': the robot under "GameAreas/DropArea", placed and renamed
    // nothing, optionally without its send button.
    GameObject* PlaceLayout(bool withSendButton) {
        // The text is spliced in directly after the template path, inside the same JSON object,
        // hence the leading comma. With a send button the object is just {"template": ...};
        // without one it gains "children", whose "merge" entries reach the robot's existing cuerpo
        // and bg_boton by name and switch the latter off.
        std::string merge = withSendButton ? "" : R"(, "children": [{"name": "cuerpo", "merge": true, "children": [
                {"name": "bg_boton", "merge": true, "active": false}]}])";
        auto doc = nlohmann::json::parse(R"({"version": 1, "root": {"name": "Layout", "components": [{"type": "RectTransform"}],
            "children": [{"name": "GameAreas", "children": [{"name": "DropArea", "components": [{"type": "RectTransform"}],
                "children": [{"template": "Templates/Lesson/Robot/Robot")" + merge + "}]}]}]}}");
        // The capture must exist before the build to see its messages. Counting errors apart from
        // the null test also fails a build that logs an error yet still returns a template.
        engine::LogCapture logs;
        auto t = engine::DocumentLoader(eng.resources()).BuildTemplateFrom(doc, "layout.json");
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
        if (!t) return nullptr;
        // Overwrites the previous pointer without destroying that instance; a test that places a
        // second layout removes the first one itself.
        layout = eng.world().Instantiate(*t->root, &canvas->transform());
        return layout;
    }
    // The path starts below the layout's root, so "Layout" is not part of it. A path that does not
    // resolve gives null, which callers assert on.
    GameObject* At(const std::string& path) const {
        engine::Transform* t = layout->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Half a unit of slack on each edge absorbs rounding: an outer span from 100 to 300 accepts an
    // inner one from 99.5 to 300.5.
    static bool Inside(Rect outer, Rect inner) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }

    GameObject* layout = nullptr;
};

constexpr const char* kBody = "GameAreas/DropArea/robot/cuerpo";

TEST_F(RobotTemplate, ALayoutNestsItWithThePartsTheCubeRoundsLookUp) {
    ASSERT_NE(PlaceLayout(true), nullptr);
    GameObject* body = At(kBody);
    ASSERT_NE(body, nullptr);
    auto* animator = body->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator && animator->controller);
    // The index is checked before it becomes a subscript, because a negative value cast to size_t
    // would turn into a huge one.
    int p = animator->controller->FindParameter("loadAnim");
    ASSERT_GE(p, 0);
    EXPECT_EQ(animator->controller->parameters[size_t(p)].type, engine::AnimatorParameterType::Bool);
    GameObject* grid = At(std::string(kBody) + "/Cuerpo_GRID");
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->GetComponent<engine::ui::GridLayoutGroup>(), nullptr);
    ASSERT_EQ(grid->children().size(), 1u);
    EXPECT_EQ(grid->children().back()->name(), "cubo_hueco");
    GameObject* button = At(std::string(kBody) + "/bg_boton");
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->children().empty());
    GameObject* send = button->children().front().get();
    EXPECT_NE(send->GetComponent<engine::ui::Button>(), nullptr);
    Frames(1);
    EXPECT_TRUE(Hits(send, Center(send)));

    // The pointers fetched above (body, grid, button, send) die with this instance, so the button
    // is looked up again by path in the second layout.
    eng.world().DestroyImmediate(layout);
    ASSERT_NE(PlaceLayout(false), nullptr);
    EXPECT_FALSE(At(std::string(kBody) + "/bg_boton")->activeSelf());
}

TEST_F(RobotTemplate, TenCubesFitTheChestInOrderBeforeTheEmptyCell) {
    ASSERT_NE(PlaceLayout(true), nullptr);
    GameObject* grid = At(std::string(kBody) + "/Cuerpo_GRID");
    GameObject* empty = DirectChild(*grid, "cubo_hueco");
    auto cube = eng.resources().Load<engine::Template>("Templates/Lesson/Elements/Cube");
    ASSERT_TRUE(cube);
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 10; ++i) {
        // As the rounds add them: each new cube just before the empty cell.
        GameObject* c = eng.world().Instantiate(*cube->root, &grid->transform());
        // Instantiate appends, so the newcomer starts after the empty cell. For the third cube the
        // grid has four children and the index is 2, which puts it after two cubes and leaves the
        // empty cell last.
        c->transform().SetSiblingIndex(grid->transform().childCount() - 2);
        cubes.push_back(c);
        // Nine cubes are in place when i is 8. This is the last moment to measure the empty cell,
        // since the tenth cube takes over the tenth place.
        if (i == 8) {
            Frames(1);
            EXPECT_TRUE(Inside(engine::ui::RectOf(*grid)->ScreenRect(), engine::ui::RectOf(*empty)->ScreenRect()))
                << "the empty cell after nine cubes is the tenth cell";
        }
    }
    empty->SetActive(false);  // a full chest shows no empty cell
    Frames(1);
    Rect chest = engine::ui::RectOf(*grid)->ScreenRect();
    for (size_t i = 0; i < cubes.size(); ++i) {
        Rect r = engine::ui::RectOf(*cubes[i])->ScreenRect();
        EXPECT_TRUE(Inside(chest, r)) << "cube " << i;
        // Skips cubes 0 and 5, which open a row: cube 5 lies to the left of cube 4, so comparing
        // those two would fail.
        if (i % 5) { EXPECT_GT(r.x, engine::ui::RectOf(*cubes[i - 1])->ScreenRect().x) << "rows fill left to right"; }
    }
    // Screen y grows upwards here, so the upper row has the larger y.
    EXPECT_GT(engine::ui::RectOf(*cubes[0])->ScreenRect().y, engine::ui::RectOf(*cubes[5])->ScreenRect().y)
        << "the first row is the upper one";
}

TEST_F(RobotTemplate, TheChestTakesACubeDroppedOnItsEmptyCell) {
    ASSERT_NE(PlaceLayout(true), nullptr);
    GameObject* grid = At(std::string(kBody) + "/Cuerpo_GRID");
    auto* zone = grid->AddComponent<Draggable>();
    zone->isDropZone = true;
    zone->game = game;
    auto cube = eng.resources().Load<engine::Template>("Templates/Lesson/Elements/Cube");
    GameObject* source = eng.world().Instantiate(*cube->root, &canvas->transform());
    engine::ui::RectOf(*source)->SetAnchoredPosition({-320, 200});
    source->AddComponent<Draggable>()->game = game;
    Frames(1);
    // The drag aims at the empty cell, while the expected line names its parent Cuerpo_GRID: a
    // drop on a child has to be credited to the zone above it.
    ASSERT_TRUE(player.Drag(*source, *DirectChild(*grid, "cubo_hueco")));
    EXPECT_EQ(game->calls, (Lines{"effect Cube(Clone) under=Cuerpo_GRID dragged=Cube(Clone)"}));
}

TEST_F(RobotTemplate, LoadAnimMakesTheBodyDanceAndTurningItOffBringsItToRest) {
    ASSERT_NE(PlaceLayout(true), nullptr);
    GameObject* body = At(kBody);
    auto* animator = body->GetComponent<engine::Animator>();
    GameObject* arm = DirectChild(*body, "brazoIzquierdo");
    Frames(2);
    // Copied by value before the dance, as the reference for both the hop and the return.
    const Vec3 rest = body->transform().localPosition();
    EXPECT_TRUE(animator->IsInState("Rest"));

    animator->SetBool("loadAnim", true);
    // Both extremes start at the resting height, so `lowest` can only stay or fall. Finding it
    // unchanged after 60 sampled frames means the body was not seen below its starting point.
    float lowest = rest.y, highest = rest.y;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, body->transform().localPosition().y);
        highest = std::max(highest, body->transform().localPosition().y);
    }
    EXPECT_TRUE(animator->IsInState("Happy"));
    EXPECT_GT(highest - rest.y, 15) << "it hops";
    EXPECT_FLOAT_EQ(lowest, rest.y) << "and lands where it stood";
    // This can hold only if localEulerAngles gives signed angles; a value in the 0 to 360 range
    // would not get below -100.
    EXPECT_LT(arm->transform().localEulerAngles().z, -100) << "its arms are up";
    EXPECT_NE(DirectChild(*DirectChild(*body, "cabeza"), "ojos")->GetComponent<engine::ui::Image>()->sprite->name().find(
                  "eyes_happy"),
              std::string::npos);

    animator->SetBool("loadAnim", false);
    Seconds(1);
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 0, 0.01);
    EXPECT_TRUE(NearlyEqual(body->transform().localPosition(), rest));
}

}  // namespace
}  // namespace lesson::testing
