/*
 * Turns typed bytes into a storable UTF-8 name by decoding one code point at a time, dropping
 * controls and encoding the rest again. Clean drives the loop: Next decodes and says how far to
 * advance, IsControl filters and AppendUtf8 writes. Length relies on valid UTF-8, which is what
 * Clean returns.
 */
#include "game/foundation/PlayerNameText.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point Next has accepted, since it checks no range itself. U+00E9 takes the
// two-byte branch: 0xC0 | 3 gives C3, 0x80 | 0x29 gives A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point at `at`, and how many bytes it takes; an ill-formed sequence (overlong, a
// surrogate, past U+10FFFF, cut short) reads as U+FFFD of one byte, so the next byte starts over.
char32_t Next(std::string_view s, std::size_t at, std::size_t* used) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    *used = 1;
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs this sequence length; a lower result is overlong. C0 80
    // decodes to 0, below 0x80, so it is rejected.
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    // at + extra is the index of the last byte needed, so this check keeps the loop below inside
    // the text.
    if (at + extra >= s.size()) return kReplacement;  // cut short
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    *used = static_cast<std::size_t>(extra) + 1;
    return c;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string PlayerNameText::Clean(std::string_view typed, int limit) {
    std::string out;
    // Only a starting capacity, capped so that a huge paste reserves little. The result can
    // outgrow it, as one bad byte becomes the three bytes of U+FFFD.
    out.reserve(typed.size() < 256 ? typed.size() : 256);
    int count = 0;
    std::size_t at = 0;
    while (at < typed.size() && (limit <= 0 || count < limit)) {
        std::size_t used = 1;
        const char32_t c = Next(typed, at, &used);
        at += used;
        // Skipped before the count, so control characters use up none of the limit, while each
        // replaced byte counts as one character.
        if (IsControl(c)) continue;
        AppendUtf8(out, c);
        ++count;
    }
    return out;
}

bool PlayerNameText::IsBlank(std::string_view name) {
    // Only the ASCII space counts as blank; a tab or a no-break space makes the name non-blank.
    for (char c : name)
        if (c != ' ') return false;
    return true;
}

int PlayerNameText::Length(std::string_view utf8) {
    int count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}
