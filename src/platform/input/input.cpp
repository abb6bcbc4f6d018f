/*
 * Turns queued raw events into per-frame state and calls on UI and world objects. The Push methods
 * only append to a queue; Step drains it in order, and the static queries read the flags it
 * leaves. A press chooses its targets once, when it goes down, and m_press carries them through
 * moves to the release. Those targets are kept as Ref handles and looked up again on release,
 * since they may be destroyed in between.
 */
#include "platform/input/input.hpp"

#include <memory>

#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sorting_layer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
}  // namespace

Input& Input::Current() { return World::Current().GetSystem<Input>(); }

void Input::PushPointerDown(Vec2 windowPixel) { m_events.push_back({Event::Kind::Down, windowPixel}); }
void Input::PushPointerMove(Vec2 windowPixel) { m_events.push_back({Event::Kind::Move, windowPixel}); }
void Input::PushPointerUp(Vec2 windowPixel) { m_events.push_back({Event::Kind::Up, windowPixel}); }
void Input::PushKey(KeyCode key, bool down) { m_events.push_back({Event::Kind::Key, {}, key, down}); }
void Input::PushScroll(float notches) { m_events.push_back({Event::Kind::Scroll, {}, {}, false, notches}); }

void Input::Step() {
    // Only the one-frame flags are reset; m_held and m_pressed carry over until a release event
    // arrives.
    m_downThisFrame.fill(false);
    m_upThisFrame.fill(false);
    m_pressedThisFrame = false;
    m_releasedThisFrame = false;
    // Handlers may push events of their own; those belong to the next frame.
    std::vector<Event> events;
    events.swap(m_events);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Down: HandleDown(e.point); break;
            case Event::Kind::Move: HandleMove(e.point); break;
            case Event::Kind::Up: HandleUp(e.point); break;
            case Event::Kind::Key: HandleKey(e.key, e.down); break;
            case Event::Kind::Scroll: HandleScroll(e.notches); break;
        }
    }
}

void Input::HandleKey(KeyCode key, bool down) {
    const std::size_t i = Index(key);
    // A flag is set only when the state changes. A press and release queued for the same frame set
    // both flags and leave m_held false, so GetKeyDown still sees a tap that GetKey misses.
    if (down && !m_held[i]) m_downThisFrame[i] = true;
    if (!down && m_held[i]) m_upThisFrame[i] = true;
    m_held[i] = down;
}

void Input::HandleScroll(float notches) {
    // A list being dragged follows the finger, not the wheel.
    if (!m_hasPointer || m_press.dragging) return;
    if (ScrollRect* scroll = world().GetSystem<UiSystem>().Raycast(m_pointer).scrollRect)
        World::Guard("OnScroll", *scroll, [scroll, notches] { scroll->OnScroll(notches); });
}

// When an earlier press is closed here first, the frame reports both a release and a press.
void Input::HandleDown(Vec2 point) {
    // A second press without a release (a lost event) ends the first one where it is.
    if (m_pressed) HandleUp(m_pointer);
    m_pointer = point;
    m_hasPointer = true;
    m_pressed = true;
    m_pressedThisFrame = true;
    m_press = Press{};
    m_press.start = point;

    const UiSystem::Hit hit = world().GetSystem<UiSystem>().Raycast(point);
    if (hit.graphic) {
        m_press.onUi = true;
        m_press.selectable = hit.selectable;
        m_press.scrollRect = hit.scrollRect;
        // Any graphic hit ends the routing, even one with neither a selectable nor a scroll rect,
        // so the world behind it gets nothing.
        return;
    }
    if (GameObject* target = TopmostColliderObject(point)) {
        m_press.worldObject = target;
        SendMouse(*target, true);
    }
}

void Input::HandleMove(Vec2 point) {
    m_pointer = point;
    m_hasPointer = true;
    if (!m_pressed || !m_press.scrollRect) return;
    ScrollRect& scroll = *m_press.scrollRect;
    const Vec2 screenPoint = Screen::WindowToScreenPoint(point);
    if (m_press.dragging) {
        scroll.OnDrag(screenPoint);
    } else if (Distance(point, m_press.start) > DragThreshold()) {
        // Counted from the press, so the content stays under the finger.
        m_press.dragging = true;
        scroll.OnBeginDrag(Screen::WindowToScreenPoint(m_press.start));
        scroll.OnDrag(screenPoint);
    }
}

void Input::HandleUp(Vec2 point) {
    m_pointer = point;
    m_hasPointer = true;
    if (!m_pressed) return;
    m_pressed = false;
    m_releasedThisFrame = true;
    // The press is copied and cleared before any handler runs, so code called from here already
    // sees the button as up.
    const Press press = m_press;
    m_press = Press{};

    if (press.dragging) {
        if (ScrollRect* scroll = press.scrollRect.Get()) {
            // The release point is applied as a last drag step, as it may differ from the last
            // move.
            scroll->OnDrag(Screen::WindowToScreenPoint(point));
            scroll->OnEndDrag();
        }
    } else if (Selectable* selectable = press.selectable.Get()) {
        // The UI is tested again at the release point: letting go elsewhere cancels the click,
        // while sliding off and back still clicks.
        if (world().GetSystem<UiSystem>().Raycast(point).selectable == selectable)
            World::Guard("OnPointerClick", *selectable, [selectable] { selectable->OnPointerClick(); });
    }
    if (GameObject* object = press.worldObject.Get()) SendMouse(*object, false);
}

// Returns null without a main camera or without a collider at the point.
GameObject* Input::TopmostColliderObject(Vec2 windowPixel) const {
    const Camera* camera = Camera::main(world());
    if (!camera) return nullptr;
    const Vec2 screen = Screen::WindowToScreenPoint(windowPixel);
    const Vec3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});

    GameObject* best = nullptr;
    float bestDepth = 0;
    int bestLayer = 0, bestOrder = 0;
    for (Collider2D* collider : world().GetSystem<Physics2D>().QueryPoint(at.xy())) {
        GameObject& object = collider->gameObject();
        const float depth = object.transform().position().z;
        const SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
        // An object without a SpriteRenderer competes as layer 0, order 0.
        const int layer = renderer ? SortingLayer::GetLayerValueFromName(renderer->sortingLayerName) : 0;
        const int order = renderer ? renderer->sortingOrder : 0;
        // Depth decides first: z -1 beats z 0 whatever the layers. At equal z, layer value 2 with
        // order 0 beats layer value 1 with order 9. On a full tie the collider listed earlier
        // stays.
        const bool nearer = !best || depth < bestDepth ||
                            (depth == bestDepth && (layer > bestLayer || (layer == bestLayer && order > bestOrder)));
        if (!nearer) continue;
        best = &object;
        bestDepth = depth;
        bestLayer = layer;
        bestOrder = order;
    }
    return best;
}

void Input::SendMouse(GameObject& object, bool down) {
    // Handlers may add or remove components; hold handles, not the list.
    std::vector<Ref<Component>> targets;
    for (const std::unique_ptr<Component>& c : object.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        // Checked just before each call, because an earlier handler may have destroyed or disabled
        // this component. Components added by a handler are not in the list and miss this event.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (down)
            World::Guard("OnMouseDown", *c, [c] { c->OnMouseDown(); });
        else
            World::Guard("OnMouseUp", *c, [c] { c->OnMouseUp(); });
    }
}

// A height of 960 gives 9.6, so 9 pixels of travel still count as a click and 10 start a drag.
float Input::DragThreshold() { return 0.01f * static_cast<float>(Screen::height()); }

bool Input::GetKeyDown(KeyCode key) { return Current().m_downThisFrame[Index(key)]; }
bool Input::GetKey(KeyCode key) { return Current().m_held[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Current().m_upThisFrame[Index(key)]; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().m_pressedThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && Current().m_pressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().m_releasedThisFrame; }

Vec3 Input::MousePosition() {
    const Vec2 p = Screen::WindowToScreenPoint(Current().m_pointer);
    return {p.x, p.y, 0};
}

}  // namespace tt
