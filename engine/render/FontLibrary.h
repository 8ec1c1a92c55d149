#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/FontAtlas.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlHandle.h"

namespace engine::gl {

// The UI's fonts: faces by file, and glyph atlases by face and pixel size, each with its
// GL texture. A family name F means the files F.ttf, F-Bold.ttf, F-Oblique.ttf and
// F-BoldOblique.ttf (see FontFace::SearchFolders); an empty family is DejaVuSans. A missing
// style falls back to the family's regular face, a missing family to DejaVuSans; when
// even that is missing, one error line says where it was looked for and texts are not
// drawn.
class FontLibrary {
public:
    struct Entry {
        std::unique_ptr<FontAtlas> atlas;
        Texture texture;
    };

    // nullptr when no font can be found.
    const Entry* Get(const std::string& family, bool bold, bool italic, int pixelSize);
    static constexpr const char* kDefaultFamily = "DejaVuSans";

private:
    std::shared_ptr<const FontFace> Face(const std::string& fileName);
    std::shared_ptr<const FontFace> Resolve(const std::string& family, bool bold, bool italic);

    std::map<std::string, std::shared_ptr<const FontFace>> _faces;  // null: missing
    std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const FontFace>> _resolved;
    std::map<std::pair<const FontFace*, int>, Entry> _atlases;
    bool _reportedMissing = false;
};

}  // namespace engine::gl
