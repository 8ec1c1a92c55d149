#include "game/popups/WinArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Collider2D.h"
#include "game/foundation/Tags.h"
#include "game/popups/WinSquare.h"

REGISTER_COMPONENT(WinArrow, Tween);

void WinArrow::Start() {
    _value = 1;
}

void WinArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_isStop || !other.CompareTag(Tags::WinSquare)) return;
    WinSquare* square = other.gameObject().GetComponent<WinSquare>();
    if (!square) return;
    square->Collide();
    _value = square->Value;
}

void WinArrow::StopTween() {
    // The component goes at the end of the frame; until then the arrow must not move on nor
    // meet another square, or the reward paid would not be the one shown.
    _isStop = true;
    if (Tween) {
        Tween->Kill();
        engine::Destroy(*Tween);
    }
}
