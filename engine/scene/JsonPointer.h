#pragma once

#include <string>
#include <string_view>

namespace engine {

// `key` as one token of a JSON pointer (RFC 6901): "~" becomes "~0" and "/" becomes "~1".
// Load errors and written documents name places by these pointers.
inline std::string JsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char ch : key) {
        if (ch == '~') {
            out += "~0";
        } else if (ch == '/') {
            out += "~1";
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace engine
