/*
 * Reads a small file into memory under a size limit and tells an absent file apart from one that
 * is too large or unreadable.
 */
#include "engine/sdk/DataFile.h"

#include <fstream>
#include <system_error>

namespace engine::sdk {

DataFileText ReadDataFile(const std::filesystem::path& file, std::size_t maxBytes) {
    using State = DataFileText::State;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, because an absent file may set ec too and would then count as Unreadable.
    if (status.type() == std::filesystem::file_type::not_found) return {State::Missing, {}};
    if (ec || !std::filesystem::is_regular_file(status)) return {State::Unreadable, {}};

    std::ifstream in(file, std::ios::binary);
    if (!in) return {State::Unreadable, {}};
    // read one byte past the limit rather than trust the size: the file may grow meanwhile
    DataFileText read{State::Read, std::string(maxBytes + 1, '\0')};
    in.read(read.text.data(), static_cast<std::streamsize>(read.text.size()));
    // Only bad() counts as failure: a file shorter than the buffer also sets eof and fail. With
    // maxBytes 4 the buffer holds 5, so a 4-byte file passes and a fifth byte means TooLarge.
    if (in.bad()) return {State::Unreadable, {}};
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > maxBytes) return {State::TooLarge, {}};
    read.text.resize(got);
    return read;
}

}  // namespace engine::sdk
