#pragma once

#include <filesystem>

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when this object goes. Path() is empty when no folder could be made.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
