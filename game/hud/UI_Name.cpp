#include "game/hud/UI_Name.h"

#include <cmath>
#include <optional>

#include "engine/core/Reflection.h"
#include "game/foundation/PlayerNameText.h"

REGISTER_COMPONENT(UI_Name, TxtName, Camera);

void UI_Name::LateUpdate() {
    if (!Camera) return;
    // Looking along the camera's own forward keeps the label parallel to the screen, wherever
    // it stands in the view. Every label turns the same way, so the turn is worked out once
    // per direction of the camera, not once per label.
    static glm::vec3 lastForward{0.f};
    static std::optional<glm::quat> turn;
    const glm::vec3 forward = Camera->forward();
    if (forward != lastForward || !turn) {
        lastForward = forward;
        turn = engine::Transform::LookRotation(forward);
    }
    // already turned so (the character walked on without turning): nothing to set
    if (turn && std::abs(glm::dot(transform().rotation(), *turn)) < 1.f - 1e-6f) transform().SetRotation(*turn);
}

void UI_Name::SetName(const std::string& myName) {
    if (!TxtName) return;
    // A name is drawn as it is written, one short line: markup in it is not obeyed.
    TxtName->richText = false;
    TxtName->SetText(PlayerNameText::Clean(myName, MaxLength));
}
