// Scene documents that once broke the loader: each fails as a whole, says why with the file
// (and the field), and leaves the current scene in place. Inputs are fixtures under
// tests/fixtures/engine/BadScenes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/types.hpp"

namespace engine {
namespace {

TEST(BadSceneDocuments, FailAsAWholeAndTheCurrentSceneStays) {
    struct Case {
        const char* scene;
        const char* error;  // a fragment of the logged error
    };
    const Case cases[] = {
        {"Scenes/NumberBeyondDouble", "range of a double"},
        {"Scenes/Nested20000Levels", "nested deeper than 256 levels"},
        {"Scenes/VersionBeyond32Bits", "version 4294967297 is not supported"},
        {"Scenes/VersionAsFraction", "\"version\" must be a whole number, found a number (1.0)"},
        {"Scenes/LayerBeyond32Bits", "field 'layer': the integer 4294967297 is outside the range"},
        {"Scenes/LayerBelow32Bits", "field 'layer': the integer -2147483649 is outside the range"},
    };
    RegisterEngineTypes();
    EngineOptions options;
    options.dataRoots = {std::filesystem::path(EM_TEST_FIXTURES) / "engine" / "BadScenes"};
    Engine eng(std::move(options));
    ASSERT_TRUE(eng.world().LoadSceneNow("Scenes/Good"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        EXPECT_FALSE(eng.world().LoadSceneNow(c.scene));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(c.scene) + ".json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the current scene stays"));
        EXPECT_EQ(eng.world().activeScene().path, "Scenes/Good");
        EXPECT_NE(eng.world().Find("Kept"), nullptr);
    }
}

}  // namespace
}  // namespace engine
