#pragma once

#include <filesystem>

// A fresh folder of its own, removed with everything in it when this object goes. All of them
// sit in one folder of this user's under the system's temporary folder ("zorv-sim-<uid>"); each
// holds a lock for as long as its owner lives, so the folders of runs that were killed are
// found (their lock is free) and removed when the next one is made. Path() is empty when no
// folder could be made.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // The folder every TempFolder is made in.
    static std::filesystem::path Base();
    // Removes the folders in Base() whose owner is gone; returns how many.
    static int RemoveStale();

private:
    std::filesystem::path _path;
    int _lock = -1;
};
