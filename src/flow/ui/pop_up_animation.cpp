/*
 * Runs the panel's entrance and exit as tweens, and a pulse on the play button that repeats by
 * itself from Start. Each target is optional, and a missing one only drops its own part.
 */
#include "flow/ui/pop_up_animation.hpp"

#include "platform/easing.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {

void PopUpAnimation::Start() {
    InvokeRepeating("PulsePlayButton", [this] { PulsePlayButton(); }, 0.6f, 1.0f);
}

// Two halves of 0.5 s fill the one-second repeat exactly; longer ones would overlap the next
// pulse.
void PopUpAnimation::PulsePlayButton() {
    if (!playBtn) return;
    Sequence& pulse = DOTween::Sequence();
    pulse.Append(DOScale(*playBtn, 0.965f, 0.5f)).Append(DOScale(*playBtn, 1.0f, 0.5f));
    pulse.SetTarget(*playBtn);
}

// Sets no start values, so it runs from the current alpha and position.
void PopUpAnimation::PanelFadeIn() {
    if (beforeFadeIn) beforeFadeIn();
    if (canvasGroup) DOFade(*canvasGroup, 1.0f, fadeTime);
    if (rectTransform) DOAnchorPos(*rectTransform, Vec2{0, -550}, fadeTime).SetEase(Ease::OutElastic);
}

void PopUpAnimation::PanelFadeOut() {
    if (canvasGroup) {
        canvasGroup->alpha = 1;
        DOFade(*canvasGroup, 0.0f, fadeTime);
    }
    if (rectTransform) {
        rectTransform->SetLocalPosition({0, 0, 0});
        DOAnchorPos(*rectTransform, Vec2{0, -1000}, fadeTime).SetEase(Ease::InOutQuint);
    }
}

}  // namespace tt
