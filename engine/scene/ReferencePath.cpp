/*
 * Reads and writes the text form of references. Text is first split into characters marked as
 * escaped or plain, and the later searches for separators look only at plain ones, so escapes are
 * resolved in a single place. Absolute paths lose their component part first; what remains goes
 * through the same piece parser as relative paths. The formatting functions produce the spelling
 * that the parsers accept, and a failed parse leaves its reason in `error`.
 */
#include "engine/scene/ReferencePath.h"

namespace engine {
namespace {

// One character of a path, and whether a backslash made it plain text.
struct Token {
    char ch;
    bool escaped;
};
using Tokens = std::vector<Token>;

// Drops each escaping backslash and marks the character after it: "A\/B" becomes three tokens, the
// middle one an escaped '/'. Only a trailing backslash fails.
bool Tokenize(std::string_view text, Tokens& out, std::string& error) {
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back({text[i], false});
            continue;
        }
        if (++i == text.size()) {
            error = "a backslash at the end escapes nothing";
            return false;
        }
        out.push_back({text[i], true});
    }
    return true;
}

bool Is(const Token& t, char ch) {
    return !t.escaped && t.ch == ch;
}

// Loses the escape marks, so separators must have been located before this is called.
std::string Text(Tokens::const_iterator begin, Tokens::const_iterator end) {
    std::string out;
    for (auto it = begin; it != end; ++it) out += it->ch;
    return out;
}

// A decimal index without sign or leading zeros that fits an int.
bool ParseIndex(std::string_view digits, int& out) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below can't
    // overflow.
    if (digits.empty() || digits.size() > 9) return false;
    // "0" passes and "01" doesn't, which leaves each index a single spelling.
    if (digits.size() > 1 && digits.front() == '0') return false;
    int value = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    out = value;
    return true;
}

// "Point[2]" gives the name Point with index 2, while "Point\[2\]" gives the name "Point[2]" with
// index -1, because an escaped ']' doesn't close an index.
bool ParsePiece(Tokens::const_iterator begin, Tokens::const_iterator end, ReferencePath::Piece& piece,
                std::string& error) {
    piece.index = -1;
    if (begin != end && Is(*(end - 1), ']')) {
        auto open = end - 1;
        while (open != begin && !Is(*(open - 1), '[')) --open;
        // Stopping at `begin` means no '[' was found. With "[0]" the scan stops one token later,
        // so a nameless piece is not mistaken for this case.
        if (open == begin) {
            error = "bad index in '" + Text(begin, end) + "' (write Name[n], n from 0; a ']' of the name as \\])";
            return false;
        }
        // open is just past the '['
        bool plainDigits = true;
        // Text would hide an escape inside the brackets, so "[\2]" has to be refused before the
        // digits are read.
        for (auto it = open; it != end - 1; ++it) plainDigits = plainDigits && !it->escaped;
        if (!plainDigits || !ParseIndex(Text(open, end - 1), piece.index)) {
            error = "bad index in '" + Text(begin, end) + "' (write Name[n], n from 0)";
            return false;
        }
        // Moves the end of the name back onto the '['.
        end = open - 1;
    }
    piece.name = Text(begin, end);
    // This also catches doubled and trailing slashes, which leave an empty piece without an index.
    if (piece.name.empty() && piece.index < 0) {
        error = "empty object name (an object without a name is written [n])";
        return false;
    }
    return true;
}

// Success means at least one piece: even an empty token list goes through ParsePiece once and
// fails there.
bool ParsePieces(const Tokens& tokens, std::vector<ReferencePath::Piece>& out, std::string& error) {
    auto start = tokens.begin();
    while (true) {
        auto slash = start;
        while (slash != tokens.end() && !Is(*slash, '/')) ++slash;
        ReferencePath::Piece piece;
        if (!ParsePiece(start, slash, piece, error)) return false;
        out.push_back(std::move(piece));
        // Tested before stepping past the slash, so `start` stays within the tokens; after a
        // trailing slash it equals end() and the next round refuses the empty piece.
        if (slash == tokens.end()) return true;
        start = slash + 1;
    }
}

// Covers the backslash and each separator the parsers look for, so the name reads back unchanged.
void AppendEscaped(std::string& out, const std::string& name) {
    for (char ch : name) {
        if (ch == '\\' || ch == '/' || ch == ':' || ch == '[' || ch == ']') out += '\\';
        out += ch;
    }
}

}  // namespace

std::optional<ReferencePath> ReferencePath::Parse(std::string_view text, std::string& error) {
    if (text.empty() || text.front() != '/') {
        error = "a reference is a path that starts with '/' and the root object's name";
        return std::nullopt;
    }
    Tokens tokens;
    if (!Tokenize(text.substr(1), tokens, error)) return std::nullopt;
    // the component part is after the first plain ':' of the last piece
    auto lastPiece = tokens.begin();
    // Only the last piece can carry a component, so a plain ':' in an earlier piece stays part of
    // that name.
    for (auto it = tokens.begin(); it != tokens.end(); ++it)
        if (Is(*it, '/')) lastPiece = it + 1;
    auto colon = lastPiece;
    while (colon != tokens.end() && !Is(*colon, ':')) ++colon;

    ReferencePath path;
    if (colon != tokens.end()) {
        const std::string key = Text(colon + 1, tokens.end());
        if (!ParseComponentKey(key, path.component, path.componentIndex, error)) return std::nullopt;
        // Erased only after the key has been copied out. "/Level/Colliders:BoxCollider#1" leaves
        // "Level/Colliders" for the pieces, with component BoxCollider and index 1.
        tokens.erase(colon, tokens.end());
    }
    if (!ParsePieces(tokens, path.pieces, error)) return std::nullopt;
    return path;
}

// Empty text passes the first check and is refused by ParsePieces as an empty name.
std::optional<std::vector<ReferencePath::Piece>> ReferencePath::ParseRelative(std::string_view text,
                                                                              std::string& error) {
    if (!text.empty() && text.front() == '/') {
        error = "a path inside a prefab instance is relative: no leading '/'";
        return std::nullopt;
    }
    Tokens tokens;
    if (!Tokenize(text, tokens, error)) return std::nullopt;
    for (const Token& t : tokens) {
        if (Is(t, ':')) {
            error = "a path inside a prefab instance names an object, not a component";
            return std::nullopt;
        }
    }
    std::vector<Piece> pieces;
    if (!ParsePieces(tokens, pieces, error)) return std::nullopt;
    return pieces;
}

// "#0" is refused because the first instance is written without a suffix. `type` is set only on
// success, but `index` may already have changed when this fails.
bool ReferencePath::ParseComponentKey(std::string_view key, std::string& type, int& index, std::string& error) {
    const std::size_t hash = key.rfind('#');
    index = 0;
    if (hash != std::string_view::npos) {
        if (!ParseIndex(key.substr(hash + 1), index) || index == 0) {
            error = "bad component key '" + std::string(key) + "' (write Type, or Type#n with n >= 1 for the n+1-th)";
            return false;
        }
        key = key.substr(0, hash);
    }
    if (key.empty()) {
        error = "empty component type name";
        return false;
    }
    type = std::string(key);
    return true;
}

// A nameless object gets its index even when it has no namesake, since an empty piece would not
// parse.
std::string ReferencePath::FormatPiece(const std::string& name, int index, bool shared) {
    std::string out;
    AppendEscaped(out, name);
    if (shared || name.empty()) out += "[" + std::to_string(index) + "]";
    return out;
}

std::string ReferencePath::FormatComponentKey(const std::string& type, int index) {
    return index == 0 ? type : type + "#" + std::to_string(index);
}

}  // namespace engine
