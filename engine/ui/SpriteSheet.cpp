/*
 * Turns the JSON description of a sprite atlas into a table of pixel rectangles and keeps the
 * result for later callers. Of looks in the cache first; on a miss it loads the text through
 * Resources, gives it to Parse and stores the finished sheet. Parse works on text alone, with no
 * cache or file access. The sheets belong to the cache, so a pointer from Of stays valid until
 * ClearCache.
 */
#include "engine/ui/SpriteSheet.h"

#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Keyed by content folder and atlas: tests point the content folder elsewhere.
std::unordered_map<std::string, std::unique_ptr<SpriteSheet>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<SpriteSheet>> cache;
    return cache;
}

using Json = nlohmann::ordered_json;

// A description is three levels deep; anything much deeper is not one, and outside text.
constexpr int kMaxJsonDepth = 8;

// False when the key is absent or its value is not an integer (4.0 and "4" are both refused);
// `out` then keeps its old value.
bool ReadInt(const Json& object, const char* key, int& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

}  // namespace

const SpriteSheet::Frame* SpriteSheet::Find(std::string_view sprite) const {
    // The map compares with std::less<>, so the view is looked up without building a std::string.
    const auto it = _frames.find(sprite);
    return it == _frames.end() ? nullptr : &it->second;
}

std::optional<SpriteSheet> SpriteSheet::Parse(std::string_view json, std::string* error) {
    auto fail = [&](std::string what) -> std::optional<SpriteSheet> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    Json doc;
    JsonError jsonError;
    if (!ParseJson(json, doc, jsonError, JsonLimits{.maxDepth = kMaxJsonDepth})) {
        return fail("not a JSON object: " + jsonError.message);
    }
    if (!doc.is_object()) return fail("not a JSON object");
    SpriteSheet sheet;
    // The size comes first because every rectangle below is checked against it.
    if (!ReadInt(doc, "width", sheet._width) || !ReadInt(doc, "height", sheet._height) || sheet._width <= 0 ||
        sheet._height <= 0)
        return fail("no positive \"width\" and \"height\"");
    const auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) return fail("no \"sprites\" object");
    for (const auto& [name, rect] : sprites->items()) {
        Frame f;
        // One bad sprite fails the whole description instead of being skipped. An edge may lie on
        // the picture's border: with a width of 256, x 200 and w 56 pass, w 57 does not.
        if (!rect.is_object() || !ReadInt(rect, "x", f.x) || !ReadInt(rect, "y", f.y) || !ReadInt(rect, "w", f.width) ||
            !ReadInt(rect, "h", f.height))
            return fail("sprite \"" + name + "\" needs integer x, y, w and h");
        // A rectangle reaching outside the picture would sample whatever the GPU has there.
        if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 || f.x + f.width > sheet._width ||
            f.y + f.height > sheet._height)
            return fail("sprite \"" + name + "\" is not inside the " + std::to_string(sheet._width) + "x" +
                        std::to_string(sheet._height) + " picture");
        sheet._frames.emplace(name, f);
    }
    return sheet;
}

const SpriteSheet* SpriteSheet::Of(const std::string& atlas) {
    if (atlas.empty()) return nullptr;
    // The newline keeps folder and atlas apart, so "a" with "bc" and "ab" with "c" give different
    // keys.
    const std::string key = Resources::ContentRoot().string() + '\n' + atlas;
    auto& cache = Cache();
    if (const auto it = cache.find(key); it != cache.end()) return it->second.get();
    // This creates the entry as null before anything is loaded, and each early return below leaves
    // it null. The next call finds it above and returns nullptr without a second read or error
    // line.
    std::unique_ptr<SpriteSheet>& entry = cache[key];
    const std::string path = "sprites/" + atlas;
    if (!Resources::IsWellFormedPath(path)) {
        Log::Error("SpriteSheet: atlas name \"" + atlas + "\" is not a resource path");
        return nullptr;
    }
    Resources::TextError why;
    const std::optional<std::string> text = Resources::LoadText(path, why);
    if (!text) {
        // no description is fine: the sprites are then single pictures, in a folder named after
        // the atlas; a description that can't be read is not
        if (why.kind == Resources::TextError::Kind::Unreadable) Log::Error("SpriteSheet: " + why.reason);
        return nullptr;
    }
    std::string error;
    auto sheet = Parse(*text, &error);
    if (!sheet) {
        Log::Error("SpriteSheet: content/" + path + ".json: " + error);
        return nullptr;
    }
    entry = std::make_unique<SpriteSheet>(std::move(*sheet));
    return entry.get();
}

void SpriteSheet::ClearCache() {
    // Drops the null entries as well, so atlases that failed are tried again.
    Cache().clear();
}

}  // namespace engine
