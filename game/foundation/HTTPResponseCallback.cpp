/*
 * Returns the reply text by reference; a static empty string serves when there is no request.
 */
#include "game/foundation/HTTPResponseCallback.h"

namespace ZorvGame {

const std::string& HTTPResponseCallback::text() const {
    static const std::string kNone;
    return data ? data->text() : kNone;
}

}  // namespace ZorvGame
