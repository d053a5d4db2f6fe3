/*
 * Checks how resource paths become files: a path is normalised, looked up in a list of root
 * folders in order, then read as text, parsed as JSON or handed to a loader registered for a type.
 * The fixture writes two roots, and a folder outside both, to a temporary directory, so each
 * expected result follows from where a file was put. Failed loads are checked by their empty
 * result and by the log, so a LogCapture is created before the calls whose messages it examines.
 * The scene test runs a whole Engine over the same folders, since cached resources are released on
 * a scene change.
 */
#include "engine/resources.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

TEST(ResourcesNormalise, SeparatorsCollapseAndEscapesAreRefused) {
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    // A ".." cancels the part before it and is refused once nothing is left to cancel: in
    // "a/../../b" the first removes "a" and the second would climb out. Paths that start at a root
    // or a drive are refused, and so are those that reduce to nothing, such as "a/..".
    const Case cases[] = {
        {"A\\B/C", "A/B/C"},
        {"ui//buttons///ok", "ui/buttons/ok"},
        {"./a/./b/", "a/b"},
        {"a/b/../c", "a/c"},
        {"a\\..\\b", "b"},
        {"..\\..\\etc\\passwd", std::nullopt},
        {"a/../../b", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\server\\share", std::nullopt},
        {"C:\\data\\x", std::nullopt},
        {"", std::nullopt},
        {"./", std::nullopt},
        {"a/..", std::nullopt},
        {"..", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::Normalise(c.path), c.expected) << c.path;
}

// Keeps both arguments its loader received, so a test can compare the file found with the path
// asked for.
struct Sprite {
    std::string file;
    std::string path;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests running in parallel out of each other's folders.
        base_ = fs::temp_directory_path() /
                ("resources_test_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed never reached TearDown, and process ids are reused.
        fs::remove_all(base_);
        first_ = base_ / "first";
        second_ = base_ / "second";
        Write(first_ / "levels/one.json", R"({"rows": 1})");
        // The same name in both roots with different text shows which root answered.
        Write(first_ / "levels/shared.txt", "from first");
        Write(second_ / "levels/shared.txt", "from second");
        Write(second_ / "levels/two.csv", "\xEF\xBB\xBFn\n2\n");
        Write(second_ / "levels/broken.json", "{\"rows\": 1,, }");
        Write(second_ / "levels/.hidden", "");
        Write(second_ / "art/apple.png", "png");
        Write(base_ / "outside/secret.txt", "secret");
        resources_.SetRoots({first_, second_});
    }
    void TearDown() override { fs::remove_all(base_); }

    static void Write(const fs::path& file, const std::string& text) {
        // The stream is a temporary, closed at the end of its statement, so the file is complete
        // when Write returns. Binary mode keeps the bytes exactly as given.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base_, first_, second_;
    Resources resources_;
};

TEST_F(ResourcesTest, FirstRootWinsAndExtensionsAreTriedInOrder) {
    EXPECT_EQ(resources_.LoadText("levels/shared"), "from first");
    EXPECT_EQ(resources_.LoadText("levels\\two"), "n\n2\n");  // second root, byte-order mark removed
    // Extensions work with or without the dot; there is no "levels/one.txt", so the second one
    // matches.
    EXPECT_EQ(resources_.Find("levels/one", {"txt", ".json"}), first_ / "levels/one.json");
    resources_.SetRoots({second_, first_});
    EXPECT_EQ(resources_.LoadText("levels/shared"), "from second");

    EXPECT_TRUE(resources_.Exists("levels"));
    EXPECT_TRUE(resources_.Exists("art/apple"));
    EXPECT_FALSE(resources_.Exists("art/pear"));
    // Both roots are merged and sorted without extensions: "shared" appears once, and the dot file
    // not at all.
    EXPECT_EQ(resources_.List("levels"),
              (std::vector<std::string>{"levels/broken", "levels/one", "levels/shared", "levels/two"}));
    EXPECT_EQ(resources_.List(""), (std::vector<std::string>{}));  // only folders at the top
}

TEST_F(ResourcesTest, MissingAndBrokenFilesAreLoggedWithTheirNames) {
    LogCapture log;
    EXPECT_EQ(resources_.LoadText("levels/none"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "levels/none"));
    EXPECT_EQ(resources_.LoadJson("levels/one")->at("rows"), 1);
    EXPECT_EQ(resources_.LoadJson("levels/broken"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (second_ / "levels/broken.json").string()));
    // Counting from 1, the second comma of {"rows": 1,, } is byte 12.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "at byte 12"));
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefused) {
    // These paths contain no "..", so normalising lets them through; only following the links
    // shows that the first two end outside the roots.
    fs::create_symlink(base_ / "outside", first_ / "escape");
    fs::create_symlink(base_ / "outside/secret.txt", first_ / "levels/linked.txt");
    fs::create_symlink(first_ / "levels/one.json", first_ / "levels/inside.json");
    LogCapture log;
    EXPECT_EQ(resources_.LoadText("../outside/secret"), std::nullopt);
    EXPECT_EQ(resources_.LoadText("escape/secret"), std::nullopt);
    EXPECT_EQ(resources_.LoadText("levels/linked"), std::nullopt);
    EXPECT_FALSE(resources_.Exists("escape"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "../outside/secret"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "escape/secret"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels/linked"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // refusals are errors, not "missing"
    // A link that stays inside the root is an ordinary file.
    EXPECT_TRUE(resources_.LoadJson("levels/inside").has_value());
    EXPECT_EQ(resources_.List("levels").size(), 5u);  // the escaping link is left out
}

TEST_F(ResourcesTest, TypedLoaderIsCachedByTypeAndNormalisedPath) {
    int loads = 0;
    resources_.RegisterLoader<Sprite>({".png", ".jpg"}, [&](const fs::path& file, const std::string& path) {
        ++loads;
        return std::make_shared<Sprite>(Sprite{file.string(), path});
    });
    auto apple = resources_.Load<Sprite>("art/apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->file, (second_ / "art/apple.png").string());
    EXPECT_EQ(apple->path, "art/apple");
    // Two backslashes collapse to one slash, giving the same cache key; the comparison is of
    // pointers, so it must be the same object.
    EXPECT_EQ(resources_.Load<Sprite>("art\\\\apple"), apple);
    EXPECT_EQ(loads, 1);
    resources_.ClearCache();
    // The old sprite is still held by "apple", so a new one cannot reuse its address and the
    // pointers must differ.
    EXPECT_NE(resources_.Load<Sprite>("art/apple"), apple);
    EXPECT_EQ(loads, 2);

    LogCapture log;
    EXPECT_EQ(resources_.Load<Sprite>("art/pear"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "art/pear"));
    EXPECT_EQ(resources_.Load<int>("art/apple"), nullptr);  // no loader for int
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loader is registered for int"));

    resources_.RegisterLoader<Sprite>({".png"}, [](const fs::path&, const std::string&) -> std::shared_ptr<Sprite> {
        throw std::runtime_error("bad header");
    });
    EXPECT_EQ(resources_.Load<Sprite>("art/apple"), nullptr);  // the new loader replaced the cached sprite
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad header"));
}

TEST_F(ResourcesTest, WhatOnlyTheCacheHoldsGoesAtTheNextSceneAndWhatIsUsedStays) {
    int loads = 0;
    auto loader = [&](const fs::path& file, const std::string& path) {
        ++loads;
        return std::make_shared<Sprite>(Sprite{file.string(), path});
    };
    Write(first_ / "Scenes/A.json", R"({"version": 1, "objects": [{"name": "a"}]})");
    Write(first_ / "Scenes/B.json", R"({"version": 1, "objects": [{"name": "b"}]})");
    // Written here and not in SetUp, because other tests rely on "art/pear" being missing.
    Write(first_ / "art/pear.png", "png");
    EngineOptions options;
    options.dataRoots = {first_, second_};
    Engine eng(std::move(options));
    eng.resources().RegisterLoader<Sprite>({".png"}, loader);
    ASSERT_TRUE(eng.world().LoadSceneNow("Scenes/A"));
    std::shared_ptr<Sprite> kept = eng.resources().Load<Sprite>("art/apple");
    // The returned pointer is dropped at once, leaving the cache as the only owner, while "kept"
    // still shares the apple.
    eng.resources().Load<Sprite>("art/pear");  // used by scene A alone, and gone with it
    eng.RunFrames(1);
    EXPECT_EQ(eng.resources().CachedCount(), 2u);  // no scene change yet: both stay

    eng.world().LoadScene("Scenes/B");
    eng.RunFrames(1);
    EXPECT_EQ(eng.resources().CachedCount(), 1u);
    EXPECT_EQ(eng.resources().Load<Sprite>("art/apple"), kept);
    // One load each for apple and pear; the apple just asked for came from the cache.
    EXPECT_EQ(loads, 2);
    eng.resources().Load<Sprite>("art/pear");
    EXPECT_EQ(loads, 3);  // read again
}

TEST_F(ResourcesTest, ALoaderThatNeedsItsOwnResourceIsStopped) {
    resources_.RegisterLoader<Sprite>({".png"}, [&](const fs::path& file, const std::string& path) {
        // Asks for the very path being loaded, which would recurse without end if it were not
        // refused. The refusal returns null, so the loader goes on to build the sprite itself.
        auto inner = resources_.Load<Sprite>(path);
        return inner ? inner : std::make_shared<Sprite>(Sprite{file.string(), path});
    });
    LogCapture log;
    auto sprite = resources_.Load<Sprite>("art/apple");
    EXPECT_TRUE(sprite);  // the inner call was refused, the outer one finished
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cycle"));
}

}  // namespace
}  // namespace engine
