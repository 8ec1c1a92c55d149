#pragma once

#include <map>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Turns pointer input into UI events. The input layer (or a test) reports pointers as they
// go down, move and come up, in screen pixels; each is hit-tested at once against the
// raycast-target graphics of active objects on screen-space canvases, topmost first (the
// canvas drawn last, then the element drawn last), skipping branches whose canvas groups
// let rays through and points clipped by masks. Events go to the handler interfaces of
// EventHandlers.h: down and up to the pressed object, a click when the pointer comes up
// over the object it went down on, drags to the first drag handler above the hit once the
// pointer has moved `dragThreshold` pixels (a drag taken by another object, a scroll view
// above a button, cancels the press and its click).
//
// Install one with Engine::AddSystem, or let the first use install a shared one.
class UIEventSystem final : public EngineSystem {
public:
    static UIEventSystem& Current();

    float dragThreshold = 10.f;

    void PointerDown(int pointerId, const glm::vec2& screen);
    void PointerMove(int pointerId, const glm::vec2& screen);
    void PointerUp(int pointerId, const glm::vec2& screen);
    void Scroll(const glm::vec2& screen, const glm::vec2& delta);
    // A press and release at one point.
    void Tap(const glm::vec2& screen, int pointerId = -1);
    // Taps the centre of an element as a player would (whatever lies on top of it gets
    // the tap); false when the element is not on a screen-space canvas.
    bool Tap(const GameObject& element, int pointerId = -1);

    // Typed text, backspace and return go to the selected input field.
    void TextInput(std::string_view utf8);
    void Backspace();
    void Submit();

    std::vector<RaycastHit> RaycastAll(const glm::vec2& screen) const;
    // The topmost hit, or nullptr.
    GameObject* Raycast(const glm::vec2& screen) const;
    bool IsPointerOverUI(const glm::vec2& screen) const { return Raycast(screen) != nullptr; }
    // The pointer is held down and went down on the UI (the camera look area ignores it).
    bool IsPointerPressedOnUI(int pointerId) const;

    GameObject* selected() const { return _selected.Get(); }
    void SetSelected(GameObject* go);

    void OnSceneUnloaded() override { Clear(); }
    // Forgets every pointer and the selection, sending nothing.
    void Clear();

private:
    struct Pointer {
        Ref<GameObject> hit;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        glm::vec2 pressPosition{0.f};
        glm::vec2 position{0.f};
        bool eligibleForClick = false;
        bool dragging = false;
    };
    std::map<int, Pointer> _pointers;
    Ref<GameObject> _selected;
};

}  // namespace engine
