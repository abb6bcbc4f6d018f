#include "content/ui_root.hpp"

#include <string>

#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {

namespace {

constexpr float kDimmerFade = 0.2f;
constexpr float kDimmerShownAlpha = 0.7f;

// Poses the dimmer from its animator: each state fades from wherever the image stood when the
// state was entered, so a popup opened while the dimmer is still fading out does not flicker.
// Only the shown dimmer takes presses, keeping the screen under the popups out of reach.
class DimmerPose : public Component {
public:
    void Awake() override {
        m_animator = GetComponent<Animator>();
        m_image = GetComponent<Image>();
    }
    void LateUpdate() override {
        if (!m_animator || !m_image) return;
        const std::string& state = m_animator->CurrentStateName();
        const float t = m_animator->NormalizedTime();
        if (state != m_state || t < m_lastTime) {
            m_state = state;
            m_from = m_image->color.a;
        }
        m_lastTime = t;
        const bool shown = state == "Show";
        m_image->color.a = Lerp(m_from, shown ? kDimmerShownAlpha : 0.0f, t);
        m_image->raycastTarget = shown;
    }

private:
    Ref<Animator> m_animator;
    Ref<Image> m_image;
    std::string m_state;
    float m_from = 0;
    float m_lastTime = 0;
};

GameObject& BuildUIRoot(Transform* parent) {
    GameObject& root = GameObject::Create("UI", parent, true);
    static_cast<RectTransform&>(root.transform()).StretchToParent();
    for (const char* layerName : {"Background", "Menu", "Popup", "AlwaysOnTop"}) {
        GameObject& layer = GameObject::Create(layerName, &root.transform(), true);
        static_cast<RectTransform&>(layer.transform()).StretchToParent();
    }
    GameObject& popupLayer = root.transform().GetChild(static_cast<int>(eUILayer::Popup))->gameObject();
    Image& dimmer = popupLayer.AddComponent<Image>();
    dimmer.color = Color{1, 1, 1, 0};
    dimmer.raycastTarget = false;
    Animator& animator = popupLayer.AddComponent<Animator>();
    animator.AddState({"Hide", kDimmerFade});
    animator.AddState({"Show", kDimmerFade});
    popupLayer.AddComponent<DimmerPose>();
    return root;
}

}  // namespace

void RegisterUIRoot() { Resources::Register(std::string(CanvasManager::kUIRootPath), BuildUIRoot); }

}  // namespace tt
