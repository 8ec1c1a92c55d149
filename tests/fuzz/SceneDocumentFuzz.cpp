// libFuzzer target for the scene document loader; scripts/fuzz-scene builds and runs it.
// Besides crashes and sanitizer reports it checks two promises of the loader: a document that
// fails leaves no object behind, and a document that loads writes back to text that loads.
// Documents may include the committed prefabs ("prefabs/Bot", ...) besides the few below. Each
// input is loaded, written, loaded again and destroyed inside one lifecycle batch, so no hook
// runs: the game's components expect a level around them, and what is fuzzed is the loader.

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
#include "engine/scene/DocumentParser.h"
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

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// "p/C01" ... "p/C33"
std::string ChainName(int i) {
    return std::string("p/C") + (i < 10 ? "0" : "") + std::to_string(i);
}

// A content folder with prefabs for "prefab" keys to reach, and a quiet log.
struct Setup {
    Setup() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("zorv-scene-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir / "p");
        fs::copy(fs::path(ZORV_CONTENT_DIR) / "prefabs", dir / "prefabs", fs::copy_options::recursive);
        // a chain one prefab longer than a document may include ("p/C02" is at the limit)...
        constexpr int kChain = engine::DocumentParser::MaxPrefabDepth + 1;
        for (int i = 1; i <= kChain; ++i) {
            std::ofstream(dir / (ChainName(i) + ".json"))
                << (i == kChain ? std::string(R"({"name": "C"})")
                                : R"({"name": "C", "children": [{"prefab": ")" + ChainName(i + 1) + "\"}]}");
        }
        // ...and a prefab 50 objects short of the deepest nesting
        constexpr int kTall = engine::DocumentParser::MaxObjectDepth - 50;
        std::ofstream(dir / "p/Tall.json")
            << Repeat(R"({"name": "T", "children": [)", kTall - 1) + "{}" + Repeat("]}", kTall - 1);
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

// Loads, writes back, loads again and destroys, all inside one lifecycle batch.
void Check(std::string_view text, engine::Engine& engine) {
    engine::LifecycleBatch batch;
    const std::size_t before = engine.ObjectCount();
    auto loaded = engine::SceneDocuments::LoadDocumentText(text, "fuzz");
    if (!loaded) {
        // ZORV_FUZZ_VERBOSE=1 tells why each input was refused (handy when writing seeds)
        static const bool verbose = std::getenv("ZORV_FUZZ_VERBOSE") != nullptr;
        if (verbose) std::fprintf(stderr, "refused: %s\n", loaded.error().ToString().c_str());
        if (engine.ObjectCount() != before) Broken("a failed document left objects behind", loaded.error().ToString());
        return;
    }
    std::vector<const engine::GameObject*> roots(loaded->begin(), loaded->end());
    auto written = engine::SceneDocuments::ToJson(roots);
    if (!written) Broken("a loaded document can't be written", written.error().ToString());
    auto again = engine::SceneDocuments::LoadDocumentText(*written, "written");
    if (!again) Broken("a written document doesn't load", again.error().ToString() + "\n" + *written);
    DestroyAll(*again);
    DestroyAll(*loaded);
    if (engine.ObjectCount() != before) Broken("objects left after destroying", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    Check(std::string_view(reinterpret_cast<const char*>(data), size), setup.engine);
    setup.engine.Tick(0.f);  // lets the engine compact its lists
    return 0;
}
