#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// Draws one built-in shape at its object's transform, lit by the scene's directional light.
// `color` tints the shape (alpha below 1 draws it blended, after the opaque ones);
// `texture` names an image under content/sprites/ or content/textures/ (PNG, no extension),
// multiplied by the colour; empty or missing draws the plain colour. Disabled renderers and
// renderers of inactive objects draw nothing.
class MeshRenderer : public Component {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    Color color{1.f, 1.f, 1.f, 1.f};
    std::string texture;
    // Kept for scene content; the renderer draws no shadows.
    bool castShadows = true;
};

}  // namespace engine
