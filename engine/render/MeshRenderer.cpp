/*
 * Registers the mesh renderer's fields and the shape names through the engine's macros.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

ZORV_ENUM(engine::PrimitiveType, Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone);

namespace engine {

REGISTER_COMPONENT(MeshRenderer, primitive, color, texture, castShadows);

}  // namespace engine
