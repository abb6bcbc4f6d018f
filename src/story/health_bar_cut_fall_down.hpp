#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class Image;
class RectTransform;

// A piece broken off a bar: it hangs for 0.6 s, then drops 100 units a second; half a second into
// the drop it fades, 5 alpha a second, and is gone when invisible.
class HealthBarCutFallDown : public Component {
public:
    static constexpr float kHangSeconds = 0.6f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFallPerSecond = 100;
    static constexpr float kFadePerSecond = 5;

    Ref<RectTransform> rectTransform;
    float fallDownTimer = kHangSeconds;
    float fadeTimer = kFadeDelay;
    Ref<Image> image;
    Color color;

    void Awake() override;
    void Update() override;
};

}  // namespace tt
