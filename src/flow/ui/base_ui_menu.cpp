/*
 * Holds the guard that limits a screen to one closing action per showing, and the spring animation
 * popups open with. CanvasManager arms the guard on a push; CanAct then tests it and Act uses it
 * up.
 */
#include "flow/ui/base_ui_menu.hpp"

#include <algorithm>

#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"

namespace tt {

void BaseUIMenu::Init(const InitParams& initParams) { (void)initParams; }

void BaseUIMenu::Pop() { CanvasManager::PopSelf(*this, false); }

void BaseUIMenu::HandleSafeChoice() {}

void BaseUIMenu::ArmForShowing() {
    m_acted = false;
    m_openedFrame = Time::FrameCount();
}

bool BaseUIMenu::CanAct() const {
    // The manager's validity is tested before OpenedMenus, which would otherwise create a manager
    // just to answer the question.
    if (m_acted || Time::FrameCount() == m_openedFrame || !gameObject().activeInHierarchy() ||
        !CanvasManager::IsInstanceValid())
        return false;
    const auto open = CanvasManager::OpenedMenus(UILayer);
    return std::ranges::find(open, static_cast<const BaseUIMenu*>(this)) != open.end();
}

bool BaseUIMenu::Act() {
    if (!CanAct()) return false;
    m_acted = true;
    return true;
}

void BaseUIMenu::PlayResultEntrance() { PlayEntrance({1.15f, 1.35f, 1.35f}, 1.3f, 1.2f, 1.25f); }

void BaseUIMenu::PlayStandardEntrance() { PlayEntrance({0.95f, 1.1f, 1.1f}, 1.05f, 0.9f, 1.0f); }

void BaseUIMenu::PlayEntrance(Vec3 stretch, float over, float under, float rest) {
    if (transform().childCount() == 0) {
        Log::Error("Popup '", name(), "' has no panel (child 0) to animate");
        return;
    }
    Transform* panel = transform().GetChild(0);
    // A reused screen may still have the last showing's spring running, and two would fight over
    // the scale.
    DOKill(*panel);
    Sequence& entrance = DOTween::Sequence();
    entrance.Append(DOScale(*panel, 0.0f, 0.0001f))
        .Append(DOScale(*panel, stretch, 0.15f))
        .Append(DOScale(*panel, over, 0.08f))
        .Append(DOScale(*panel, under, 0.08f))
        .Append(DOScale(*panel, rest, 0.08f));
    // The panel is named as the sequence's target so that the DOKill above can find it next time.
    entrance.SetUpdate(true).SetTarget(*panel);
}

}  // namespace tt
