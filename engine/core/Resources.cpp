/*
 * Finds the content folder and loads text files from it by relative path. The folder is settled
 * once, from a command-line option, an environment variable or the program's location, and kept in
 * one static optional that SetContentRoot and ContentRoot share. LoadText checks the path's
 * spelling, tries a few extensions, resolves links and makes sure the result is still below the
 * root before reading it. Failures come back as an empty optional plus a TextError giving the kind
 * and a message.
 */
#include "engine/core/Resources.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kContentEnv = "ZORV_CONTENT_DIR";

// Reads the Linux link to the running binary. An empty path means it could not be read, which
// FindContentRoot reports as an unknown program path.
fs::path RunningExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

fs::path FindDefaultRoot() {
    const Resources::ContentLookup found =
        Resources::FindContentRoot({}, std::getenv(kContentEnv), RunningExecutable());
    // With nothing found, falls back to "content" relative to the working directory, so a caller
    // of ContentRoot still gets a path, though not one known to exist.
    return found.root ? *found.root : fs::path("content");
}

// Empty when `dir` is a content folder, else why not.
std::string WhyNotContent(const fs::path& dir) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (!fs::exists(status)) return "no such folder";
    if (!fs::is_directory(status)) return "not a folder";
    // A folder counts as content only if it holds scenes/, which rules out an unrelated folder
    // that merely exists.
    if (!fs::is_directory(dir / "scenes", ec)) return "no scenes/ in it";
    return {};
}

std::optional<fs::path>& RootOverride() {
    static std::optional<fs::path> root;
    return root;
}

// True when `inner` is `outer` or lies below it; both already canonical.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    // Compares whole path elements, not characters: /data/content2 shares a text prefix with
    // /data/content but differs at the second element, so it is not inside.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing separator shows up as an empty last element.
        if (o->empty() && std::next(o) == outer.end()) break;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Owns a file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same descriptor twice, the second time perhaps hitting an unrelated
    // file that had been given the number.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Reads a file already known to be regular. Opened without blocking and checked again once
// open, so a file swapped for a FIFO in between can't hang the game.
std::optional<std::string> ReadWholeFile(const fs::path& file, const std::string& name, Resources::TextError& error) {
    using Kind = Resources::TextError::Kind;
    // O_CLOEXEC keeps the descriptor out of programs started by exec, and O_NOCTTY stops a
    // terminal opened here from becoming the controlling one.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        error = {Kind::Unreadable, name + " can't be read: " + ErrnoText(errno)};
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = {Kind::Unreadable, name + " can't be read: " + ErrnoText(errno)};
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = {Kind::NotAFile, name + " is not a regular file"};
        return std::nullopt;
    }
    std::string s;
    // The size is only a hint for the allocation; the loop below reads until end of file, so a
    // file that changes length meanwhile is still read to its actual end.
    if (info.st_size > 0) s.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            error = {Kind::Unreadable, name + " can't be read: " + ErrnoText(errno)};
            return std::nullopt;
        }
        s.append(buffer, static_cast<std::size_t>(n));
    }
    // Drops a UTF-8 byte order mark, so the returned text starts with its first real character.
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    return s;
}

}  // namespace

void Resources::SetContentRoot(const fs::path& root) {
    if (root.empty())
        RootOverride().reset();
    else
        RootOverride() = root;
}

// The default is looked up on the first call and stored in the override slot, so later changes to
// the environment have no effect until SetContentRoot is given an empty path, which clears the
// slot.
const fs::path& Resources::ContentRoot() {
    auto& root = RootOverride();
    if (!root) root = FindDefaultRoot();
    return *root;
}

// Examines a single place: the option if given, else a non-empty environment variable, else the
// folder beside the program. A bad option is reported, not quietly replaced by the next choice.
Resources::ContentLookup Resources::FindContentRoot(const fs::path& option, const char* env, const fs::path& exe) {
    ContentLookup out;
    const auto tryFolder = [&out](const std::string& what, const fs::path& dir) {
        const std::string why = WhyNotContent(dir);
        if (why.empty()) {
            out.root = dir;
        } else {
            out.looked.push_back(what + " " + dir.string() + " (" + why + ")");
        }
    };
    if (!option.empty()) {
        tryFolder("--content-dir", option);
    } else if (env != nullptr && *env != '\0') {
        tryFolder(std::string("$") + kContentEnv + " =", fs::path(env));
    } else if (exe.empty()) {
        out.looked.emplace_back("beside the program (its path is unknown)");
    } else {
        // For /usr/bin/game this gives /usr/bin/../share/zorv, normalised to /usr/share/zorv.
        tryFolder("beside the program:", (exe.parent_path() / ".." / "share" / "zorv").lexically_normal());
    }
    return out;
}

// Returns nothing on success and the error message on failure, in which case the current root is
// left as it was.
std::optional<std::string> Resources::UseContentRoot(const fs::path& option) {
    const ContentLookup found = FindContentRoot(option, std::getenv(kContentEnv), RunningExecutable());
    if (found.root) {
        SetContentRoot(*found.root);
        return std::nullopt;
    }
    std::string line = "no content folder: looked at ";
    for (std::size_t i = 0; i < found.looked.size(); ++i) line += (i ? "; " : "") + found.looked[i];
    return line + "; point to one with --content-dir DIR or " + kContentEnv + "=DIR";
}

bool Resources::IsWellFormedPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= matters for a trailing slash: "a/" leaves start at 2, equal to the size, and the
    // extra pass sees an empty part and refuses it.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::FileTypeName(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular:
            return "a regular file";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::symlink:
            return "a symbolic link";
        default:
            return "not a regular file";
    }
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    TextError error;
    return LoadText(path, error);
}

std::optional<std::string> Resources::LoadText(std::string_view path, TextError& error) {
    if (!IsWellFormedPath(path)) {
        Log::Error("Resources: refused unsafe resource path \"" + std::string(path) + "\"");
        error = {TextError::Kind::Refused, "unsafe resource path"};
        return std::nullopt;
    }

    std::error_code ec;
    // The root is made canonical so that IsInside can compare it with the equally resolved file
    // path.
    const fs::path root = fs::weakly_canonical(fs::absolute(ContentRoot(), ec), ec);
    if (ec) {
        error = {TextError::Kind::NotFound, "no content folder: " + ec.message()};
        return std::nullopt;
    }

    // the first name that exists but is no regular file, reported when no file is found
    std::optional<TextError> notAFile;
    // For "maps/one" this tries maps/one.txt, then maps/one.json, then maps/one itself; the first
    // regular file ends the search, whether or not it can then be read.
    for (const char* extension : {".txt", ".json", ""}) {
        const std::string name = std::string(path) + extension;
        const fs::path file = root / name;
        // follows links, so a dangling one counts as missing; only looks, never opens
        const fs::file_status status = fs::status(file, ec);
        if (status.type() == fs::file_type::not_found) continue;
        if (status.type() == fs::file_type::none) {
            // a folder on the way that can't be searched, a loop of links
            error = {TextError::Kind::Unreadable, name + " can't be read: " + ec.message()};
            return std::nullopt;
        }
        if (status.type() != fs::file_type::regular) {
            // Keeps looking, since a folder "one.txt" must not hide a regular file "one.json".
            if (!notAFile)
                notAFile = TextError{TextError::Kind::NotAFile,
                                     name + " is " + FileTypeName(status.type()) + ", not a regular file"};
            continue;
        }
        // The spelling check can't see links, so the resolved target is compared with the root; a
        // link inside the content folder that points out of it is refused here.
        const fs::path resolved = fs::weakly_canonical(file, ec);
        if (ec || !IsInside(resolved, root)) {
            Log::Error("Resources: refused resource path \"" + std::string(path) +
                       "\" that leads outside the content folder");
            error = {TextError::Kind::Refused, name + " leads outside the content folder"};
            return std::nullopt;
        }
        return ReadWholeFile(resolved, name, error);
    }
    error = notAFile ? *notAFile : TextError{TextError::Kind::NotFound, "no such file"};
    return std::nullopt;
}

}  // namespace engine
