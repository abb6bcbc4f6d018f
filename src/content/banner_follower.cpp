#include "content/banner_follower.hpp"

#include "content/screen_fitting.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/ad_manager.hpp"

namespace tt {

void BannerFollower::Awake() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform()))
        m_rest = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    else
        m_rest = transform().position();
    Ref<BannerFollower> self(this);
    Listen(AdManager::OnBannerPresenceChanged, [self](bool present) {
        if (self) self->Follow(present);
    });
}

void BannerFollower::OnEnable() {
    // The banner may have come or gone while this was hidden.
    const auto* ads = AdManager::instance.Get();
    Follow(ads && ads->BannerPresent());
}

void BannerFollower::LateUpdate() {
    // A world object's shift depends on the window's shape, which can change at any frame.
    if (!dynamic_cast<RectTransform*>(&transform())) Follow(m_present);
}

void BannerFollower::Follow(bool bannerPresent) {
    m_present = bannerPresent;
    const float shift = bannerPresent ? AdManager::kBannerBarShift : 0.0f;
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        rect->anchoredPosition = {m_rest.x, m_rest.y + shift};
    } else if (const Camera* own = GetComponent<Camera>()) {
        const float lift = RoomOfTallScreen(*own).cameraLift;
        transform().SetPosition({m_rest.x, m_rest.y + lift - shift * WorldPerCanvasUnit(*own), m_rest.z});
    } else if (const Camera* camera = Camera::main()) {
        // A place of the top bar: a tall screen raises it with the room it gives above the board.
        const float lift = RoomOfTallScreen(*camera).roomAbove;
        transform().SetPosition({m_rest.x, m_rest.y + lift - shift * WorldPerCanvasUnit(*camera), m_rest.z});
    }
}

float BannerFollower::WorldPerCanvasUnit(const Camera& camera) {
    // The UI root is made after the scene's camera: it is found on first use and kept.
    if (!m_uiCanvas && CanvasManager::IsInstanceValid())
        if (const RectTransform* root = CanvasManager::UIRectTrans())
            m_uiCanvas = root->gameObject().GetComponentInParent<Canvas>();
    const float scale = m_uiCanvas ? m_uiCanvas->scaleFactor() : 1.0f;
    const int pixels = Screen::height();
    return pixels > 0 ? 2 * camera.orthographicSize * scale / static_cast<float>(pixels) : 0.0f;
}

}  // namespace tt
