#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text resources by resource path: a path relative to the content folder, '/'-separated,
// without extension ("names", "levels/Level_0_0"). Content ships as files, so a path is
// untrusted input as far as the file system goes: it can never reach outside the folder.
class Resources {
public:
    // The folder resource paths are relative to. Until set: $ZORV_CONTENT_DIR when set,
    // else the first "content" folder found beside the executable or one of its parent
    // folders, else "./content". An empty path goes back to that lookup.
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    // The text of the resource, trying "<path>.txt", "<path>.json" and the bare "<path>" in
    // that order. Nothing when no such file exists. An unsafe path (empty, absolute, with a
    // backslash, a "." or ".." part, or resolving outside the content folder through a
    // symbolic link) gives nothing and writes an error line. A leading UTF-8 byte order mark
    // is dropped.
    static std::optional<std::string> LoadText(std::string_view path);

    // Whether `path` has the shape of a resource path (see LoadText); no file access.
    static bool IsWellFormedPath(std::string_view path);
};

}  // namespace engine
