#include "game/sim/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace {

constexpr const char* kLockName = ".owner-lock";
constexpr std::string_view kRunPrefix = "run-";
constexpr std::chrono::seconds kYoung{10};

// The base folder, made private to this user; false when it cannot be used safely (made by
// someone else, or a link: the system's temporary folder is shared).
bool UsableBase(const std::filesystem::path& base) {
    ::mkdir(base.c_str(), 0700);
    struct stat st {};
    return ::lstat(base.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

std::filesystem::path TempFolder::Base() {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    return tmp / ("zorv-sim-" + std::to_string(::geteuid()));
}

int TempFolder::RemoveStale() {
    const std::filesystem::path base = Base();
    if (base.empty() || !UsableBase(base)) return 0;
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kRunPrefix, 0) != 0) continue;
        // A folder made in the last moments may not hold its lock yet.
        std::error_code timeError;
        const auto changed = std::filesystem::last_write_time(entry.path(), timeError);
        if (timeError || std::filesystem::file_time_type::clock::now() - changed < kYoung) continue;
        const int fd = ::open((entry.path() / kLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // A folder without its lock file is one being made right now, or not ours: left alone.
        if (fd < 0) continue;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (free) {
            std::error_code removeError;
            std::filesystem::remove_all(entry.path(), removeError);
            if (!removeError) ++removed;
        }
        ::close(fd);
    }
    return removed;
}

TempFolder::TempFolder() {
    RemoveStale();
    const std::filesystem::path base = Base();
    if (base.empty() || !UsableBase(base)) {
        engine::Log::Error("TempFolder: cannot use " + base.string() + " for temporary folders");
        return;
    }
    std::string pattern = (base / (std::string(kRunPrefix) + "XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) return;
    _lock = ::open((std::filesystem::path(made) / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_lock < 0 || ::flock(_lock, LOCK_EX) != 0) {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
        if (_lock >= 0) ::close(_lock);
        _lock = -1;
        return;
    }
    _path = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    if (_lock >= 0) ::close(_lock);
}
