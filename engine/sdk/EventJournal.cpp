/*
 * Appends records as JSON lines to a size-capped file. Append formats the record through Line,
 * rotates first if it would not fit, then writes and flushes. The open state of the stream is the
 * on/off switch: any failure closes it, and later appends return at once.
 */
#include "engine/sdk/EventJournal.h"

#include <cmath>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::sdk {

EventJournal::EventJournal(std::filesystem::path file, std::uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(_file, ec);
    // A file that does not exist yet gives an error here and counts as empty.
    _size = ec ? 0 : size;
    Open(std::ios::app);
}

bool EventJournal::Open(std::ios::openmode mode) {
    _out.open(_file, std::ios::out | std::ios::binary | mode);
    if (_out.is_open()) return true;
    Fail("cannot be opened");
    return false;
}

void EventJournal::Fail(const std::string& what) {
    // Closing makes Append return early from now on, so the error is logged once rather than per
    // record.
    _out.close();
    Log::Error("event journal " + _file.string() + " " + what + "; its events are kept in memory only");
}

std::string EventJournal::Line(double seconds, const std::string& name, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    // to the millisecond: the sums of frame times would otherwise print as 1.2000000000000002
    line["t"] = std::isfinite(seconds) ? std::round(seconds * 1000.0) / 1000.0 : 0.0;
    line["name"] = name;
    line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventJournal::Rotate() {
    // Closed before the rename, since some platforms refuse to move an open file.
    _out.close();
    std::filesystem::path older = _file;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(_file, older, ec);
    // where the old file cannot be kept it goes: the cap holds either way
    if (ec) std::filesystem::remove(_file, ec);
    _size = 0;
    Open(std::ios::trunc);
}

void EventJournal::Append(double seconds, const std::string& name, const nlohmann::ordered_json& params) {
    if (!_out.is_open()) return;
    const std::string line = Line(seconds, name, params) + '\n';
    // With a cap of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte one
    // rotates. An empty file takes a line of any length, as rotating would gain no room.
    if (_size > 0 && _size + line.size() > _maxBytes) {
        Rotate();
        if (!_out.is_open()) return;
    }
    _out.write(line.data(), static_cast<std::streamsize>(line.size()));
    _out.flush();
    if (!_out) {
        Fail("cannot be written");
        return;
    }
    _size += line.size();
}

}  // namespace engine::sdk
