#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The text form of references inside a scene document:
//
//   "/Level/Spawns/Point[2]"            the object (or its Transform, for a Transform field)
//   "/Level/Mission:Mission"            the first component of type Mission on that object
//   "/Level/Colliders:BoxCollider#1"    its second BoxCollider
//
// The path starts with '/' and the name of one of the document's root objects, then walks
// child names. "Name[n]" picks the n-th (from 0) of several siblings called Name; a plain
// name that several siblings share is ambiguous and refused. The part after the first ':'
// of the last piece is a registered component type name (or "Transform"), with "#n" for its
// n-th instance (n >= 1; the first is written without "#"). Overrides of a prefab instance
// use the same pieces, relative to the instance ("Body/Hand[1]"). A backslash makes the next
// character part of the name, so any name can be written: "/Level/Door\/Left" is the child
// "Door/Left"; an empty name is written with its index, "[0]".
struct ReferencePath {
    struct Piece {
        std::string name;
        int index = -1;  // -1: written without [n]
    };
    std::vector<Piece> pieces;
    std::string component;  // empty: the object itself
    int componentIndex = 0;

    // nullopt with `error` set when the text is not a well-formed path.
    static std::optional<ReferencePath> Parse(std::string_view text, std::string& error);
    // A path relative to an object: pieces only, no leading '/' and no component.
    static std::optional<std::vector<Piece>> ParseRelative(std::string_view text, std::string& error);
    // A component key of a document ("Type" or "Type#n") into type name and instance index.
    static bool ParseComponentKey(std::string_view key, std::string& type, int& index, std::string& error);

    // The piece that addresses the `index`-th of the siblings named `name` (`shared`: several
    // siblings have that name), escaped as needed.
    static std::string FormatPiece(const std::string& name, int index, bool shared);
    static std::string FormatComponentKey(const std::string& type, int index);
};

}  // namespace engine
