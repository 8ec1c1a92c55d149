/*
 * Moves the followed point between two local positions: one on Start, the other on Play.
 */
#include "game/play/P_Camera.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(P_Camera, CameraPoint, StartCameraPoint, PlayCameraPoint);

void P_Camera::Start() {
    if (CameraPoint) CameraPoint->SetLocalPosition(StartCameraPoint);
}

void P_Camera::Play() {
    if (CameraPoint) CameraPoint->SetLocalPosition(PlayCameraPoint);
}
