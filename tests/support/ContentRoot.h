#pragma once

#include <filesystem>

#include "engine/core/Resources.h"

namespace zorv::test {

// Resource paths resolve in `folder` (the committed content unless told) for the scope, and by
// the default lookup again after it, also when the test stopped half-way.
class ContentRoot {
public:
    ContentRoot() : ContentRoot(ZORV_CONTENT_DIR) {}
    explicit ContentRoot(const std::filesystem::path& folder) { engine::Resources::SetContentRoot(folder); }
    ~ContentRoot() { engine::Resources::SetContentRoot({}); }
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;
};

}  // namespace zorv::test
