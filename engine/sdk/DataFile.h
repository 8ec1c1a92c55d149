#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine::sdk {

// What reading one small file of the data folder (a tester's settings) found.
struct DataFileText {
    enum class State {
        Missing,     // there is no such file
        Read,        // `text` holds the whole file
        TooLarge,    // larger than the limit: nothing was read
        Unreadable,  // there is something, but it cannot be read (a folder, no permission)
    };
    State state = State::Missing;
    std::string text;
};

// Reads `file` whole when it holds at most `maxBytes`.
DataFileText ReadDataFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine::sdk
