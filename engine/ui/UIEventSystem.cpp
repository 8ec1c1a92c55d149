/*
 * Turns pointer, wheel and text input into calls on the components of UI objects. A screen
 * position goes through RaycastAll to a graphic, HandlerObject climbs from there to the nearest
 * object with the wanted interface, and Send calls that object's components. From PointerDown to
 * PointerUp a record per pointer id remembers the objects hit, pressed and draggable, and
 * PointerMove uses it to tell a drag from a press. The selection is one for all pointers and
 * decides where typed text goes.
 */
#include "engine/ui/UIEventSystem.h"

#include <exception>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

template <typename H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components()) {
        // Disabled components do not count, so an object whose only handler is disabled lets the
        // event climb to its parent.
        if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
        if (dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The first object from `start` upwards with an enabled component implementing H.
template <typename H>
GameObject* HandlerObject(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <typename H, typename Fn>
void Send(GameObject* go, const char* what, Fn fn) {
    // Callers pass the result of a Ref or a search straight in, so null simply means nobody to
    // tell.
    if (!go) return;
    // collected first: a handler may add or destroy components
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // An earlier handler in this loop may have disabled or destroyed this one.
        if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
        try {
            fn(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Error(std::string("UI ") + what + " on '" + go->name() + "' threw: " + e.what());
        } catch (...) {
            Log::Error(std::string("UI ") + what + " on '" + go->name() + "' threw an unknown exception");
        }
    }
}

}  // namespace

UIEventSystem& UIEventSystem::Current() {
    Engine& engine = Engine::Current();
    if (auto* installed = engine.FindSystem<UIEventSystem>()) return *installed;
    // a shared system missing from the current engine was left by an earlier one
    static UIEventSystem shared;
    // Drops presses and a selection that belong to the earlier engine.
    shared.Clear();
    engine.AddSystem(shared);
    return shared;
}

void UIEventSystem::Clear() {
    _pointers.clear();
    // The selected object is forgotten without an OnDeselect.
    _selected.Reset();
}

std::vector<RaycastHit> UIEventSystem::RaycastAll(const glm::vec2& screen) const {
    std::vector<RaycastHit> hits;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Canvases and their graphics are both walked backwards, so the last graphic in the last
    // canvas's draw order is the first hit, the one Raycast returns.
    for (auto cit = canvases.rbegin(); cit != canvases.rend(); ++cit) {
        Canvas* canvas = *cit;
        if (!canvas->IsScreenSpace()) continue;
        const glm::vec2 point = canvas->ScreenToCanvas(screen);
        const std::vector<Graphic*> graphics = canvas->DrawOrder();
        for (auto git = graphics.rbegin(); git != graphics.rend(); ++git) {
            Graphic* g = *git;
            if (!g->raycastTarget) continue;
            const GameObject& go = g->gameObject();
            if (!CanvasGroup::BlocksRaycastsAt(go)) continue;
            const auto placement = UILayout::PlacementOf(go);
            if (!placement) continue;
            // The point is moved into the graphic's own space and tested against its plain
            // rectangle there; the masks below take the canvas point instead.
            const auto local = placement->CanvasToLocal(point);
            if (!local || !placement->rect.Contains(*local)) continue;
            if (!RectMask2D::PassesMasks(go, point)) continue;
            hits.push_back(RaycastHit{&g->gameObject(), g, canvas});
        }
    }
    return hits;
}

GameObject* UIEventSystem::Raycast(const glm::vec2& screen) const {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool UIEventSystem::IsPointerPressedOnUI(int pointerId) const {
    const auto it = _pointers.find(pointerId);
    // A press on empty space has a record too, but its hit is empty.
    return it != _pointers.end() && it->second.hit;
}

void UIEventSystem::SetSelected(GameObject* go) {
    if (_selected.Get() == go) return;
    GameObject* old = _selected.Get();
    // Changed before anyone is told, so OnDeselect already sees the new selection. If that handler
    // selects something else, the check below keeps `go` from getting an OnSelect that no longer
    // holds.
    _selected.Reset(go);
    Send<ISelectHandler>(old, "OnDeselect", [](ISelectHandler& h) { h.OnDeselect(); });
    if (_selected.Get() == go) Send<ISelectHandler>(go, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

void UIEventSystem::PointerDown(int pointerId, const glm::vec2& screen) {
    if (const auto lost = _pointers.find(pointerId); lost != _pointers.end()) {
        // its release never came: end that press without a click
        lost->second.eligibleForClick = false;
        // A copy, because PointerUp takes the position by reference and still reads it after
        // erasing the record it would point into.
        const glm::vec2 where = lost->second.position;
        PointerUp(pointerId, where);
    }
    Pointer& p = _pointers[pointerId];
    p = Pointer{};
    p.pressPosition = p.position = screen;
    GameObject* hit = Raycast(screen);
    p.hit.Reset(hit);

    GameObject* selectable = HandlerObject<ISelectHandler>(hit);
    if (selectable) {
        // Only the nearest object with a select handler is considered. If none of its enabled
        // components is selectable, the search does not go on to a parent and the selection is
        // cleared, as it is by a press on empty space.
        bool can = false;
        for (const auto& c : selectable->components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get()); h && c->isActiveAndEnabled() && h->IsSelectable())
                can = true;
        if (!can) selectable = nullptr;
    }
    if (selectable != selected()) SetSelected(selectable);

    PointerEventData e;
    e.pointerId = pointerId;
    e.position = e.pressPosition = screen;
    e.pressed = hit;
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    if (press) {
        Send<IPointerDownHandler>(press, "OnPointerDown", [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
        // With no down handler on the way up, the nearest click handler becomes the press target
        // without being called, so a component that only handles clicks can still get one.
        press = HandlerObject<IPointerClickHandler>(hit);
    }
    // the map node stays put whatever the handlers did
    Pointer& after = _pointers[pointerId];
    after.press.Reset(press);
    after.eligibleForClick = press != nullptr;
    // Looked up separately from the press: for a button inside a scroll view the press is the
    // button and the drag is the view, and PointerMove lets the view take over once the pointer
    // has moved far enough.
    after.drag.Reset(HandlerObject<IDragHandler>(p.hit.Get()));
}

void UIEventSystem::PointerMove(int pointerId, const glm::vec2& screen) {
    auto it = _pointers.find(pointerId);
    // Moves of a pointer that is not down are ignored.
    if (it == _pointers.end()) return;
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = screen;
    e.pressPosition = it->second.pressPosition;
    // Must be taken before the stored position is overwritten below.
    e.delta = screen - it->second.position;
    e.pressed = it->second.hit.Get();
    it->second.position = screen;
    // handlers may end this pointer (or others): look it up again after each one
    auto pointer = [this, pointerId]() -> Pointer* {
        const auto found = _pointers.find(pointerId);
        return found == _pointers.end() ? nullptr : &found->second;
    };
    Pointer* p = &it->second;
    // The distance counts from the press, not from the last move. With a threshold of 10, going
    // from x 100 to 104 and then 112 starts the drag on the second move, at 12; that move's delta
    // is 8.
    if (p->drag && !p->dragging && glm::length(screen - p->pressPosition) >= dragThreshold) {
        p->dragging = true;
        e.dragging = true;
        GameObject* drag = p->drag.Get();
        Send<IBeginDragHandler>(drag, "OnBeginDrag", [&e](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        p = pointer();
        // An object that is both press and drag target keeps its press, so releasing over it can
        // still click after a drag.
        if (p && p->press.Get() != p->drag.Get()) {
            // another object took the gesture: the press ends without a click
            GameObject* press = p->press.Get();
            // Cleared before the handler is told, so the later PointerUp does not send this object
            // a second OnPointerUp.
            p->press.Reset();
            p->eligibleForClick = false;
            Send<IPointerUpHandler>(press, "OnPointerUp", [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p = pointer();
        }
    }
    if (!p) return;
    e.dragging = p->dragging;
    // The move that starts a drag gets here too, so OnBeginDrag is followed at once by the first
    // OnDrag.
    if (p->dragging) Send<IDragHandler>(p->drag.Get(), "OnDrag", [&e](IDragHandler& h) { h.OnDrag(e); });
}

void UIEventSystem::PointerUp(int pointerId, const glm::vec2& screen) {
    const auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    // The record is copied and erased before any handler runs. A handler that releases this
    // pointer again finds nothing, and one that presses it again starts a fresh record.
    const Pointer p = it->second;
    _pointers.erase(it);

    PointerEventData e;
    e.pointerId = pointerId;
    e.position = screen;
    e.pressPosition = p.pressPosition;
    e.delta = screen - p.position;
    e.dragging = p.dragging;
    e.pressed = p.hit.Get();
    // Taken before OnPointerUp, so a handler that moves the UI does not change which object the
    // release landed on.
    GameObject* over = Raycast(screen);
    Send<IPointerUpHandler>(p.press.Get(), "OnPointerUp", [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(over);
    // Press and release must climb to the same object: pressing a button's label and releasing on
    // its icon clicks, while sliding off the button does not.
    if (p.eligibleForClick && p.press && p.press.Get() == clickTarget)
        Send<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                   [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
    // Sent last, so an object that gets all three sees OnPointerUp, OnPointerClick, OnEndDrag.
    if (p.dragging) Send<IEndDragHandler>(p.drag.Get(), "OnEndDrag", [&e](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void UIEventSystem::Scroll(const glm::vec2& screen, const glm::vec2& delta) {
    PointerEventData e;
    e.position = screen;
    e.scrollDelta = delta;
    // The wheel needs no pressed pointer; the nearest scroll handler at or above the hit object
    // gets it.
    GameObject* target = HandlerObject<IScrollHandler>(Raycast(screen));
    Send<IScrollHandler>(target, "OnScroll", [&e](IScrollHandler& h) { h.OnScroll(e); });
}

void UIEventSystem::Tap(const glm::vec2& screen, int pointerId) {
    PointerDown(pointerId, screen);
    PointerUp(pointerId, screen);
}

bool UIEventSystem::Tap(const GameObject& element, int pointerId) {
    const Canvas* canvas = UILayout::RootCanvasOf(element);
    if (!canvas || !canvas->IsScreenSpace()) return false;
    const auto rect = UILayout::ScreenRect(element);
    if (!rect) return false;
    // The tap goes through the raycast like any other, so an element lying on top receives it
    // instead; true means only that the tap was sent.
    Tap(rect->center(), pointerId);
    return true;
}

void UIEventSystem::TextInput(std::string_view utf8) {
    // Text is dropped when nothing is selected or the selected object has no InputField.
    if (GameObject* go = selected())
        if (auto* field = go->GetComponent<InputField>()) field->AppendText(utf8);
}

void UIEventSystem::Backspace() {
    if (GameObject* go = selected())
        if (auto* field = go->GetComponent<InputField>()) field->Backspace();
}

void UIEventSystem::Submit() {
    // Submitting is deselecting, so the object's select handlers hear of it through OnDeselect. A
    // selected object without an InputField stays selected.
    if (GameObject* go = selected())
        if (go->GetComponent<InputField>()) SetSelected(nullptr);
}

}  // namespace engine
