#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/DocumentTree.h"
#include "engine/scene/LoadError.h"

namespace engine {

using DocumentCache = std::map<std::string, std::shared_ptr<const DocumentTree>, std::less<>>;

// Reads scene documents (the format is described in SceneDocuments.h) into DocumentTrees,
// checking everything that can be checked without creating objects. Documents are read by
// resource path through Resources; the prefabs a document includes are taken from and added
// to `cache` (which holds only documents that passed).
class DocumentParser {
public:
    // Hostile documents are refused before they exhaust the stack or the memory. An object
    // level is an object inside a "children" array, two JSON levels, so the JSON bound leaves
    // room under the deepest object for its components, records and lists.
    static constexpr int MaxObjectDepth = 200;
    static constexpr int MaxJsonDepth = 2 * MaxObjectDepth + 112;
    // Prefabs including prefabs; the document being loaded is not counted.
    static constexpr int MaxPrefabDepth = 32;
    // Objects one document builds, prefab contents included; far above any committed level.
    static constexpr std::size_t MaxObjects = 200000;

    explicit DocumentParser(DocumentCache& cache) : _cache(cache) {}

    LoadResult<std::shared_ptr<const DocumentTree>> Parse(std::string_view path);
    // A document given as text; `path` names it in errors. Not added to the cache.
    LoadResult<std::shared_ptr<const DocumentTree>> ParseText(std::string_view text, std::string_view path);

private:
    // These throw the LoadError (as a DocumentFailure) instead of returning it.
    std::shared_ptr<const DocumentTree> Include(const std::string& path);
    std::shared_ptr<const DocumentTree> Read(std::string_view text, std::string_view path);

    DocumentCache& _cache;
    std::vector<std::string> _including;  // documents being read, outermost first
};

}  // namespace engine
