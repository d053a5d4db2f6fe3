// What canvases put into the frame: hierarchy order, canvas order, group alpha, clipping, the
// geometry of filled images, and camera canvases mapped through their camera.
#include <cmath>

#include "engine/render/camera.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

class Drawing : public UiTest {
public:
    const render::DrawList& Frame() {
        eng.Step(1.0 / 60);
        return rs.lastFrame();
    }
    // The colours drawn, in submission order (runs of one colour counted once).
    std::vector<Color> DrawnColors(const render::DrawList& f) {
        std::vector<Color> out;
        for (int i : f.indices()) {
            Color c = f.vertices()[size_t(i)].color;
            if (out.empty() || !(out.back() == c)) out.push_back(c);
        }
        return out;
    }
    // Area covered by a draw list's triangles.
    static float Area(const render::DrawList& f) {
        float a = 0;
        auto& v = f.vertices();
        auto& i = f.indices();
        for (size_t k = 0; k + 2 < i.size(); k += 3) {
            Vec2 p = v[size_t(i[k])].position, q = v[size_t(i[k + 1])].position, r = v[size_t(i[k + 2])].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
        }
        return a;
    }
    Image* Colored(const std::string& name, Rect r, Color c, GameObject* parent = nullptr) {
        auto* img = Box(name, r, parent)->GetComponent<Image>();
        img->color = c;
        return img;
    }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(Drawing, HierarchyOrderThenCanvasOrderWithGroupAlpha) {
    Image* parent = Colored("parent", {0, 0, 100, 100}, kRed);
    Colored("child", {0, 0, 50, 50}, kGreen, &parent->gameObject());
    Colored("sibling", {0, 0, 10, 10}, kBlue);
    GameObject* popupRoot = eng.world().CreateObject("Popup");
    popupRoot->AddComponent<Canvas>()->sortingOrder = 1;
    popupRoot->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Colored("dialog", {0, 0, 10, 10}, kRed, popupRoot);
    EXPECT_EQ(DrawnColors(Frame()), (std::vector<Color>{kRed, kGreen, kBlue, {1, 0, 0, 0.5f}}));

    popupRoot->GetComponent<Canvas>()->sortingOrder = -1;  // now below the main canvas
    EXPECT_EQ(DrawnColors(Frame()), (std::vector<Color>{{1, 0, 0, 0.5f}, kRed, kGreen, kBlue}));
}

TEST_F(Drawing, MasksClipTheirChildren) {
    GameObject* view = Box("view", {100, 100, 200, 100}, nullptr, false);
    view->AddComponent<RectMask2D>();
    Colored("inside", {0, 0, 500, 500}, kRed, view);
    Colored("outside", {0, 0, 10, 10}, kBlue);
    const auto& f = Frame();
    ASSERT_EQ(f.commands().size(), 2u);
    EXPECT_TRUE(f.commands()[0].clipped);
    EXPECT_EQ(f.commands()[0].clip, (Rect{100, 100, 200, 100}));
    EXPECT_FALSE(f.commands()[1].clipped);
}

TEST_F(Drawing, FilledImagesCoverTheFillAmountOfTheirRectangle) {
    Image* img = Colored("bar", {100, 100, 200, 100}, kRed);
    img->type = Image::Type::Filled;
    const struct {
        Image::FillMethod method;
        int origin;
        float amount;
        float expectedArea;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 5000},  {Image::FillMethod::Vertical, 1, 0.5f, 10000},
        {Image::FillMethod::Radial360, 0, 0.25f, 5000},   {Image::FillMethod::Radial360, 2, 0.5f, 10000},
        // From the right, 45 degrees clockwise: down to the bottom edge at x 250.
        {Image::FillMethod::Radial360, 1, 0.125f, 3750},
        // From the left, all but 36 degrees: the wedge from the left edge to (231.18, 100) is missing.
        {Image::FillMethod::Radial360, 3, 0.9f, 20000 - 2500 - 779.5f},
        {Image::FillMethod::Horizontal, 0, 0, 0},          {Image::FillMethod::Radial360, 0, 1, 20000},
    };
    for (auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        EXPECT_NEAR(Area(Frame()), c.expectedArea, 1) << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // A horizontal fill from the right keeps the right part of the sprite's texture.
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->fillAmount = 0.25f;
    const auto& f = Frame();
    float minX = 1e9f;
    for (auto& v : f.vertices()) minX = std::min(minX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 250);
}

TEST_F(Drawing, MeshGraphicsDrawTheirTrianglesAndCanBeHitOnlyInsideThem) {
    GameObject* o = Box("chart", {100, 100, 100, 100}, nullptr, false);
    RectOf(*o)->SetPivot({0, 0});
    auto* mesh = o->AddComponent<MeshGraphic>();
    mesh->color = {1, 1, 1, 0.5f};
    const Color vertex{0, 1, 0, 1};
    mesh->SetMesh({{{0, 0}, vertex, {}}, {{100, 0}, vertex, {}}, {{0, 100}, vertex, {}}}, {0, 1, 2});
    EXPECT_NEAR(Area(Frame()), 5000, 0.5f);
    EXPECT_EQ(rs.lastFrame().vertices()[1].position, (Vec2{200, 100}));
    EXPECT_EQ(rs.lastFrame().vertices()[1].color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(HitAt({190, 190}), o);
    mesh->hitTestTriangles = true;
    EXPECT_EQ(HitAt({190, 190}), nullptr);
    EXPECT_EQ(HitAt({110, 110}), o);
    EXPECT_THROW(mesh->SetMesh({{{0, 0}, vertex, {}}}, {0, 0, 1}), std::out_of_range);
    EXPECT_NEAR(Area(Frame()), 5000, 0.5f);  // the bad mesh was refused; the old one stays
}

TEST_F(Drawing, CameraCanvasesMapCanvasUnitsThroughTheirCamera) {
    GameObject* camObj = eng.world().CreateObject("Main Camera");
    camObj->transform().SetPosition({10, 20, -10});
    auto* cam = camObj->AddComponent<render::Camera>();
    cam->orthographicSize = 3;  // 600 pixels show 6 world units
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Handle<render::Camera>(cam);
    canvas->planeDistance = 5;
    GameObject* centre = eng.world().CreateObject("centre", &canvas->transform());
    centre->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    centre->AddComponent<Image>();
    eng.Step(1.0 / 60);
    Vec3 w = centre->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 20, 1e-4);
    EXPECT_NEAR(w.z, -5, 1e-4);
    EXPECT_NEAR(RectOf(*centre)->GetWorldCorners()[2].x - w.x, 0.5f, 1e-4);  // 50 px = 0.5 units
    EXPECT_EQ(RectOf(*centre)->ScreenRect(), (Rect{350, 250, 100, 100}));
    EXPECT_EQ(HitAt({360, 260}), centre);
    EXPECT_EQ(HitAt({340, 260}), nullptr);
    // Camera canvases draw in the world band, overlays above them.
    EXPECT_LT(canvas->drawOrder(), render::kOverlayOrder);
}

}  // namespace
}  // namespace engine::ui::testing
