#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text resources by resource path: a path relative to the content folder, '/'-separated,
// without extension ("names", "levels/Level_0_0"). Content ships as files, so a path is
// untrusted input as far as the file system goes: it can never reach outside the folder.
class Resources {
public:
    // The folder resource paths are relative to. Until set: what FindContentRoot finds
    // without an option, else "./content". An empty path goes back to that lookup.
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    // Where the content folder was looked for, and what was found.
    struct ContentLookup {
        std::optional<std::filesystem::path> root;  // the content folder, when one was found
        std::vector<std::string> looked;            // each place looked at, in order, and why not
    };
    // The content folder: `option` (a program's --content-dir) when not empty, else `env`
    // ($ZORV_CONTENT_DIR) when set and not empty, else <folder of `exe`>/../share/zorv: the
    // installed layout (bin/ beside share/zorv/); a build tree holds share/zorv as a link to
    // the source tree's content/. A folder named by option or environment is the only one
    // tried. A content folder is a folder with a scenes/ folder in it.
    static ContentLookup FindContentRoot(const std::filesystem::path& option, const char* env,
                                         const std::filesystem::path& exe);
    // A program's start-up: FindContentRoot with $ZORV_CONTENT_DIR and the running executable,
    // and SetContentRoot to the folder found. Without one, nothing is set and the result is
    // one line naming where it looked and how to point the program at a folder.
    static std::optional<std::string> UseContentRoot(const std::filesystem::path& option);

    // Why LoadText gave no text.
    struct TextError {
        enum class Kind {
            NotFound,    // no file of any of the names
            NotAFile,    // only something that is not a regular file (a folder, a FIFO, a device)
            Unreadable,  // a file that can't be read (permissions, I/O)
            Refused,     // an unsafe path
        };
        Kind kind = Kind::NotFound;
        // Names the file, relative to the content folder: "levels/L.json is a folder, not a
        // regular file", "levels/L.json can't be read: Permission denied".
        std::string reason;
    };

    // The text of the resource, trying "<path>.txt", "<path>.json" and the bare "<path>" in
    // that order; the first regular file among them is read, so a folder of the same name
    // never hides a file. Nothing when there is none. Whatever is not a regular file is
    // never opened (a FIFO would block). An unsafe path (empty, absolute, with a backslash, a
    // "." or ".." part, or resolving outside the content folder through a symbolic link)
    // gives nothing and writes an error line. A leading UTF-8 byte order mark is dropped.
    static std::optional<std::string> LoadText(std::string_view path);
    // The same, telling why there is no text.
    static std::optional<std::string> LoadText(std::string_view path, TextError& error);
    // "a folder", "a FIFO", "a device", ... for what is not a regular file.
    static std::string FileTypeName(std::filesystem::file_type type);

    // Whether `path` has the shape of a resource path (see LoadText); no file access.
    static bool IsWellFormedPath(std::string_view path);
};

}  // namespace engine
