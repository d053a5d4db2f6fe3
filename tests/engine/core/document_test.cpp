// Scene and template documents: building, nesting, references and the error messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Writes small JSON documents to a temporary directory, loads them through a real engine, and
// compares the built objects or the logged errors with what the text asked for. The fixture
// registers Fruit, whose fields cover numbers, text, an enum, a list, a colour and two kinds of
// handle, then starts the engine with that directory as its only data root. Good scenes mostly go
// through LoadSceneNow, which also wakes them, while bad ones are often handed to DocumentLoader
// directly so that the returned roots can be checked. Tests that rewrite one path clear the
// resource cache before building again.
enum class Mood { Happy, Sad };
}
// These strings are what a document may write for the enum; the error for an unknown one lists
// them in this order, "Happy, Sad".
EM_ENUM_NAMES(Mood, {"Happy", Mood::Happy}, {"Sad", Mood::Sad});

namespace {
struct Fruit : Component {
    int count = 0;
    float size = 1;
    std::string label;
    Mood mood = Mood::Happy;
    std::vector<int> ids;
    Color tint;
    Handle<GameObject> friendObject;
    Handle<Fruit> other;
    // Not registered as a field, so no document can set it: true here means that the hook really
    // ran.
    bool awake = false;
    void Awake() override { awake = true; }
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        // Documents name the component and its fields by these strings, not by the C++ members;
        // "friend" differs from friendObject because friend is a C++ keyword. Registration must
        // come before any document that uses "Fruit" is loaded.
        TypeRegistry::Get().Register<Fruit>("Fruit", [](TypeBuilder<Fruit>& b) {
            b.Field("count", &Fruit::count).Field("size", &Fruit::size).Field("label", &Fruit::label);
            b.Field("mood", &Fruit::mood).Field("ids", &Fruit::ids).Field("tint", &Fruit::tint);
            b.Field("friend", &Fruit::friendObject).Field("other", &Fruit::other);
        });
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, which is why TearDown deletes it.
        dir = fs::temp_directory_path() / ("doc_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Templates");
        fs::create_directories(dir / "Scenes");
        eng = std::make_unique<Engine>(EngineOptions{.dataRoots = {dir}});
    }
    void TearDown() override {
        // The engine goes before the directory, so it never outlives its data root.
        eng.reset();
        fs::remove_all(dir);
    }
    // Replaces any earlier content. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before a test loads it. The directory must exist already,
    // since ofstream creates none.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    fs::path dir;
    std::unique_ptr<Engine> eng;
};
}  // namespace

TEST_F(DocumentTest, SceneWithNestedTemplateAndReferencesLoadsAndWakes) {
    // The "friend" path starts at the template's own root name, "Apple", yet must still resolve in
    // instances that the scene renames to Apple_1 and Apple_2.
    Write("Templates/Apple.json", R"({"version": 1, "root": {
        "name": "Apple", "tag": "Fruit", "scale": 2,
        "components": [{"type": "Fruit", "fields": {"count": 3, "friend": "Apple/Leaf", "mood": "Sad"}}],
        "children": [{"name": "Leaf", "position": [0, 1]}]}})");
    // Apple_1's Fruit entry configures the component that came with the template instead of adding
    // a second one, so count 3 and label "first" end up together. Its "other" points at Apple_2,
    // which comes later in the text, so references can only be resolved once the later sibling
    // exists. The second template path uses a backslash (escaped for JSON) and must find the same
    // template.
    Write("Scenes/Orchard.json", R"({"version": 1, "objects": [
        {"name": "Tree", "position": [1, 2, 3], "rotation": 45, "children": [
            {"template": "Templates/Apple", "name": "Apple_1",
             "components": [{"type": "Fruit", "fields": {"label": "first", "other": "Tree/Apple_2"}}]},
            {"template": "Templates\\Apple", "name": "Apple_2", "active": false}]},
        {"name": "Basket", "components": [{"type": "Fruit", "fields": {
            "ids": [1, 2], "tint": "#FF000080", "size": 0.5, "friend": "Tree/Apple_1/Leaf"}}]}]})");
    ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Orchard"));
    World& w = eng->world();
    GameObject* a1 = w.Find("Tree/Apple_1");
    ASSERT_NE(a1, nullptr);
    auto* f1 = a1->GetComponent<Fruit>();
    EXPECT_TRUE(f1->awake);
    EXPECT_EQ(f1->count, 3);
    EXPECT_EQ(f1->label, "first");
    EXPECT_EQ(f1->mood, Mood::Sad);
    EXPECT_EQ(a1->tag(), "Fruit");
    // A reference inside the template points at this instance's own leaf.
    EXPECT_EQ(f1->friendObject.Get(), &a1->transform().GetChild(0).gameObject());
    // Inactive objects are built but not awake, and are not found by name.
    EXPECT_EQ(w.Find("Apple_2"), nullptr);
    // A path in a document reaches an inactive object, although Find by name does not.
    ASSERT_TRUE(f1->other);
    EXPECT_FALSE(f1->other->awake);
    auto* basket = w.Find("Basket")->GetComponent<Fruit>();
    EXPECT_EQ(basket->ids, (std::vector<int>{1, 2}));
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(basket->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(basket->friendObject.Get(), &a1->transform().GetChild(0).gameObject());
    // The template's single number 2 scales x and y and leaves z at 1. Tree sets no scale of its
    // own, so the world scale stays the same.
    EXPECT_TRUE(NearlyEqual(a1->transform().lossyScale(), {2, 2, 1}));

    // Instantiating the template itself: "Apple(Clone)", wakes at once.
    auto tpl = eng->resources().Load<Template>("Templates/Apple");
    ASSERT_TRUE(tpl);
    GameObject* c = w.Instantiate(*tpl->root);
    EXPECT_EQ(c->name(), "Apple(Clone)");
    EXPECT_TRUE(c->GetComponent<Fruit>()->awake);
    // The template's root is only a source for copies; instantiating it must not wake the
    // original.
    EXPECT_FALSE(tpl->root->GetComponent<Fruit>()->awake);
}

// A layout reuses a shared template and reaches into it: a child entry marked "merge" changes
// the template's child of that name in place (components, transform, activity, more children),
// at any depth; the template itself stays as it was.
TEST_F(DocumentTest, MergedChildEntriesChangeTheNestedTemplatesChildrenInPlace) {
    Write("Templates/Scale.json", R"({"version": 1, "root": {"name": "Scale", "children": [
        {"name": "Left", "position": [-2, 0], "children": [{"name": "Pan", "components": [{"type": "Fruit", "fields": {"count": 1}}]}]},
        {"name": "Right", "position": [2, 0]}]}})");
    // Only entries with "merge": true look for an existing child. Basket has no such key and is
    // added beside Pan; the first "Right" moves the template's child, while the second, with
    // false, adds another child of the same name.
    Write("Scenes/Shop.json", R"({"version": 1, "objects": [
        {"template": "Templates/Scale", "name": "BigScale", "children": [
            {"name": "Left", "merge": true, "children": [
                {"name": "Pan", "merge": true, "active": false, "components": [{"type": "Fruit", "fields": {"label": "pan"}}]},
                {"name": "Basket", "components": [{"type": "Fruit", "fields": {"friend": "BigScale/Right"}}]}]},
            {"name": "Right", "merge": true, "position": [3, 1]},
            {"name": "Right", "merge": false}]}]})");
    ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Shop"));
    GameObject* scale = eng->world().Find("BigScale");
    ASSERT_NE(scale, nullptr);
    ASSERT_EQ(scale->children().size(), 3u);  // Left, Right and the unmerged second "Right"
    Transform& left = scale->transform().GetChild(0);
    ASSERT_EQ(left.childCount(), 2);
    GameObject& pan = left.GetChild(0).gameObject();
    EXPECT_EQ(pan.name(), "Pan");
    EXPECT_FALSE(pan.activeSelf());
    // The template's count survives because the merged entry sets only the label.
    EXPECT_EQ(pan.GetComponent<Fruit>()->count, 1);
    EXPECT_EQ(pan.GetComponent<Fruit>()->label, "pan");
    EXPECT_EQ(pan.components().size(), 2u);  // its transform and the one Fruit, configured in place
    auto* basket = left.GetChild(1).gameObject().GetComponent<Fruit>();
    ASSERT_NE(basket, nullptr);
    // Two children are now called "Right"; the path resolves to the first, at index 1.
    EXPECT_EQ(basket->friendObject.Get(), &scale->transform().GetChild(1).gameObject());
    EXPECT_TRUE(NearlyEqual(scale->transform().GetChild(1).localPosition(), {3, 1, 0}));
    auto tpl = eng->resources().Load<Template>("Templates/Scale");
    EXPECT_EQ(tpl->root->transform().GetChild(0).childCount(), 1);

    struct Case {
        const char* child;
        const char* message;
    } cases[] = {
        {R"({"name": "Middle", "merge": true})",
         "object 'S/Middle': field 'merge': no child named \"Middle\" to merge into (the children here: \"Left\", \"Right\")"},
        {R"({"merge": true})", "field 'name': a merged child needs the \"name\""},
        {R"({"name": "Left", "merge": true, "template": "Templates/Scale"})", "cannot name a template"},
        {R"({"name": "Left", "merge": "yes"})", "\"merge\" must be true or false"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.child);
        // The case's child is placed under an instance named S, hence the object path 'S/Middle'
        // in the first message.
        Write("Scenes/Bad.json", std::string(R"({"version": 1, "objects": [{"template": "Templates/Scale", "name": "S", "children": [)") +
                                     c.child + "]}]}");
        // The same path gets new text each round, so nothing kept from the round before may answer
        // for it.
        eng->resources().ClearCache();
        LogCapture log;
        std::vector<std::unique_ptr<GameObject>> roots;
        EXPECT_FALSE(DocumentLoader(eng->resources()).BuildScene("Scenes/Bad", roots));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    // An object at the top of a scene has no template parent whose child it could change.
    Write("Scenes/Bad.json", R"({"version": 1, "objects": [{"name": "A", "merge": true}]})");
    eng->resources().ClearCache();
    LogCapture log;
    std::vector<std::unique_ptr<GameObject>> roots;
    EXPECT_FALSE(DocumentLoader(eng->resources()).BuildScene("Scenes/Bad", roots));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "belongs on a child entry"));
}

TEST_F(DocumentTest, ErrorsNameFileObjectAndFieldAndTheLoadFails) {
    struct Case {
        const char* body;
        const char* message;
    } cases[] = {
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A': field 'components[0]': unknown component type \"Nope\""},
        {R"({"version": 1, "objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Fruit", "fields": {"count": "three"}}]}]}]})",
         "object 'A/B': field 'Fruit.count': expected an integer, found a string"},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Fruit", "fields": {"colour": 1}}]}]})",
         "field 'Fruit.colour': unknown field of Fruit"},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Fruit", "fields": {"mood": "Grumpy"}}]}]})",
         "unknown value \"Grumpy\" (one of: Happy, Sad)"},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Fruit", "fields": {"friend": "A/Ghost"}}]}]})",
         "field 'Fruit.friend': no object at path \"A/Ghost\""},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Fruit", "fields": {"ids": [1, "x"]}}]}]})",
         "field 'Fruit.ids[1]': expected an integer"},
        {R"({"version": 1, "objects": [{"name": "A", "template": "Templates/Missing"}]})", "no template"},
        {R"({"version": 2, "objects": []})", "version 2 is not supported"},
        {R"({"version": 1, "objects": [{"name": "A", "colour": "red"}]})", "object 'A': field 'colour': unknown key"},
    };
    // Paths in the messages follow the nesting: B inside A is reported as 'A/B', and the bad entry
    // in [1, "x"] as ids[1], counted from zero.
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        Write("Scenes/Bad.json", c.body);
        eng->resources().ClearCache();
        LogCapture log;
        std::vector<std::unique_ptr<GameObject>> roots;
        EXPECT_FALSE(DocumentLoader(eng->resources()).BuildScene("Scenes/Bad", roots));
        // A failed build hands back no half-built objects.
        EXPECT_TRUE(roots.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.json"));
    }
}

TEST_F(DocumentTest, FailedSceneLoadKeepsTheCurrentScene) {
    Write("Scenes/Good.json", R"({"version": 1, "objects": [{"name": "Keep"}]})");
    // X itself is well formed and only its component type is unknown, so the load fails partway
    // through an object. The old scene must not have been taken down by then.
    Write("Scenes/Broken.json", R"({"version": 1, "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Good"));
    LogCapture log;
    EXPECT_FALSE(eng->world().LoadSceneNow("Scenes/Broken"));
    EXPECT_NE(eng->world().Find("Keep"), nullptr);
    EXPECT_EQ(eng->world().activeScene().name, "Good");
}

namespace {
// A plain record rather than a component: Describe supplies the names that its document uses under
// "fields".
struct Palette {
    std::string title;
    std::vector<Color> colors;
    static void Describe(FieldList<Palette>& f) { f.Field("title", &Palette::title).Field("colors", &Palette::colors); }
};
}  // namespace

TEST_F(DocumentTest, DataAssetLoadsItsRecordOrNamesTheBadField) {
    // A colour may be a hex string or an array of channels. The array gives no alpha and must
    // equal Color(0, 1, 0), so both fall back to the same alpha.
    Write("Palette.json", R"({"version": 1, "fields": {"title": "Fruit", "colors": ["#FF0000", [0, 1, 0]]}})");
    Write("Broken.json", R"({"version": 1, "fields": {"title": 3}})");
    RegisterDataAsset<Palette>(eng->resources());
    auto p = eng->resources().Load<Palette>("Palette");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title, "Fruit");
    ASSERT_EQ(p->colors.size(), 2u);
    EXPECT_EQ(p->colors[1], Color(0, 1, 0));
    LogCapture log;
    EXPECT_FALSE(eng->resources().Load<Palette>("Broken"));
    // The object path is empty because a data asset has no objects; the field path starts at
    // "fields" instead.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json: object '': field 'fields.title': expected a string"));
}
