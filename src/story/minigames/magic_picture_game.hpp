#pragma once

#include <vector>

#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "story/minigames/staged_game.hpp"

namespace tt {

class SpriteRenderer;
class Transform;

// A magic game whose scene changes picture with each matched triple of magic tiles: the flower,
// the pond, the watermelon counter, the camel's cloth. Each magic tile sends a trail to the
// scene; once the three have arrived (1.1 s) the magic sound plays, a sparkle lands on the scene
// and the game shows its next picture. Quick triples overlap, each reading the counter when its
// own wait is over.
class MagicPictureGame : public StagedGame {
public:
    // The sparkle that lands with each step, made under `parentObject` at `positionObj`'s local
    // position, at the template's own scale; it stays as long as a build game's landing puff.
    Prefab particleObjects;
    Ref<Transform> parentObject;
    Ref<Transform> positionObj;
    // The trail each magic tile sends, and where it settles.
    Prefab particleTrail;
    Ref<Transform> destinationPosition;

    MagicPictureGame() { buildSound = &SoundController::magicTileEffect; }

    std::optional<CarrotFlight> AimBuild() override;

protected:
    void LandingEffect();
    // One step of a picture game: `count` += 1 and the picture it names goes on `image`. Past the
    // last picture (a match made while the win plays) the last one stays. True on the step that
    // shows the last picture: the goal.
    static bool NextPicture(int& count, const std::vector<SpritePtr>& pictures, SpriteRenderer* image);
    // A won game's hero stays in its win pose.
    bool StaysPut() const override { return Won(); }
};

}  // namespace tt
