// libFuzzer target for the scene document loader; scripts/fuzz-scene builds and runs it.
// Besides crashes and sanitizer reports it checks two promises of the loader: a document that
// fails leaves no object behind, and a document that loads writes back to text that loads.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneDocuments.h"

namespace {

enum class Kind { A, B = 4, C };

struct Inner {
    int n = 0;
    std::vector<engine::Ref<engine::GameObject>> refs;
};

class FuzzNode : public engine::Component {
public:
    bool b = false;
    int i = 0;
    float f = 0.f;
    std::string s;
    Kind k = Kind::A;
    glm::vec3 v{0.f};
    glm::quat q{1.f, 0.f, 0.f, 0.f};
    engine::Color c;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Transform> t;
    engine::Ref<FuzzNode> node;
    engine::Ref<engine::Component> any;
    std::vector<int> ints;
    Inner inner;
    std::vector<Inner> inners;
};

class FuzzOther : public engine::Component {
public:
    int x = 0;
    engine::Ref<FuzzNode> node;
};

REGISTER_COMPONENT(FuzzNode, b, i, f, s, k, v, q, c, go, t, node, any, ints, inner, inners);
REGISTER_COMPONENT(FuzzOther, x, node);

}  // namespace

ZORV_ENUM(Kind, A, B, C);
ZORV_RECORD(Inner, n, refs);

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "scene fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// A content folder with a few prefabs for "prefab" keys to reach, and a quiet log.
struct Setup {
    Setup() {
        dir = std::filesystem::temp_directory_path() / ("zorv-scene-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "p");
        std::ofstream(dir / "p/A.json") << R"({"name": "A", "components": {"FuzzNode": {"go": "/A/K", "i": 1}},
            "children": [{"name": "K", "components": {"FuzzOther": {"node": "/A:FuzzNode"}}}]})";
        std::ofstream(dir / "p/B.json") << R"({"name": "B", "children": [{"prefab": "p/A"}, {"prefab": "p/A"}]})";
        std::ofstream(dir / "p/Loop.json") << R"({"name": "L", "children": [{"prefab": "p/Loop"}]})";
        std::ofstream(dir / "p/Two.json") << R"({"objects": [{"name": "X"}, {"name": "Y"}]})";
        engine::Resources::SetContentRoot(dir);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    engine::Engine engine;
};

void DestroyAll(const std::vector<engine::GameObject*>& roots) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) engine::DestroyImmediate(**it);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t before = setup.engine.ObjectCount();

    auto loaded = engine::SceneDocuments::LoadDocumentText(text, "fuzz");
    if (!loaded) {
        // ZORV_FUZZ_VERBOSE=1 tells why each input was refused (handy when writing seeds)
        static const bool verbose = std::getenv("ZORV_FUZZ_VERBOSE") != nullptr;
        if (verbose) std::fprintf(stderr, "refused: %s\n", loaded.error().ToString().c_str());
        if (setup.engine.ObjectCount() != before) Broken("a failed document left objects behind", loaded.error().ToString());
    } else {
        std::vector<const engine::GameObject*> roots(loaded->begin(), loaded->end());
        auto written = engine::SceneDocuments::ToJson(roots);
        if (!written) Broken("a loaded document can't be written", written.error().ToString());
        auto again = engine::SceneDocuments::LoadDocumentText(*written, "written");
        if (!again) Broken("a written document doesn't load", again.error().ToString() + "\n" + *written);
        DestroyAll(*again);
        DestroyAll(*loaded);
        if (setup.engine.ObjectCount() != before) Broken("objects left after destroying", "");
    }
    setup.engine.Tick(0.f);  // lets the engine compact its lists
    return 0;
}
