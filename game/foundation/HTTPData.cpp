/*
 * Builds the query part of a GET address, with "?" in front even for an empty dictionary, so the
 * address it is appended to should carry no query yet.
 */
#include "game/foundation/HTTPData.h"

#include "engine/net/UrlEncoding.h"

namespace ZorvGame {

std::string HTTPData::GenerateURL(const Dictionary& data) {
    return "?" + engine::net::EncodePairs(data);
}

}  // namespace ZorvGame
