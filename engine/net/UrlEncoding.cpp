/*
 * Turns text into URL-ready form byte by byte; EncodePairs adds its own "=" and "&" unescaped
 * around the escaped parts.
 */
#include "engine/net/UrlEncoding.h"

namespace engine::net {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string EscapeUrlPart(std::string_view part) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(part.size());
    for (const char ch : part) {
        // Where char is signed, a byte such as 0xC3 is negative and would index kHex out of range;
        // unsigned, it gives 12 and 3, "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string EncodePairs(const FormFields& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        if (!out.empty()) out += '&';
        out += EscapeUrlPart(key);
        out += '=';
        out += EscapeUrlPart(value);
    }
    return out;
}

}  // namespace engine::net
