#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path FindDefaultRoot() {
    if (const char* env = std::getenv("ZORV_CONTENT_DIR"); env != nullptr && *env != '\0') return fs::path(env);

    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            const fs::path candidate = dir / "content";
            if (fs::is_directory(candidate, ec)) return candidate;
            if (dir == dir.root_path()) break;
        }
    }
    return fs::path("content");
}

std::optional<fs::path>& RootOverride() {
    static std::optional<fs::path> root;
    return root;
}

// True when `inner` is `outer` or lies below it; both already canonical.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing separator shows up as an empty last element.
        if (o->empty() && std::next(o) == outer.end()) break;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

std::string ReadWholeFile(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = std::move(text).str();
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

const fs::path& Resources::ContentRoot() {
    auto& root = RootOverride();
    if (!root) root = FindDefaultRoot();
    return *root;
}

bool Resources::IsWellFormedPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsWellFormedPath(path)) {
        Log::Error("Resources: refused unsafe resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }

    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(ContentRoot(), ec), ec);
    if (ec) return std::nullopt;

    for (const char* extension : {".txt", ".json", ""}) {
        const fs::path file = root / (std::string(path) + extension);
        if (!fs::is_regular_file(file, ec)) continue;  // follows links, so a dangling one is skipped
        const fs::path resolved = fs::weakly_canonical(file, ec);
        if (ec || !IsInside(resolved, root)) {
            Log::Error("Resources: refused resource path \"" + std::string(path) +
                       "\" that leads outside the content folder");
            return std::nullopt;
        }
        bool ok = false;
        std::string text = ReadWholeFile(resolved, ok);
        if (ok) return text;
    }
    return std::nullopt;
}

}  // namespace engine
