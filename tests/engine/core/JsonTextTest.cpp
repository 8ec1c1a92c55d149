/*
 * Holds the JSON reader to the library's own results and to its limits on depth and comments.
 * Valid texts are read by both and compared, and bad ones must fail with a message and a place.
 * The member order is part of the result, so the comparisons go through ordered_json and its
 * dumped text.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

// A depth of 2 gives [[1]] or {"a":{"a":1}}. The number inside adds no level.
std::string Nested(int depth, bool objects) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

TEST(JsonText, ReadsWhatTheLibraryReads) {
    // The long number is the largest unsigned 64-bit value, which a signed integer or a double
    // could not hold exactly. The last string is a surrogate pair that makes one character.
    const std::string text =
        R"({"b":1,"a":[true,null,-3,18446744073709551615,1.5,"x\u00e9"],"c":{"z":{},"y":[]},"d":"\ud83d\ude00"})";
    Json ours;
    engine::JsonError error;
    ASSERT_TRUE(engine::ParseJson(text, ours, error)) << error.message;
    EXPECT_EQ(ours, Json::parse(text));
    EXPECT_EQ(ours.dump(), Json::parse(text).dump());  // member order kept
}

TEST(JsonText, DepthIsBoundedWhileReading) {
    struct Case {
        int depth;
        bool objects;
        bool ok;
    };
    const engine::JsonLimits limits{.maxDepth = 64};
    // 64 and 65 stand on either side of the limit. At 100000 levels a recursive reader that
    // checked only afterwards could run out of stack.
    for (const Case& c : {Case{64, false, true}, Case{65, false, false}, Case{64, true, true}, Case{65, true, false},
                          Case{100000, false, false}, Case{100000, true, false}}) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.objects ? " objects" : " arrays"));
        Json out;
        engine::JsonError error;
        EXPECT_EQ(engine::ParseJson(Nested(c.depth, c.objects), out, error, limits), c.ok) << error.message;
        EXPECT_EQ(error.tooDeep, !c.ok);
        if (!c.ok) {
            // A failed read leaves null, not a partial value. Places count from 0 and each object
            // level takes the five bytes {"a":, so the 65th opening is at 320, or at 64 for
            // arrays.
            EXPECT_TRUE(out.is_null());
            // the 65th opening bracket
            EXPECT_EQ(error.byte, c.objects ? 64u * 5u : 64u);
            EXPECT_NE(error.message.find("nested more than 64 deep"), std::string::npos) << error.message;
        }
    }
}

TEST(JsonText, BadTextIsAnErrorWithThePlace) {
    // The last two are a byte that is not valid UTF-8 and a comment, which is an error unless the
    // limits allow it.
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "{} x", "\"\xff\"", "// c\n1"}) {
        SCOPED_TRACE(text);
        Json out;
        engine::JsonError error;
        EXPECT_FALSE(engine::ParseJson(text, out, error));
        EXPECT_FALSE(error.tooDeep);
        // rfind with position 0 looks only at the start, so the message must begin with these
        // words.
        EXPECT_EQ(error.message.rfind("parse error at line", 0), 0u) << error.message;
    }
}

TEST(JsonText, CommentsOnlyWhenAllowed) {
    Json out;
    engine::JsonError error;
    const engine::JsonLimits limits{.allowComments = true};
    // The brackets inside the comment open nothing; only the array after it counts.
    ASSERT_TRUE(engine::ParseJson("// head\n{\"a\": /* [[[ */ [1]}", out, error, limits)) << error.message;
    EXPECT_EQ(out, Json::parse(R"({"a":[1]})"));
}

TEST(JsonText, RepeatedKeysKeepTheFirstPlaceAndTheLastValue) {
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats an early key and the last one of the 40, so the rule is also checked in an object
    // with many members.
    wide += R"("k3":"again","k39":"last"})";
    for (const std::string& text : {std::string(R"({"a":1,"b":2,"a":3})"), wide}) {
        SCOPED_TRACE(text);
        Json ours;
        engine::JsonError error;
        ASSERT_TRUE(engine::ParseJson(text, ours, error));
        // Comparing the text checks places as well as values: the short case must give
        // {"a":3,"b":2}.
        EXPECT_EQ(ours.dump(), Json::parse(text).dump());
    }
}

}  // namespace
