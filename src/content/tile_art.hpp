#pragma once

#include <string_view>
#include <vector>

#include "common/tile_types.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class GameManager;
class SpriteRenderer;
class Tile;
class Transform;

// The tile pictures. A tile is two renderers: the body (a cream rounded block, drawn on the tile's
// visual root) and the face (a colour emoji, the tile's TileFaceView) on top of it.
namespace tile_art {

constexpr int kFaceCount = 110;

// The emoji of face name_N (N = 1 ... 110).
std::string_view FaceGlyph(int number);

// Every tile picture (faces, halves, coin piles, special kinds, the two bodies), made on the first
// call and kept for the run, so a loading screen can have them drawn before the first level.
std::vector<SpritePtr> AllPictures();

// The faces of the two story tiles the mini-games are played with: the magic tile (special_magic,
// a crystal ball) and the trouble tile (enemy, a snake). Each lies on a body of its own colour.
SpritePtr SpecialMagicPicture();
SpritePtr EnemyPicture();
// The body a tile of `type` lies on: the cream block, its half, or the story tiles' own.
SpritePtr BodyPictureOf(TileType type);

// Fills every picture list of the game manager: the 110 faces, their half pictures, the 3, 6 and
// 8 coin piles, the bubble overlay, the special kinds and the covered tint.
void FillTilePictures(GameManager& gm);

// Gives every tile under `root` that has no body yet its body renderer.
void DressTiles(Transform& root);

}  // namespace tile_art

// The body of one tile, on its visual root. It follows the face: the same tint for body and bubble
// (so a covered tile is dimmed as a whole, not just its picture), the same sorting layer (a lesson tile is lifted with
// its body), and the body of the tile's kind (the split body while the tile is a half).
class TileBody : public Component {
public:
    Ref<Tile> tile;
    Ref<SpriteRenderer> body;

    void LateUpdate() override;
};

}  // namespace tt
