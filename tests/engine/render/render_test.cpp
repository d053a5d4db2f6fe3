#include "engine/render/render_system.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/image_download.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/png_check.hpp"
#include "engine/render/pointer_translator.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"

namespace engine::render {
namespace {
namespace fs = std::filesystem;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBackground{0.2f, 0.2f, 0.2f, 1};

// A w x h texture of one colour.
std::shared_ptr<Texture> Solid(int w, int h, Color c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        for (float v : {c.r, c.g, c.b, c.a}) px.push_back(uint8_t(v * 255));
    return Texture::FromPixels(w, h, std::move(px));
}

::testing::AssertionResult ColorNear(Color actual, Color expected, float eps = 2.5f / 255) {
    if (NearlyEqual(actual.r, expected.r, eps) && NearlyEqual(actual.g, expected.g, eps) &&
        NearlyEqual(actual.b, expected.b, eps) && NearlyEqual(actual.a, expected.a, eps))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.ToHex() << ", expected " << expected.ToHex();
}

// An offscreen 200x100 frame whose camera maps one world unit to one pixel, world origin at the
// centre of the screen.
struct Offscreen : ::testing::Test {
    Engine eng;
    std::unique_ptr<RenderSystem> rs;
    Camera* camera = nullptr;

    void SetUp() override {
        RegisterEngineTypes();
        rs = MakeOffscreenRenderer(eng, 200, 100);
        ASSERT_TRUE(rs);
        GameObject* cam = eng.world().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 50;
        camera->backgroundColor = kBackground;
    }
    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Texture> tex, Vec3 at,
                              Transform* parent = nullptr) {
        GameObject* o = eng.world().CreateObject(name);
        if (parent) o->transform().SetParent(parent, false);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::make_shared<Sprite>(name, std::move(tex), Rect{}, 1.f);  // 1 pixel per unit
        return r;
    }
    Color At(int x, int y) const { return rs->PixelAt(x, y); }
};

TEST_F(Offscreen, ScreenshotHasTheSpriteTheQuadAndTheBackgroundWhereExpected) {
    // A 40x20 sprite, left half blue and right half green, centred 40 units left of the origin.
    auto tex = Solid(40, 20, kBlue);
    std::vector<uint8_t> green(20 * 20 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    tex->Update(20, 0, 20, 20, green);
    AddSprite("halves", tex, {-40, 0, 0});
    // A half-transparent red quad from a later source, over the sprite's right half and beyond.
    rs->AddDrawSource(kOverlayOrder, [](DrawList& l) { l.Quad(nullptr, {70, 45, 50, 10}, {0, 0, 1, 1}, {1, 0, 0, 0.5f}); });
    eng.Step(1.0 / 60);

    // Screen x = 100 + world x; the sprite spans x 40..80, y 40..60.
    EXPECT_TRUE(ColorNear(At(45, 50), kBlue));
    EXPECT_TRUE(ColorNear(At(75, 42), kGreen));
    EXPECT_TRUE(ColorNear(At(78, 50), {0.5f, 0.5f, 0, 1}, 4.f / 255));  // red over green
    EXPECT_TRUE(ColorNear(At(110, 50), Lerp(kBackground, kRed, 0.5f), 4.f / 255));
    EXPECT_TRUE(ColorNear(At(5, 5), kBackground));
    EXPECT_TRUE(ColorNear(At(45, 65), kBackground));  // just above the sprite: y is up

    fs::path png = fs::temp_directory_path() / ("render_shot_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(rs->WriteScreenshot(png));
    auto back = LoadTextureFile(png);
    fs::remove(png);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 200);
    ASSERT_EQ(back->height(), 100);
    EXPECT_TRUE(ColorNear(back->PixelAt(45, 100 - 1 - 50), kBlue));  // the file's rows run top down
    EXPECT_TRUE(ColorNear(back->PixelAt(75, 100 - 1 - 42), kGreen));

    // New pixels in the same texture show in the next frame even though the geometry is the same.
    tex->Update(0, 0, 20, 20, green);
    eng.Step(1.0 / 60);
    EXPECT_TRUE(ColorNear(At(45, 50), kGreen));
}

TEST_F(Offscreen, SiblingsDrawInHierarchyOrderAndSortingOrderComesFirst) {
    GameObject* root = eng.world().CreateObject("root");
    auto* a = AddSprite("a", Solid(20, 20, kRed), {0, 0, 0}, &root->transform());
    auto* b = AddSprite("b", Solid(20, 20, kGreen), {5, 0, 0}, &root->transform());
    auto* c = AddSprite("c", Solid(20, 20, kBlue), {-5, 0, 0});
    c->sortingOrder = -1;  // last in the hierarchy, but drawn first

    auto names = [] {
        std::string s;
        for (auto* r : SpritesInDrawOrder()) s += r->gameObject().name();
        return s;
    };
    EXPECT_EQ(names(), "cab");
    eng.Step(1.0 / 60);
    EXPECT_TRUE(ColorNear(At(103, 50), kGreen));  // b over a
    EXPECT_TRUE(ColorNear(At(92, 50), kRed));     // a over c

    b->transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "cba");
    eng.Step(1.0 / 60);
    EXPECT_TRUE(ColorNear(At(103, 50), kRed));

    a->sortingOrder = -2;
    b->gameObject().SetActive(false);
    EXPECT_EQ(names(), "ac");
    eng.Step(1.0 / 60);
    EXPECT_TRUE(ColorNear(At(92, 50), kBlue));
}

TEST_F(Offscreen, DrawSourcesRunInOrderAndAFaultySourceIsSkipped) {
    std::string order;
    rs->AddDrawSource(5, [&](DrawList&) { order += "5"; });
    int removed = rs->AddDrawSource(1, [&](DrawList&) { order += "x"; });
    rs->AddDrawSource(-3, [&](DrawList& l) {
        order += "-3";
        l.PushClip({0, 0, 10, 10});
        throw std::runtime_error("broken source");
    });
    rs->AddDrawSource(5, [&](DrawList& l) {
        order += "5b";
        l.PushClip({10, 10, 20, 20});
        l.Quad(nullptr, {0, 0, 200, 100}, {0, 0, 1, 1}, kRed);  // only 10..30 x 10..30 shows
        l.PopClip();
    });
    rs->RemoveDrawSource(removed);
    LogCapture log;
    eng.Step(1.0 / 60);
    EXPECT_EQ(order, "-355b");  // the world sprites (order 0) ran between -3 and 5
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken source"));
    EXPECT_EQ(rs->lastFrame().clipDepth(), 0);  // the thrower's clip was unwound
    EXPECT_TRUE(ColorNear(At(20, 20), kRed));
    EXPECT_TRUE(ColorNear(At(40, 20), kBackground));
    EXPECT_TRUE(ColorNear(At(5, 5), kBackground));
}

TEST(DrawList, BadGeometryThrowsAndAddsNothing) {
    DrawList l;
    const Vertex v[3] = {};
    const int outside[3] = {0, 1, 3}, partial[2] = {0, 1};
    EXPECT_THROW(l.Triangles(nullptr, v, outside), std::out_of_range);
    EXPECT_THROW(l.Triangles(nullptr, v, partial), std::out_of_range);
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(l.vertices().empty());
    EXPECT_THROW(l.PopClip(), std::logic_error);
    EXPECT_THROW(Texture::FromPixels(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
    auto t = Solid(4, 4, kRed);
    EXPECT_THROW(t->Update(3, 0, 2, 1, std::vector<uint8_t>(8)), std::out_of_range);
    EXPECT_TRUE(ColorNear(t->PixelAt(3, 0), kRed));
}

TEST(Camera, ScreenAndWorldRoundTripAtADepth) {
    Engine eng;
    struct Case {
        int w, h;
        Vec3 cameraAt;
        float size;
    };
    for (const Case& c : {Case{200, 100, {0, 0, -10}, 50}, Case{1280, 720, {3.5f, -2, -10}, 5},
                          Case{720, 1280, {-100, 40, 2}, 7.25f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto rs = MakeOffscreenRenderer(eng, c.w, c.h);
        ASSERT_TRUE(rs);
        GameObject* o = eng.world().CreateObject("cam");
        o->transform().SetPosition(c.cameraAt);
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = c.size;

        EXPECT_TRUE(NearlyEqual(cam->WorldToScreenPoint(c.cameraAt + Vec3{0, 0, 4}), {c.w / 2.f, c.h / 2.f, 4}));
        // The top edge of the view is orthographicSize above the camera; x follows the aspect.
        Vec3 topRight = cam->ScreenToWorldPoint({float(c.w), float(c.h), 10});
        EXPECT_TRUE(NearlyEqual(topRight, c.cameraAt + Vec3{c.size * c.w / c.h, c.size, 10}, 1e-3f));
        for (Vec3 p : {Vec3{0, 0, 1}, Vec3{17.25f, 3, 5}, Vec3{-8, 0.5f, 0}}) {
            Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            EXPECT_TRUE(NearlyEqual(back, p, 1e-3f)) << p.x << "," << p.y << "," << p.z;
        }
        eng.world().DestroyImmediate(o);
    }
}

TEST(Sprite, LoadsByPathFromGeneratedDataAndHitTestsItsAlpha) {
    Engine eng;  // no renderer: sprites keep their pixels for hit tests
    auto apple = eng.resources().Load<Sprite>("Sprites/Demo/apple");
    ASSERT_TRUE(apple);  // made from data/Sprites/Demo/apple.svg by the build
    EXPECT_EQ(apple->name(), "apple");
    EXPECT_EQ(apple->path(), "Sprites/Demo/apple");
    EXPECT_EQ(apple->size(), Vec2(128, 128));
    EXPECT_EQ(apple->worldSize(), Vec2(1.28f, 1.28f));
    EXPECT_GT(apple->AlphaAt({0.5f, 0.5f}), 0.99f);
    EXPECT_EQ(apple->AlphaAt({0.02f, 0.02f}), 0.f);
    EXPECT_EQ(apple->AlphaAt({1.5f, 0.5f}), 0.f);

    // Texture coordinates have y up: (0,0) is the bottom-left pixel of the image.
    std::vector<uint8_t> px(2 * 2 * 4, 0);
    px[(1 * 2 + 0) * 4 + 3] = 255;  // image row 1 (the bottom row), column 0
    Sprite s("corner", Texture::FromPixels(2, 2, px));
    EXPECT_EQ(s.AlphaAt({0.1f, 0.1f}), 1.f);
    EXPECT_EQ(s.AlphaAt({0.1f, 0.9f}), 0.f);
    EXPECT_EQ(s.AlphaAt({1.f, 0.f}), 0.f);
}

TEST(Sprite, MissingOrBrokenFilesGiveNullWithAMessage) {
    fs::path dir = fs::temp_directory_path() / ("render_data_" + std::to_string(getpid()));
    fs::create_directories(dir / "Sprites");
    std::ofstream(dir / "Sprites" / "broken.png") << "not a png";
    Engine eng(EngineOptions{.dataRoots = {dir}});
    LogCapture log;
    EXPECT_FALSE(eng.resources().Load<Sprite>("Sprites/absent"));
    EXPECT_TRUE(log.Contains("Sprites/absent"));
    EXPECT_FALSE(eng.resources().Load<Sprite>("Sprites/broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
    // A sprite renderer with no sprite draws nothing and does not fail the frame.
    RegisterEngineTypes();
    auto rs = MakeOffscreenRenderer(eng, 16, 16);
    eng.world().CreateObject("cam")->AddComponent<Camera>();
    eng.world().CreateObject("empty")->AddComponent<SpriteRenderer>();
    log.Clear();
    eng.Step(1.0 / 60);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    fs::remove_all(dir);
}

TEST(Sprite, APngWhoseChunkClaimsMoreThanTheFileIsRefusedBeforeDecoding) {
    // 47 bytes: the header, then a text chunk claiming 1 MiB (the decoder read past the end of
    // it for ever).
    const std::vector<uint8_t> bytes{
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
        0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
        0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x10, 0x00,
        0x00, 0x74, 0x45, 0x58, 0x74, 0x54, 0x69, 0x74, 0x6c, 0x65, 0x00,
    };
    ASSERT_EQ(bytes.size(), 47u);
    const fs::path root = fs::temp_directory_path() / ("bad_images_" + std::to_string(getpid()));
    fs::create_directories(root / "BadImages");
    {
        std::ofstream out(root / "BadImages" / "chunk_claims_1MiB.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Engine eng(EngineOptions{.dataRoots = {root}});
    LogCapture log;
    EXPECT_FALSE(eng.resources().Load<Sprite>("BadImages/chunk_claims_1MiB"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "chunk 'tEXt' at byte 33 claims 1048576 bytes"));
    fs::remove_all(root);

    EXPECT_TRUE(CheckPngStructure(bytes));
    DownloadedImage image = DecodeImage({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, 1024);
    EXPECT_EQ(image.failure, NetFailure::NotAnImage);
    EXPECT_NE(image.message.find("claims 1048576 bytes"), std::string::npos) << image.message;

    // A sound file passes; cut before its end chunk, or with a header of 0 pixels, it does not.
    const fs::path file = fs::temp_directory_path() / ("png_check_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(WritePng(file, 2, 2, Solid(2, 2, kRed)->pixels()));
    std::ifstream written(file, std::ios::binary);
    std::vector<uint8_t> good{std::istreambuf_iterator<char>(written), {}};
    fs::remove(file);
    EXPECT_FALSE(CheckPngStructure(good));
    EXPECT_TRUE(CheckPngStructure(std::span(good).first(good.size() - 12)));
    std::vector<uint8_t> empty = good;
    std::fill(empty.begin() + 16, empty.begin() + 20, uint8_t(0));
    EXPECT_TRUE(CheckPngStructure(empty));
}

TEST(Texture, AFileTextureDecodesWhenNeededAndLetsItsPixelsGoOnceARendererHoldsThem) {
    const fs::path file = fs::temp_directory_path() / ("lazy_texture_" + std::to_string(getpid()) + ".png");
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 2; ++i)
        for (uint8_t v : {uint8_t(40 * i), uint8_t(200), uint8_t(10), uint8_t(i == 0 ? 0 : 255)}) rgba.push_back(v);
    ASSERT_TRUE(WritePng(file, 4, 2, rgba));
    LogCapture log;

    auto t = LoadTextureFile(file, Decode::WhenDrawn);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    EXPECT_FALSE(t->HoldsPixels());  // measured, not decoded
    EXPECT_EQ(t->pixels(), rgba);    // decoded on first need
    EXPECT_TRUE(t->DropColours());
    EXPECT_FALSE(t->HoldsPixels());
    // A hit test reads the alpha back; the colours come back whole when a renderer needs them.
    EXPECT_FLOAT_EQ(t->PixelAt(0, 0).a, 0.f);
    EXPECT_FLOAT_EQ(t->PixelAt(1, 0).a, 1.f);
    EXPECT_FALSE(t->HoldsPixels());
    EXPECT_TRUE(t->EnsureColours());
    EXPECT_EQ(t->pixels(), rgba);
    // Updated pixels are no longer the file's: they stay.
    t->Update(0, 0, 1, 1, std::vector<uint8_t>{1, 2, 3, 4});
    EXPECT_FALSE(t->DropColours());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // A file that is replaced by another picture is not drawn, with one error.
    auto later = LoadTextureFile(file, Decode::WhenDrawn);
    ASSERT_TRUE(WritePng(file, 2, 2, std::vector<uint8_t>(16, 255)));
    EXPECT_FALSE(later->EnsureColours());
    EXPECT_FALSE(later->EnsureColours());
    EXPECT_EQ(later->PixelAt(1, 1).a, 0.f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    fs::remove(file);
}

TEST(PointerTranslator, TouchAndMouseBecomeOnePrimaryPointer) {
    PointerTranslator t;
    t.SetScreenHeight(100);
    using A = PointerAction;
    auto is = [](std::optional<PointerEvent> e, A action, Vec2 at, int id) {
        return e && e->action == action && e->position == at && e->pointerId == id;
    };
    // A finger is the primary pointer; the mouse copy SDL makes of it is dropped.
    EXPECT_TRUE(is(t.FingerDown(7, {10, 20}), A::Down, {10, 80}, 0));
    EXPECT_FALSE(t.MouseDown({10, 20}, true, /*fromTouch=*/true));
    EXPECT_FALSE(t.MouseMove({11, 20}, false));  // no real mouse moves the primary mid-touch
    EXPECT_TRUE(is(t.FingerDown(8, {50, 50}), A::Down, {50, 50}, 1));  // a second finger
    EXPECT_TRUE(is(t.FingerMove(7, {12, 30}), A::Move, {12, 70}, 0));
    EXPECT_TRUE(is(t.FingerUp(7, {12, 30}), A::Up, {12, 70}, 0));
    EXPECT_FALSE(t.FingerMove(7, {0, 0}));
    // The mouse: left button only; hover moves are reported.
    EXPECT_FALSE(t.MouseDown({1, 1}, /*left=*/false, false));
    EXPECT_TRUE(is(t.MouseMove({30, 40}, false), A::Move, {30, 60}, 0));
    EXPECT_TRUE(is(t.MouseDown({30, 40}, true, false), A::Down, {30, 60}, 0));
    EXPECT_TRUE(is(t.FingerDown(9, {5, 5}), A::Down, {5, 95}, 2));  // mouse holds the primary; finger 8 still has 1
    auto cancelled = t.CancelAll();
    ASSERT_EQ(cancelled.size(), 3u);
    EXPECT_EQ(cancelled[0].pointerId, 0);
    EXPECT_FALSE(t.MouseUp({30, 40}, true, false));  // nothing held any more
}

TEST(WindowRenderer, RunsOnSdlsDummyVideoDriverWithoutADisplay) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // the window code path, with no display attached
    Engine eng;
    const Color kBackgroundOfWindow = Color::Black();  // no camera: the render system's clear colour
    auto rs = OpenWindowRenderer(eng, {.title = "test", .width = 64, .height = 48});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->screenSize(), Vec2(64, 48));
    rs->AddDrawSource(0, [](DrawList& l) { l.Quad(nullptr, {0, 0, 32, 48}, {0, 0, 1, 1}, kGreen); });
    eng.Step(1.0 / 60);
    EXPECT_TRUE(ColorNear(rs->PixelAt(10, 10), kGreen));
    EXPECT_FALSE(rs->PollEvents());
    double dt = rs->Present(100);
    EXPECT_GE(dt, 0.009);  // paced to at most 100 frames a second
    eng.Step(1.0 / 60);    // an unchanged frame is not drawn again...
    rs->Present(0);
    EXPECT_TRUE(ColorNear(rs->PixelAt(40, 10), kBackgroundOfWindow));  // ...yet a screenshot still has it
    EXPECT_TRUE(ColorNear(rs->PixelAt(10, 10), kGreen));
    rs->ToggleFullscreen();
    rs->ToggleFullscreen();
    eng.Step(1.0 / 60);
    EXPECT_EQ(rs->frameCount(), 3u);
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {
TEST_F(Offscreen, DrawingBehindTheWorldSpritesIsNotClearedByTheCamera) {
    // A source below the world band (a camera canvas with a negative sorting order) shows where
    // no sprite covers it; the camera's background is cleared before it, not over it.
    rs->AddDrawSource(kWorldDrawOrder - 1, [](DrawList& list) { list.Quad(nullptr, {0, 0, 50, 50}, {0, 0, 1, 1}, kRed); });
    eng.Step(1.0 / 60);
    EXPECT_TRUE(ColorNear(At(10, 10), kRed));
    EXPECT_TRUE(ColorNear(At(150, 80), kBackground));
}
}  // namespace
}  // namespace engine::render
