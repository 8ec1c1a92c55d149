#pragma once

#include <string>

#include "engine/net/WebRequest.h"

namespace ZorvGame {

// The query string of a GET with parameters.
class HTTPData {
public:
    // The parameters of a request: a vector of pairs, so they are enumerated (and sent) in the
    // order they were added; a key may repeat.
    using Dictionary = engine::net::FormFields;

    // "?" followed by key=value pairs joined with "&", in the dictionary's order; "?" alone for
    // no pairs. Keys and values are percent-encoded (only RFC 3986's unreserved characters stay
    // as they are), so a value from outside cannot add a pair or change the URL's path.
    static std::string GenerateURL(const Dictionary& data);
};

}  // namespace ZorvGame
