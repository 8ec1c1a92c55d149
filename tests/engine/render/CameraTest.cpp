/*
 * Checks which camera counts as the main one and where world points land on a screen whose y grows
 * downwards. Each test makes its own Engine before any camera, then asks the static Camera::main()
 * or a camera's WorldToScreenPoint for the result. The placement test takes camera angles, points
 * and expected sides from a table, while the last test turns one camera by hand.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

Camera& MakeCamera(const char* name, float depth) {
    auto& go = GameObject::Create(name);
    auto& camera = go.AddComponent<Camera>();
    camera.depth = depth;
    return camera;
}

TEST(Camera, TheEnabledCameraWithTheHighestDepthIsMain) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& low = MakeCamera("Low", 0.f);
    Camera& high = MakeCamera("High", 2.f);
    Camera& tie = MakeCamera("Tie", 2.f);
    EXPECT_EQ(Camera::main(), &high);  // equal depths: the first created

    // A disabled component and an inactive object must both drop out of the choice, so each way is
    // tried once: with "High" disabled the other depth 2 camera wins, and with that object off the
    // depth 0 one is left.
    high.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &tie);
    tie.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &low);
}

struct ScreenCase {
    const char* what;
    glm::vec3 cameraEuler;
    glm::vec3 point;
    // expected side on screen: -1 left/top, 0 centre, +1 right/bottom
    int sideX, sideY;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.what;
}

class CameraScreen : public ::testing::TestWithParam<ScreenCase> {};

// The world is left-handed (+X right, +Y up, +Z forward): nothing may come out mirrored.
TEST_P(CameraScreen, PlacesWorldPointsWhereAPlayerWouldSeeThem) {
    Engine engine;
    Camera& camera = MakeCamera("Main", 0.f);
    camera.transform().SetPosition({1.f, 2.f, 3.f});
    camera.transform().SetEulerAngles(GetParam().cameraEuler);
    // The case's point is in the camera's own space, so the expected sides hold at any camera
    // angle. With a yaw of 90 at (1, 2, 3), the local point (1, 0, 5) becomes (6, 2, 2) in the
    // world.
    const glm::vec3 world = camera.transform().TransformPoint(GetParam().point);
    const glm::vec3 screen = camera.WorldToScreenPoint(world, 200.f, 100.f);
    auto side = [](float v, float centre) { return std::abs(v - centre) < 0.5f ? 0 : (v < centre ? -1 : 1); };
    EXPECT_EQ(side(screen.x, 100.f), GetParam().sideX) << GetParam().what << " x=" << screen.x;
    EXPECT_EQ(side(screen.y, 50.f), GetParam().sideY) << GetParam().what << " y=" << screen.y;
    // Screen z is the distance along the view direction in world units, not a 0 to 1 depth: a
    // local z of 5 must come back as 5.
    EXPECT_NEAR(screen.z, GetParam().point.z, 1e-4f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraScreen,
                         ::testing::Values(ScreenCase{"ahead", {0, 0, 0}, {0, 0, 5}, 0, 0},
                                           ScreenCase{"right", {0, 0, 0}, {1, 0, 5}, 1, 0},
                                           ScreenCase{"left", {0, 0, 0}, {-1, 0, 5}, -1, 0},
                                           ScreenCase{"above", {0, 0, 0}, {0, 1, 5}, 0, -1},
                                           ScreenCase{"turned right, its right", {0, 90, 0}, {1, 0, 5}, 1, 0},
                                           ScreenCase{"pitched down, its up", {30, 0, 0}, {0, 1, 5}, 0, -1},
                                           ScreenCase{"rolled, its left", {0, 0, 40}, {-1, 0, 5}, -1, 0}),
                         ZORV_CASE_NAMES);

TEST(Camera, TurningRightBringsWhatWasOnTheRightToTheCentre) {
    Engine engine;
    Camera& camera = MakeCamera("Main", 0.f);
    const glm::vec3 east(10.f, 0.f, 0.f);
    EXPECT_LT(camera.WorldToScreenPoint(east, 200.f, 100.f).z, 1e-3f);  // beside the camera, not ahead
    camera.transform().SetEulerAngles({0.f, 90.f, 0.f});
    const glm::vec3 screen = camera.WorldToScreenPoint(east, 200.f, 100.f);
    EXPECT_NEAR(screen.x, 100.f, 1e-3f);
    EXPECT_NEAR(screen.y, 50.f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.f, 1e-4f);
}

}  // namespace
}  // namespace engine
