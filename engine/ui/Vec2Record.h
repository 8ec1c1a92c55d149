#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Reflection.h"

// 2D values of components (anchors, sizes, offsets) are stored as {x, y} records in scene
// documents. Include this header before registering a component with a glm::vec2 field.
ZORV_RECORD(glm::vec2, x, y);
