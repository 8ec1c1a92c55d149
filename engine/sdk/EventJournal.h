#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::sdk {

// A file of JSON lines to which a simulated service appends what it was asked to do, so a
// tester can read a run back: one line {"t": seconds, "name": ..., "params": {...}} per record,
// written whole and flushed at once, so a crash loses at most the line in flight.
//
// The file is appended to across runs but never grows past its cap: the line that would take it
// past moves it to "<file>.1" (replacing the older one) and starts a new file. A journal whose
// file cannot be opened says so in one error-log line and writes nothing; the service that owns
// it goes on as before.
class EventJournal {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{8} << 20;

    // A journal that writes nothing.
    EventJournal() = default;
    explicit EventJournal(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);

    bool IsOpen() const { return _out.is_open(); }
    const std::filesystem::path& File() const { return _file; }

    // Appends one record; `params` is an object (null writes {}). Text that is not UTF-8 is
    // written with replacement characters rather than refused.
    void Append(double seconds, const std::string& name, const nlohmann::ordered_json& params);

    // The line Append writes, without its newline.
    static std::string Line(double seconds, const std::string& name, const nlohmann::ordered_json& params);

private:
    bool Open(std::ios::openmode mode);
    void Rotate();
    void Fail(const std::string& what);

    std::filesystem::path _file;
    std::uintmax_t _maxBytes = kDefaultMaxBytes;
    std::uintmax_t _size = 0;
    std::ofstream _out;
};

}  // namespace engine::sdk
