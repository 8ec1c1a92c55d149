#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// The name prompt of a first start: it opens at the game scene's first frame until the player
// has confirmed a name once, proposing "Player" and four digits.
class PopupInputName : public Pellan::SingletonGame<PopupInputName> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::InputField> InputName;

    // The stored key: 1 once a name was confirmed here.
    static constexpr const char* SetNameKey = "set_name";

    void Start() override;
    // Opens with a new proposal in the field.
    void Show();
    void Hide();
    // Stores the field's name (PlayerNameText::Clean of it; a blank field takes the proposal),
    // closes and remembers that a name was confirmed.
    void OnClickConfirm();
    static void SetName();
    static bool IsSetName();

    // --- state, read by tests ---
    const std::string& CurrentName() const { return _currentName; }

private:
    std::string _currentName;
};
