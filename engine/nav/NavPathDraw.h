#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// Draws the walking path over the scene's navmesh from its object to a destination, as a line
// laid on the floor: one copy of `segment` per stretch between two corners of the path. The
// line's look is the template's: a flat shape one unit long along its local Z (a thin box), whose
// X and Y scale are kept (width and thickness) and whose Z scale becomes the stretch's length.
// The copies stand at the scene root in world space, so the line stays where it was drawn while
// the object moves on; it follows only when drawn again.
class NavPathDraw : public Component {
public:
    // --- serialized settings ---
    // The template of one stretch, usually inactive in the scene; none draws nothing.
    Ref<GameObject> segment;
    // How high over the mesh surface the line lies, so the floor does not hide it.
    float heightAboveFloor = 0.05f;
    int areaMask = kNavWalkableAreaMask;

    // Where the path goes; takes effect at the next Draw.
    void SetDestination(const glm::vec3& destination) { _destination = destination; }
    glm::vec3 destination() const { return _destination; }

    // Works the path out from where the object stands now to the destination and lays the line
    // along it. False, with no line, when no path joins them (no navmesh, an end off the mesh).
    bool Draw();
    // Takes the line away; a later Draw lays it again.
    void Stop();

    bool isDrawing() const { return _isDrawing; }
    // The corners of the drawn path on the navmesh, start and end included; empty when none.
    const std::vector<glm::vec3>& points() const { return _points; }
    // The copies that show the line now, in path order.
    std::vector<GameObject*> Pieces() const;

    void OnDestroy() override;

private:
    void Lay(std::size_t index, const glm::vec3& from, const glm::vec3& to);
    void HideFrom(std::size_t index);

    glm::vec3 _destination{0.f};
    std::vector<glm::vec3> _points;
    // made as needed and kept for the next drawing; those past the path's stretches are hidden
    std::vector<Ref<GameObject>> _pieces;
    bool _isDrawing = false;
};

}  // namespace engine
