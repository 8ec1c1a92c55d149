#include "game/foundation/HTTPData.h"

#include <gtest/gtest.h>

namespace ZorvGame {
namespace {

TEST(HTTPData, GenerateURLWritesThePairsInTheDictionarysOrderEncoded) {
    struct Case {
        HTTPData::Dictionary data;
        const char* query;
    };
    const Case cases[] = {
        {{}, "?"},
        {{{"a", "1"}, {"b", "2"}}, "?a=1&b=2"},
        {{{"b", "2"}, {"a", "1"}}, "?b=2&a=1"},
        // outside text stays one value: it adds no pair, path or fragment
        {{{"q", "x&admin=1"}, {"k=v", "a b"}}, "?q=x%26admin%3D1&k%3Dv=a%20b"},
        {{{"city", "M\xC3\xBCnchen"}, {"p", "/../#top"}}, "?city=M%C3%BCnchen&p=%2F..%2F%23top"},
    };
    for (const Case& c : cases) EXPECT_EQ(HTTPData::GenerateURL(c.data), c.query);
}

}  // namespace
}  // namespace ZorvGame
