#pragma once

#include "game/foundation/MonoBase.h"

// The cardboard button of the play interface, and the key F: the player hides in the box, or
// comes out of it again.
class UI_ButtonCardBoard : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    // This button last turned the player into the box.
    bool IsCardBoard = false;

    // The key, once a frame.
    void Update() override;
    void OnClickChangeBody();
};
