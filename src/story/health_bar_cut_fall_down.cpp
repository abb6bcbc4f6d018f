/*
 * Runs two countdowns one after the other on a broken-off piece, so the fade timer stands still
 * until the hang is over.
 */
#include "story/health_bar_cut_fall_down.hpp"

#include "platform/game_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"

namespace tt {

void HealthBarCutFallDown::Awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    image = GetComponent<Image>();
    if (image) color = image->color;
}

void HealthBarCutFallDown::Update() {
    const float dt = Time::DeltaTime();
    fallDownTimer -= dt;
    if (fallDownTimer >= 0) return;
    if (rectTransform) rectTransform->anchoredPosition.y -= kFallPerSecond * dt;
    fadeTimer -= dt;
    if (fadeTimer >= 0) return;
    // The alpha is kept in color, so the way to the destroy goes on even when there is no image to
    // show it.
    color.a -= kFadePerSecond * dt;
    if (image) image->color = color;
    if (color.a <= 0) Destroy(gameObject());
}

}  // namespace tt
