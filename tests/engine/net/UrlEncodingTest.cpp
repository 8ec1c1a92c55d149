/*
 * Pins the percent-encoding of single URL parts and the joining of pairs into a query or form body
 * against exact expected strings.
 */
#include "engine/net/UrlEncoding.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(UrlEncoding, KeepsOnlyTheUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {
             Case{"", ""},
             Case{"AZaz09-._~", "AZaz09-._~"},
             Case{"a&b=c", "a%26b%3Dc"},
             Case{"two words+plus", "two%20words%2Bplus"},
             Case{"/path?q#frag%", "%2Fpath%3Fq%23frag%25"},
             Case{"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // "été" in UTF-8, byte by byte
             Case{"\r\n\x7F", "%0D%0A%7F"},
         }) {
        EXPECT_EQ(EscapeUrlPart(c.in), c.out) << c.in;
    }
}

TEST(UrlEncoding, JoinsThePairsInTheirOrder) {
    EXPECT_EQ(EncodePairs({}), "");
    // Pairs are neither sorted nor merged: both b pairs survive, one on each side of a.
    EXPECT_EQ(EncodePairs({{"b", "2"}, {"a", "1"}, {"b", "3"}}), "b=2&a=1&b=3");
    EXPECT_EQ(EncodePairs({{"", ""}, {"k", ""}}), "=&k=");
    // Names and values are escaped before the separators go in, so only the joining "=" stays
    // bare.
    EXPECT_EQ(EncodePairs({{"x&y", "1=2"}}), "x%26y=1%3D2") << "a value cannot add a pair";
}

}  // namespace
}  // namespace engine::net
