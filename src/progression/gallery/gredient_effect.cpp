/*
 * Tints the Image on its own object once, at Start; without an Image nothing happens.
 */
#include "progression/gallery/gredient_effect.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/image.hpp"

namespace tt {

void GredientEffect::Start() {
    if (auto* image = gameObject().GetComponent<Image>()) image->color = myGre.Evaluate(1);
}

}  // namespace tt
