#include <gtest/gtest.h>

#include "engine/scene/SceneDocuments.h"

namespace {

// The committed content folder loads: every document, with every component type of the
// engine and the game registered (this test links all their libraries).
TEST(Content, EveryCommittedDocumentLoads) {
    std::size_t count = 0;
    const auto errors = engine::SceneDocuments::ValidateAll(ZORV_CONTENT_DIR, &count);
    for (const auto& error : errors) ADD_FAILURE() << error.ToString();
    RecordProperty("documents", static_cast<int>(count));
}

}  // namespace
