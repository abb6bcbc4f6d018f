#include "story/minigames/magic_picture_game.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {

std::optional<CarrotFlight> MagicPictureGame::AimBuild() {
    CarrotFlight flight;
    flight.trailTemplate = particleTrail;
    flight.impact = false;
    flight.endPoint = destinationPosition;
    return flight;
}

void MagicPictureGame::LandingEffect() {
    if (!particleObjects || !parentObject) return;
    GameObject* sparkle = Instantiate(particleObjects, parentObject.Get());
    if (!sparkle) return;
    if (positionObj) sparkle->transform().SetLocalPosition(positionObj->localPosition());
    Destroy(*sparkle, kSparkleSeconds);
}

bool MagicPictureGame::NextPicture(int& count, const std::vector<SpritePtr>& pictures, SpriteRenderer* image) {
    if (pictures.empty()) return false;
    count += 1;
    const int last = static_cast<int>(pictures.size()) - 1;
    if (image) image->sprite = pictures[static_cast<std::size_t>(std::min(count, last))];
    return count == last;
}

}  // namespace tt
