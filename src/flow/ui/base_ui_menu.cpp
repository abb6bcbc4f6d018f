#include "flow/ui/base_ui_menu.hpp"

#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"

namespace tt {

void BaseUIMenu::Init(const InitParams& initParams) { (void)initParams; }

void BaseUIMenu::Pop() { CanvasManager::PopSelf(*this, false); }

void BaseUIMenu::HandleSafeChoice() {}

void BaseUIMenu::PlayStandardEntrance() {
    if (transform().childCount() == 0) {
        Log::Error("Popup '", name(), "' has no panel (child 0) to animate");
        return;
    }
    Transform* panel = transform().GetChild(0);
    DOKill(*panel);
    Sequence& entrance = DOTween::Sequence();
    entrance.Append(DOScale(*panel, 0.0f, 0.0001f))
        .Append(DOScale(*panel, Vec3{0.95f, 1.1f, 1.1f}, 0.15f))
        .Append(DOScale(*panel, 1.05f, 0.08f))
        .Append(DOScale(*panel, 0.9f, 0.08f))
        .Append(DOScale(*panel, 1.0f, 0.08f));
    entrance.SetUpdate(true).SetTarget(*panel);
}

}  // namespace tt
