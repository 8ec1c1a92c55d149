#include "game/sim/TempFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

TempFolder::TempFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / "zorv-sim-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) _path = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}
