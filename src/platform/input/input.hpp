#pragma once

#include <array>
#include <vector>

#include "platform/input/key_code.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/world_system.hpp"

namespace tt {

class GameObject;
class ScrollRect;
class Selectable;

// The pointer (touch and mouse alike) and the keys. A backend pushes raw events between frames;
// they are handled in order at the start of the next frame (Input phase), and the frame's
// queries (GetKeyDown and friends) describe what happened in them.
//
// Routing of a press: the topmost UI graphic under the pointer that takes presses (see UiSystem)
// gets it; a Button or Toggle above that graphic is clicked when the pointer is released over
// the same element, unless the press turned into a ScrollRect drag (moved more than
// DragThreshold() pixels). Otherwise the press goes into the world: to the object of the
// topmost collider under the pointer (smallest world z; ties to the higher sorting layer and
// order of its SpriteRenderer), whose enabled components all get OnMouseDown, and OnMouseUp on
// release wherever the pointer is then.
class Input : public WorldSystem {
public:
    explicit Input(World& world) : WorldSystem(world) {}

    Phase FramePhase() const override { return Phase::Input; }
    void Step() override;

    // Raw events, in window pixels (origin top-left). A key's repeated downs while held are
    // ignored.
    void PushPointerDown(Vec2 windowPixel);
    void PushPointerMove(Vec2 windowPixel);
    void PushPointerUp(Vec2 windowPixel);
    void PushKey(KeyCode key, bool down);
    // A turn of the mouse wheel, in notches (positive away from the player), at the pointer's
    // last position: it scrolls the ScrollRect under the pointer.
    void PushScroll(float notches);

    // Queries on the current world, for this frame. Mouse button 0 is the pointer; there is no
    // other button.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The pointer's last position in screen points (origin bottom-left), z = 0.
    static Vec3 MousePosition();

    // Pointer travel (window pixels) past which a press inside a ScrollRect becomes a drag:
    // 1% of the screen height, so it feels the same on any screen.
    static float DragThreshold();

    bool hasPointer() const { return m_hasPointer; }
    Vec2 pointerWindowPixel() const { return m_pointer; }

private:
    struct Event {
        enum class Kind { Down, Move, Up, Key, Scroll } kind;
        Vec2 point{};
        KeyCode key{};
        bool down = false;
        float notches = 0;
    };
    struct Press {
        bool onUi = false;
        bool dragging = false;
        Vec2 start{};
        Ref<Selectable> selectable;
        Ref<ScrollRect> scrollRect;
        Ref<GameObject> worldObject;
    };
    static Input& Current();
    void HandleDown(Vec2 point);
    void HandleMove(Vec2 point);
    void HandleUp(Vec2 point);
    void HandleKey(KeyCode key, bool down);
    void HandleScroll(float notches);
    GameObject* TopmostColliderObject(Vec2 windowPixel) const;
    static void SendMouse(GameObject& object, bool down);

    std::vector<Event> m_events;
    std::array<bool, kKeyCodeCount> m_held{};
    std::array<bool, kKeyCodeCount> m_downThisFrame{};
    std::array<bool, kKeyCodeCount> m_upThisFrame{};
    bool m_pressed = false;
    bool m_pressedThisFrame = false;
    bool m_releasedThisFrame = false;
    bool m_hasPointer = false;
    Vec2 m_pointer{};
    Press m_press;
};

}  // namespace tt
