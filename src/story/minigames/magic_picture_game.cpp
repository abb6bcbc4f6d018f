/*
 * Holds the steps the picture games share: aiming the trail, landing the sparkle and moving a
 * game's own counter through its pictures.
 */
#include "story/minigames/magic_picture_game.hpp"

#include <algorithm>

#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"

namespace tt {

std::optional<CarrotFlight> MagicPictureGame::AimBuild() {
    return build_pieces::Flight(particleTrail, destinationPosition);
}

void MagicPictureGame::LandingEffect() {
    // At the template's own scale.
    build_pieces::Land(particleObjects, parentObject.Get(), positionObj ? positionObj->localPosition() : Vec3{},
                       Vec3{1, 1, 1});
}

bool MagicPictureGame::NextPicture(int& count, const std::vector<SpritePtr>& pictures, SpriteRenderer* image) {
    if (pictures.empty()) return false;
    count += 1;
    const int last = static_cast<int>(pictures.size()) - 1;
    if (image) image->sprite = pictures[static_cast<std::size_t>(std::min(count, last))];
    // Counting from 0 with four pictures, steps 1 and 2 give false and step 3 true; step 4 keeps
    // picture 3 but gives false, so the goal is reported once.
    return count == last;
}

}  // namespace tt
