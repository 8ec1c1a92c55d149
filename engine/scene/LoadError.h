#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {

// Why a scene document could not be loaded, saved or validated: the document's resource path,
// the JSON pointer of the offending value inside it ("" for the whole document) and what is
// wrong there.
struct LoadError {
    std::string document;
    std::string pointer;
    std::string message;
    // The document itself does not exist (as opposed to existing and being wrong).
    bool notFound = false;

    // "levels/Level_0_0: /children/3/components/Mission/MaxItem: expected int, got string"
    std::string ToString() const {
        if (pointer.empty()) return document + ": " + message;
        return document + ": " + pointer + ": " + message;
    }
};

// What the document functions return: the value, or why the document could not give it.
template <typename T>
using LoadResult = Result<T, LoadError>;

}  // namespace engine
