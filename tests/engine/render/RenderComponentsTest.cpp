// Scene documents create the drawing components by name and fill their fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Keeps the order of Fields(), which the comparison below depends on.
std::vector<std::string> FieldNames(const ComponentType& type) {
    std::vector<std::string> names;
    for (const ComponentField& f : type.Fields()) names.push_back(f.desc.name);
    return names;
}

// Pins the exact names and their order, so adding, renaming or moving a field fails here until the
// list is changed too. The registry is asked without an Engine, so the types must be registered
// before one exists.
TEST(RenderComponents, AreRegisteredWithTheirSceneFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"MeshRenderer", {"primitive", "color", "texture", "castShadows"}},
        {"Camera", {"fieldOfView", "nearClipPlane", "farClipPlane", "depth", "clearFlags", "backgroundColor"}},
        {"Light", {"type", "color", "intensity"}},
        {"RenderSettings",
         {"ambientColor", "skyTopColor", "skyBottomColor", "fog", "fogColor", "fogStartDistance", "fogEndDistance"}},
    };
    for (const Case& c : cases) {
        const ComponentType* type = ComponentRegistry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(FieldNames(*type), c.fields) << c.type;
    }
}

TEST(RenderComponents, PrimitiveNamesAreTheSceneWords) {
    const ComponentType* type = ComponentRegistry::Instance().Find("MeshRenderer");
    ASSERT_NE(type, nullptr);
    // Relies on "primitive" being the first field of MeshRenderer, as the field list in the test
    // above requires.
    const TypeDesc* primitive = type->Fields().front().desc.type;
    ASSERT_EQ(primitive->kind, FieldKind::Enum);
    std::vector<std::string> names;
    // Only the words and their order are compared; the numeric values behind them are ignored.
    for (const auto& [name, value] : primitive->enumMembers) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Cone"}));
}

TEST(RenderComponents, AddedByNameTheyCarryTheirDefaults) {
    Engine engine;
    auto& go = GameObject::Create("Thing");
    // Adding by name returns a general component pointer, so the cast also proves that the name
    // produced the right class; it yields null otherwise.
    auto* mesh = dynamic_cast<MeshRenderer*>(go.AddComponent("MeshRenderer"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->primitive, PrimitiveType::Box);
    EXPECT_EQ(mesh->color, (Color{1, 1, 1, 1}));
    // Checked before the settings are added, to show that Active() is null without any and then
    // returns the new component at once, with no engine tick in between.
    EXPECT_EQ(RenderSettings::Active(), nullptr);
    auto* settings = dynamic_cast<RenderSettings*>(go.AddComponent("RenderSettings"));
    EXPECT_EQ(RenderSettings::Active(), settings);
}

}  // namespace
}  // namespace engine
