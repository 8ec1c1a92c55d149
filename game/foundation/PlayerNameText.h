#pragma once

#include <string>
#include <string_view>

// What the game keeps and shows of a name the player typed. The name is kept as typed, except
// for what no label can show: bytes that are not UTF-8 become U+FFFD (as the save record would
// write them), control characters go, and it is cut to MaxLength characters. The labels that
// show a name draw it without markup (richText off), so "<color=red>" in a name reads as typed.
class PlayerNameText {
public:
    // Characters (code points), not bytes: "Player1234" is 10, the longest name 20.
    static constexpr int MaxLength = 20;

    // `typed` made storable: valid UTF-8, no control characters (C0, DEL, C1), at most
    // `limit` characters (0: no cut).
    static std::string Clean(std::string_view typed, int limit = MaxLength);
    // True when the name has nothing a player would read: empty, or spaces only.
    static bool IsBlank(std::string_view name);
    // Characters (code points) of a valid UTF-8 text.
    static int Length(std::string_view utf8);
};
