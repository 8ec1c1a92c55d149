/*
 * Checks that the camera point takes StartCameraPoint as its local position by the end of the
 * first frame and PlayCameraPoint as soon as Play is called through the instance, with no frame in
 * between.
 */
#include "game/play/P_Camera.h"

#include "PlayerFixture.h"

namespace playertest {
namespace {

using P_CameraTest = PlayerFixture;

TEST_F(P_CameraTest, CameraPointMovesFromStartToPlay) {
    auto& point = engine::GameObject::Create("CameraPoint");
    auto& cameraPoint = engine::GameObject::Create("P_Camera").AddComponent<P_Camera>();
    cameraPoint.CameraPoint = point.transform();
    cameraPoint.StartCameraPoint = {0.f, 3.f, -2.f};
    cameraPoint.PlayCameraPoint = {0.f, 1.5f, 0.f};
    Frames(1);
    EXPECT_EQ(point.transform().localPosition(), glm::vec3(0.f, 3.f, -2.f));
    P_Camera::Instance().Play();
    EXPECT_EQ(point.transform().localPosition(), glm::vec3(0.f, 1.5f, 0.f));
}

}  // namespace
}  // namespace playertest
