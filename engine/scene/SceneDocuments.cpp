/*
 * Joins the document parser, builder and writer into the calls for loading, checking and saving.
 * Loading parses into a tree first and creates objects only if that succeeded, using a cache
 * picked by the content root at the time of the call. Validation starts from an empty cache and
 * adds a trial build whose objects are destroyed again. Most calls return their error to the
 * caller, while the scene and template calls log it and answer with a bool or a pointer.
 */
#include "engine/scene/SceneDocuments.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/DocumentParser.h"
#include "engine/scene/DocumentWriter.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// One cache per content folder, so tests and tools that switch folders never see documents
// of another folder.
std::map<std::string, DocumentCache>& Caches() {
    static std::map<std::string, DocumentCache> caches;
    return caches;
}

// The first use of a folder creates its cache. Map references survive later insertions, so the
// result stays valid until ClearCache.
DocumentCache& CurrentCache() {
    return Caches()[Resources::ContentRoot().string()];
}

// Switches the global content root for one scope and restores it on every way out. Copying is
// deleted because each copy would restore the root again.
class ScopedContentRoot {
public:
    explicit ScopedContentRoot(const fs::path& root) : _previous(Resources::ContentRoot()) {
        Resources::SetContentRoot(root);
    }
    ~ScopedContentRoot() { Resources::SetContentRoot(_previous); }
    ScopedContentRoot(const ScopedContentRoot&) = delete;
    ScopedContentRoot& operator=(const ScopedContentRoot&) = delete;

private:
    fs::path _previous;
};

// Builds the document and takes it down again inside one batch, so no hook of the trial
// objects runs. Whether a reference fits its field is only known on live objects.
LoadResult<void> TrialBuild(const DocumentTree& tree) {
    // Declared before the batch so that it is destroyed after it: the batch still has an engine
    // when it ends. An engine that is already current is used instead.
    std::optional<Engine> scratch;
    if (!Engine::HasCurrent()) scratch.emplace();
    LifecycleBatch batch;
    auto built = DocumentBuilder::Build(tree, nullptr);
    if (!built) return built.error();
    // Has to happen before `batch` goes out of scope. Roots go in reverse order of their creation
    // list.
    for (auto it = built->rbegin(); it != built->rend(); ++it) DestroyImmediate(**it);
    return {};
}

// Takes the parse result whole, so a parse error passes straight through and nothing is built.
LoadResult<void> Check(LoadResult<std::shared_ptr<const DocumentTree>> parsed) {
    if (!parsed) return parsed.error();
    return TrialBuild(**parsed);
}

// The check on the number of roots is what lets InstantiateTemplate take the front root without
// testing for an empty list.
LoadResult<std::shared_ptr<const DocumentTree>> ParseTemplate(std::string_view path) {
    DocumentParser parser(CurrentCache());
    auto parsed = parser.Parse(path);
    if (parsed && (*parsed)->roots.size() != 1) {
        return LoadError{
            std::string(path), "",
            "a template has exactly one root object, this document has " + std::to_string((*parsed)->roots.size())};
    }
    return parsed;
}

}  // namespace

const std::vector<std::string>& SceneDocuments::DocumentFolders() {
    static const std::vector<std::string> folders = {std::string(SceneFolder), "levels", "prefabs"};
    return folders;
}

LoadResult<std::vector<GameObject*>> SceneDocuments::LoadDocumentRoots(std::string_view path, Transform* parent) {
    DocumentParser parser(CurrentCache());
    auto parsed = parser.Parse(path);
    if (!parsed) return parsed.error();
    return DocumentBuilder::Build(**parsed, parent);
}

// Builds all roots but returns only the first; the others exist as well. A document without roots
// is a success holding nullptr, so a caller has to check the pointer as well as the result.
LoadResult<GameObject*> SceneDocuments::LoadDocument(std::string_view path, Transform* parent) {
    auto roots = LoadDocumentRoots(path, parent);
    if (!roots) return roots.error();
    return roots->empty() ? nullptr : roots->front();
}

// `documentName` stands in for a path, as this text comes from the caller.
LoadResult<std::vector<GameObject*>> SceneDocuments::LoadDocumentText(std::string_view json,
                                                                      std::string_view documentName,
                                                                      Transform* parent) {
    DocumentParser parser(CurrentCache());
    auto parsed = parser.ParseText(json, documentName);
    if (!parsed) return parsed.error();
    return DocumentBuilder::Build(**parsed, parent);
}

// The empty cache keeps trees parsed by earlier loads out of the check.
LoadResult<void> SceneDocuments::Validate(std::string_view path) {
    DocumentCache fresh;
    DocumentParser parser(fresh);
    return Check(parser.Parse(path));
}

LoadResult<void> SceneDocuments::ValidateText(std::string_view json, std::string_view documentName) {
    DocumentCache fresh;
    DocumentParser parser(fresh);
    return Check(parser.ParseText(json, documentName));
}

// Returns one error at most for each document and carries on after a failure. The count is zeroed
// first, so it is defined even when the content folder is missing.
std::vector<LoadError> SceneDocuments::ValidateAll(const fs::path& contentDir, std::size_t* documentCount) {
    if (documentCount) *documentCount = 0;
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec))
        return {LoadError{contentDir.generic_string(), "", "no such content folder"}};

    // Every ".json" name is a document to check, whatever it is: a folder or a FIFO under a
    // document's name is reported by the loader (which never opens what is not a regular
    // file), not skipped as if it were not there.
    std::vector<std::string> paths;
    std::vector<LoadError> unlisted;
    for (const std::string& folder : DocumentFolders()) {
        // A folder that doesn't exist is skipped without an error.
        if (!fs::is_directory(contentDir / folder, ec)) continue;
        // A listing error ends the walk of this folder only; the paths found so far are still
        // checked, and the error is reported below.
        for (fs::recursive_directory_iterator it(contentDir / folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            // Turns a file into the path the parser takes: "levels/a/b.json" under the content
            // folder becomes "levels/a/b".
            fs::path relative = it->path().lexically_relative(contentDir);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
        if (ec) {
            unlisted.push_back(LoadError{folder, "", "can't list the folder: " + ec.message()});
            ec.clear();
        }
    }
    // unique removes only neighbouring duplicates, so the sort must come first. It also makes the
    // order of errors independent of the directory listing.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());

    // The listing above used `contentDir` directly, but the collected paths are relative and need
    // it as content root when parsed.
    ScopedContentRoot root(contentDir);
    std::optional<Engine> scratch;
    if (!Engine::HasCurrent()) scratch.emplace();
    DocumentCache fresh;  // shared by the run, so each prefab is read once
    std::vector<LoadError> errors = std::move(unlisted);
    for (const std::string& path : paths) {
        DocumentParser parser(fresh);
        if (auto checked = Check(parser.Parse(path)); !checked) errors.push_back(checked.error());
    }
    // Counts the documents tried, including those that failed.
    if (documentCount) *documentCount = paths.size();
    return errors;
}

LoadResult<std::string> SceneDocuments::ToJson(const GameObject& root) {
    return DocumentWriter::Write({&root}, false);
}

// Passing true keeps the "objects" array even for a single root.
LoadResult<std::string> SceneDocuments::ToJson(const std::vector<const GameObject*>& roots) {
    return DocumentWriter::Write(roots, true);
}

// The check does a full Validate, trial build included, and LoadScene then parses the scene again
// through the shared cache.
void SceneDocuments::InstallSceneSource(Engine& engine) {
    engine.SetSceneSource(&SceneDocuments::LoadScene);
    // a broken scene document is found before the current scene is torn down
    engine.SetSceneCheck([](const std::string& sceneName) {
        auto checked = Validate(std::string(SceneFolder) + "/" + sceneName);
        if (!checked) Log::Error("Scene '" + sceneName + "': " + checked.error().ToString());
        return checked.ok();
    });
}

bool SceneDocuments::LoadScene(const std::string& sceneName) {
    auto roots = LoadDocumentRoots(std::string(SceneFolder) + "/" + sceneName);
    if (!roots) Log::Error("Scene '" + sceneName + "': " + roots.error().ToString());
    return roots.ok();
}

// Parses the whole document, so a broken template also counts as absent. Only a missing one stays
// silent; other errors are logged. Nothing is built, so a reference that doesn't fit its field
// shows up only in InstantiateTemplate.
bool SceneDocuments::TemplateExists(std::string_view path) {
    auto parsed = ParseTemplate(path);
    if (!parsed && !parsed.error().notFound) Log::Error(parsed.error().ToString());
    return parsed.ok();
}

GameObject* SceneDocuments::InstantiateTemplate(std::string_view path, Transform* parent) {
    auto parsed = ParseTemplate(path);
    if (!parsed) {
        Log::Error(parsed.error().ToString());
        return nullptr;
    }
    auto roots = DocumentBuilder::Build(**parsed, parent);
    if (!roots) {
        Log::Error(roots.error().ToString());
        return nullptr;
    }
    return roots->front();
}

// Empties the caches of all content folders, not just the current one.
void SceneDocuments::ClearCache() {
    Caches().clear();
}

}  // namespace engine
