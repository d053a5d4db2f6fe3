// The JSON parser every document goes through: what it keeps of awkward documents and what it
// refuses instead of throwing or recursing.
#include "engine/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Json, KeepsMemberOrderAndTheLastOfTwoEqualKeysAtThePlaceOfTheFirst) {
    // Past sixteen members the ordered flavour keys its members through an index: both sides.
    for (int members : {3, 40}) {
        SCOPED_TRACE(members);
        std::string text = "{\"z\":1";
        for (int i = 0; i < members; ++i) text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
        text += ",\"z\":2,\"a\":{\"b\":[1,{\"c\":null}]}}";
        auto ordered = ParseOrderedJson(text);
        ASSERT_TRUE(ordered);
        EXPECT_EQ(ordered->size(), size_t(members) + 2);
        EXPECT_EQ(ordered->begin().key(), "z");
        EXPECT_EQ((*ordered)["z"], 2);
        EXPECT_EQ((*ordered)["a"]["b"][1]["c"], nullptr);
        auto plain = ParseJson(text);
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->dump(), nlohmann::json::parse(text).dump());  // the library's own reading
    }
}

TEST(Json, RefusesWhatItCannotReadWithoutThrowing) {
    struct Case {
        const char* what;
        std::string text;
        JsonParseFailure::Kind kind;
        const char* described;
    };
    const Case cases[] = {
        {"a number beyond a double", R"({"n": 1e309})", JsonParseFailure::Kind::NumberOutOfRange, "range of a double"},
        {"a negative one", "[-1e400]", JsonParseFailure::Kind::NumberOutOfRange, "range of a double"},
        {"a cut-off text", R"({"name": "Ana)", JsonParseFailure::Kind::Syntax, "stopped at byte"},
        {"text after the document", "{} x", JsonParseFailure::Kind::Syntax, "stopped at byte"},
        {"an empty text", "", JsonParseFailure::Kind::Syntax, "of 0"},
        {"nesting past the bound", std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
         JsonParseFailure::Kind::TooDeep, "nested deeper than 256 levels"},
        {"very deep nesting", std::string(200000, '['), JsonParseFailure::Kind::TooDeep, "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonParseFailure failure;
        EXPECT_FALSE(ParseOrderedJson(c.text, &failure));
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_NE(failure.Describe(c.text.size()).find(c.described), std::string::npos) << failure.Describe(c.text.size());
        EXPECT_FALSE(ParseJson(c.text));
    }
    // The bound itself is fine, and the quoted text never reaches the safe description.
    EXPECT_TRUE(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
    JsonParseFailure failure;
    ParseJson(R"({"name": "Secret Name" x})", &failure);
    EXPECT_EQ(failure.Describe(25).find("Secret"), std::string::npos);
}

}  // namespace
}  // namespace engine
