#pragma once

#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine::net {

// Percent-encodes every byte but RFC 3986's unreserved characters (letters, digits, "-._~"),
// so a key or value from outside cannot add a pair, a path or a fragment to a URL. Bytes of
// UTF-8 text are encoded one by one ("é" is "%C3%A9").
std::string EscapeUrlPart(std::string_view part);

// "k1=v1&k2=v2" with every key and value escaped, in the order given; "" for no pairs. The
// same text serves as a query string (after "?") and as a URL-encoded form body.
std::string EncodePairs(const FormFields& pairs);

}  // namespace engine::net
