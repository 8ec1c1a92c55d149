#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Image.h"

namespace engine {

// The part of a filled image that shows, as a convex polygon in the image's unit square
// (0..1, y up), listed as a fan from its first point. Straight fills cut the square from the
// origin edge (0 left/bottom, 1 right/top); radial fills sweep `amount` of their turn about
// the centre (Radial360; origin 0 bottom, 1 right, 2 top, 3 left), an edge's midpoint
// (Radial180; 0 bottom, 1 left, 2 top, 3 right) or a corner (Radial90; 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right), clockwise on screen when asked.
class ImageFill {
public:
    static std::vector<glm::vec2> Polygon(FillMethod method, int origin, float amount, bool clockwise);
};

}  // namespace engine
