#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// How much outside JSON text may ask of the reader.
struct JsonLimits {
    // Arrays and objects nested deeper than this are refused while reading, before any of it
    // is built: the library's own tree parse recurses without bound and overflows the stack.
    int maxDepth = 256;
    // `//` and `/* */` comments are skipped (scene documents may carry them).
    bool allowComments = false;
};

// Why a text could not be read as JSON.
struct JsonError {
    // "parse error at line 1, column 2: ..." or "nested more than 256 deep at byte 300"
    std::string message;
    // Byte offset of the offending character.
    std::size_t byte = 0;
    // The text is well formed as far as it was read, but nested past JsonLimits::maxDepth.
    bool tooDeep = false;
};

// Reads outside text (stored records, documents) into an order-keeping JSON tree. Unlike the
// library's own parse it bounds the depth while reading and takes time linear in the text: the
// order-keeping object copies its members (whole subtrees) each time it grows, and looks a key
// up by walking its members; the reader fills each object at its final size and finds repeated
// keys through a hash (the last value of a repeated key wins, as in the library).
// Returns false and fills `error` when the text is not JSON or nested too deep; `out` is then
// left null.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error, const JsonLimits& limits = {});

}  // namespace engine
