#pragma once

#include <functional>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class CanvasGroup;
class RectTransform;
class Transform;

// The story panel's slide and fade, and the pulse of its play button (from 0.6 s after start,
// once a second).
class PopUpAnimation : public Component {
public:
    float fadeTime = 1;
    Ref<CanvasGroup> canvasGroup;
    Ref<RectTransform> rectTransform;
    Ref<Transform> playBtn;
    // Runs as the panel starts to come in: the opening story hides its scene then.
    std::function<void()> beforeFadeIn;

    void Start() override;

    // Fades the panel in while it drops to its place with a spring.
    void PanelFadeIn();
    // From fully shown at the origin, slides the panel down out of sight while it fades out.
    void PanelFadeOut();

private:
    void PulsePlayButton();
};

}  // namespace tt
