/*
 * Checks the cleaning of typed names: malformed UTF-8 is replaced, control characters are dropped,
 * markup stays as typed, and the result is cut at 20 characters by default. Blankness and length
 * in characters are checked separately.
 */
#include "game/foundation/PlayerNameText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(PlayerNameTextTest, KeepsWhatALabelCanShowAndCutsAtTheLimitInCharacters) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    const std::string e = "\xC3\xA9";  // é, two bytes
    // U+FFFD in UTF-8, expected once for each rejected byte and not once per bad sequence.
    const std::string replacement = "\xEF\xBF\xBD";
    // C0 AF gives two replacements and the four bytes past U+10FFFF give four. C2 80 and C2 9F are
    // the ends of the C1 controls and vanish, while C2 A0, the next character after them, stays.
    // The literals split before b because a hex escape would take the b as another digit.
    const Case cases[] = {
        {"plain", "Player1234", "Player1234"},
        {"markup is text", "<color=red>x</color>", "<color=red>x</color>"},
        {"empty", "", ""},
        {"cut in characters, not bytes", std::string(30, 'a') + e, std::string(20, 'a')},
        {"two-byte characters count once", Repeat(e, 25), Repeat(e, 20)},
        {"four-byte character", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a" + replacement + "b"},
        {"cut short at the end", "ab\xE2\x82", "ab" + replacement + replacement},
        {"overlong", "\xC0\xAF", replacement + replacement},
        {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"C0, DEL and C1 controls",
         "a\x01\n\r\t\x1B\x7F\xC2\x80\xC2\x9F"
         "b",
         "ab"},
        {"no-break space and bidi marks stay", "\xC2\xA0\xE2\x80\x8F", "\xC2\xA0\xE2\x80\x8F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlayerNameText::Clean(c.typed), c.kept);
    }
    EXPECT_EQ(PlayerNameText::Clean(std::string(10000, 'x'), 0).size(), 10000u) << "0: no cut";
}

TEST(PlayerNameTextTest, BlankIsEmptyOrOnlySpaces) {
    EXPECT_TRUE(PlayerNameText::IsBlank(""));
    EXPECT_TRUE(PlayerNameText::IsBlank("   "));
    EXPECT_FALSE(PlayerNameText::IsBlank(" a "));
    // One, two and four bytes: 7 bytes, 3 characters.
    EXPECT_EQ(PlayerNameText::Length("a\xC3\xA9\xF0\x9F\x98\x80"), 3);
}

}  // namespace
