#pragma once

#include <string>
#include <string_view>

#include "game/save/ZorvConfig.h"

// The stored form of the save record: compact JSON, members in declared order. The writer and
// the reader walk one list of members per record type (ZorvConfigText.cpp), so a new member is
// one line there.
class ZorvConfigText {
public:
    // Longest string member kept on reading (the player's name, the country code), in bytes.
    static constexpr std::size_t MaxTextBytes = 256;
    // Most entries kept of one list on reading; no catalogue comes near it.
    static constexpr std::size_t MaxListEntries = 1000;
    // Arrays and objects nested deeper than this make a text unreadable (the record needs 4).
    static constexpr int MaxDepth = 64;

    enum class Outcome {
        Read,       // every member read as it was stored
        Altered,    // read, but some member was reset or cut (each one logged by its path)
        Unreadable  // not JSON, nested too deep, or not a JSON object: nothing was read
    };

    struct Reading {
        ::ZorvConfig config;
        Outcome outcome = Outcome::Read;
        // For an unreadable text: what is wrong with it ("is not JSON (parse error ...)").
        std::string why;
    };

    // Appends the stored form of `config` to `out`.
    static void Write(std::string& out, const ::ZorvConfig& config);
    // Members are matched by name; an absent member keeps its default, an unknown one is
    // skipped. A member of the wrong type keeps its default, a string or list over the limits
    // above is cut; each such member is logged by its path and makes the outcome Altered.
    static Reading Read(std::string_view text);
};
