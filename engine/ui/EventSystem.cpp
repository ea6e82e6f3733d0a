/*
 * Polls the mouse once per frame and turns its state into handler calls on UI objects.
 * ProcessFrame lays out first, because the raycast needs current rects, then lets the current
 * event system run ProcessPointer, which finds the topmost graphic and calls Press, Move and
 * Release in that order. These share m_pointer, the record passed to the handlers, and m_pressed,
 * which is set by Press and cleared by Release or ClearPointer. Handlers are found by walking up
 * from the hit object and are called through Send, which tolerates components that change or throw
 * during the event.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycast.h"

namespace engine::ui {

HUEWAVE_COMPONENT(EventSystem, "Engine.UI.EventSystem");

namespace {

// Enabled event systems, oldest first. The list is built on first use, so it does not depend on
// the order in which static objects are set up.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> s_enabled;
    return s_enabled;
}

// A component that is not a Behaviour has no enabled state, so being alive is enough for it.
bool Live(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return c->IsAlive() && (!b || b->isActiveAndEnabled());
}

// The first object from `start` up through its parents with a live component implementing I.
template <class I>
SceneObject* HandlerOf(SceneObject* start) {
    // The nearest handler wins: a press on a label inside a button reaches the button when the
    // label has no handler of its own. A null start gives nullptr.
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (dynamic_cast<I*>(c.get()) && Live(c.get())) return t->gameObject();
    return nullptr;
}

// Runs `call` on every live component of `o` implementing I; a throwing handler is logged, not fatal.
template <class I, class F>
void Send(SceneObject* o, F&& call) {
    if (!o || !o->IsAlive() || !o->activeInHierarchy()) return;
    // Handlers may add, remove or destroy components, so the targets are copied first and each is
    // checked again just before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        if (!c || !Live(c)) continue;
        try {
            call(*dynamic_cast<I*>(c));
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

struct EventFrame {
    EventFrame() {
        FrameSystems::Register(FrameOrder::kUiEvents, "ui.events", [] { EventSystem::ProcessFrame(); });
        FrameSystems::Register(FrameOrder::kResetUiEvents, "ui.events", [] { Enabled().clear(); });
        Input::SetClickResolver([](const std::string& name) { return EventSystem::ScreenCenterOf(name); });
    }
} s_eventFrame;

}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    // Searched from the back, so the one enabled last is current and an earlier one takes over
    // when it goes.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (EventSystem* es = it->get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& list = Enabled();
    // Removing its own entry first keeps the list free of duplicates and moves a re-enabled system
    // to the end, where current() looks first.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<EventSystem>& r) { return !r || r == this; }),
               list.end());
    list.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Ends an unfinished drag and press, so their handlers still get the closing event when the
    // system goes away in mid-gesture.
    ClearPointer();
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<EventSystem>& r) { return !r || r == this; }),
               list.end());
}

void EventSystem::Reflect(FieldVisitor& v) {
    v.Field("pixelDragThreshold", pixelDragThreshold);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId > 0) return false;  // one pointer: the mouse, which is also touch 0
    return m_overUI;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (m_selected.get() == object) return;
    SceneObject* previous = m_selected.get();
    // Stored before the handlers run, so OnDeselect already sees the new selection. If that
    // handler selects something else, the test below skips the OnSelect that is now out of date.
    m_selected = Ref<SceneObject>(object);
    Send<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (m_selected.get() == object) Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Cancels the gesture without a click: end drag first, then pointer up, then a blank record.
// Clearing m_raycastValid makes the next pass raycast again.
void EventSystem::ClearPointer() {
    if (m_pointer.dragging)
        Send<IEndDragHandler>(m_pointer.pointerDrag.get(),
                              [&](IEndDragHandler& h) { h.OnEndDrag(m_pointer); });
    if (SceneObject* p = m_pointer.pointerPress.get())
        Send<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(m_pointer); });
    m_pointer = PointerEventData{};
    m_pressed = false;
    m_raycastValid = false;
}

void EventSystem::Press(SceneObject* hit) {
    PointerEventData& e = m_pointer;
    e.pressPosition = e.position;
    e.eligibleForClick = true;
    e.dragging = false;
    // Set again for each press, before OnInitializePotentialDrag, so a handler that clears it
    // there changes this press only.
    e.useDragThreshold = true;
    e.rawPointerPress = Ref<SceneObject>(hit);
    // A press on something that cannot be selected ends the current selection (an input field's edit).
    if (HandlerOf<ISelectHandler>(hit) != m_selected.get()) SetSelectedGameObject(nullptr);
    // The object that takes the pointer down becomes the pressed one. When none does, the nearest
    // click handler is stored instead, so an object that only handles clicks can still match in
    // Release.
    SceneObject* pressed = HandlerOf<IPointerDownHandler>(hit);
    if (pressed)
        Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    else
        pressed = HandlerOf<IPointerClickHandler>(hit);
    e.pointerPress = Ref<SceneObject>(pressed);
    SceneObject* drag = HandlerOf<IDragHandler>(hit);
    e.pointerDrag = Ref<SceneObject>(drag);
    if (drag)
        Send<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    m_pressed = true;
}

// Does nothing unless the press found a drag handler. OnBeginDrag goes out once per press, and
// while it runs e.dragging is still false.
void EventSystem::Move() {
    PointerEventData& e = m_pointer;
    SceneObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const Vector2 moved = e.position - e.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a root. With a threshold of 10, a move of (6, 8) gives
        // 36 + 64 = 100, which is not below 100, so the drag starts.
        if (e.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        if (!e.useDragThreshold && moved == Vector2(0, 0)) return;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    // Another object dragging takes the press away: no click for it.
    if (SceneObject* p = e.pointerPress.get(); p && p != drag) {
        Send<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.Reset();
    }
    // A pointer held still away from the press point keeps sending OnDrag each frame. Only a
    // pointer resting exactly on the press point sends none.
    if (e.delta != Vector2(0, 0) || e.position != e.pressPosition)
        Send<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Sends pointer up, then the click, then end drag, and only afterwards clears the record, so the
// handlers can still read the press and drag objects.
void EventSystem::Release(SceneObject* hit) {
    PointerEventData& e = m_pointer;
    SceneObject* pressed = e.pointerPress.get();
    if (pressed) Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The click needs the same object at both ends: sliding from one button to another and
    // releasing there clicks neither.
    SceneObject* clickHandler = HandlerOf<IPointerClickHandler>(hit);
    if (pressed && pressed == clickHandler && e.eligibleForClick)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging) Send<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
    e.rawPointerPress.Reset();
    e.dragging = false;
    e.eligibleForClick = false;
    m_pressed = false;
}

void EventSystem::ProcessPointer() {
    PointerEventData& e = m_pointer;
    const Vector2 pos(Input::mousePosition());
    e.delta = pos - e.position;
    e.position = pos;
    e.pointerId = -1;
    const bool buttons =
        Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    Graphic* top = nullptr;
    // The raycast is skipped only when no button is involved and neither the pointer nor the
    // layout generation has changed. An idle pointer then reuses the last answer.
    if (buttons || !m_raycastValid || pos != m_raycastPosition ||
        LayoutState::generation() != m_raycastGeneration) {
        top = RaycastTop(pos);
        m_raycastValid = true;
        m_raycastPosition = pos;
        m_raycastGeneration = LayoutState::generation();
    } else {
        top = e.pointerCurrentRaycast.get();
    }
    e.pointerCurrentRaycast = Ref<Graphic>(top);
    SceneObject* hit = top ? top->gameObject() : nullptr;
    m_overUI = top != nullptr;
    if (Input::GetMouseButtonDown(0)) Press(hit);
    // Includes the release frame, so the last movement is delivered before Release. A button that
    // goes down and up within one frame passes through all three steps here.
    if (m_pressed && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) Move();
    if (m_pressed && Input::GetMouseButtonUp(0)) {
        // Handlers may have changed the UI: test the release point again.
        Graphic* under = RaycastTop(pos);
        Release(under ? under->gameObject() : nullptr);
    }
}

void EventSystem::ProcessFrame() {
    LayoutAllCanvases();
    EventSystem* es = current();
    if (!es) return;
    es->ProcessPointer();
    // Read after the pointer pass, so an object selected by this frame's press is updated in the
    // same frame.
    if (SceneObject* selected = es->m_selected.get())
        Send<IUpdateSelectedHandler>(selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

std::optional<Vector2> EventSystem::ScreenCenterOf(const std::string& objectName) {
    LayoutAllCanvases();
    for (Canvas* canvas : Canvas::RootCanvases()) {
        std::vector<Transform*> stack{canvas->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (!t->gameObject()->activeInHierarchy()) continue;
            if (t->gameObject()->name() == objectName)
                if (const RectTransform* rt = RectOf(t)) return rt->ScreenRect().center();
            // Pushed in reverse so the first child is popped first. The search thus follows
            // hierarchy order, and the first match with a rect wins when names repeat.
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
                stack.push_back(*it);
        }
    }
    return std::nullopt;
}

}  // namespace engine::ui
