#pragma once

#include <string>

#include "platform/math.hpp"
#include "platform/sprite.hpp"

namespace tt {

class GameObject;
class RabbitJumpRig;
class SpriteRenderer;
class Transform;

// The pieces the story scenes are drawn with: colour emoji and drawn shapes on world sprites, and
// the rabbit hero whose skeleton clips pose its body.
namespace story_art {

// Scene pieces draw over the board's background and under the tiles' tray art.
inline constexpr int kSceneOrder = 20;

// An emoji `worldSize` units across (before the scene piece's own scale).
SpritePtr Emoji(const std::string& glyph, float worldSize);
SpritePtr Shape(const std::string& name, Sprite::Shape shape, Vec2 worldSize, Color fill, Color outline = Color::Clear(),
                float cornerRadius = 0.2f);

// A child of `parent` at `at` drawing `sprite`.
SpriteRenderer& AddPicture(Transform& parent, const std::string& name, const SpritePtr& sprite, Vec3 at,
                           int order = kSceneOrder);

// The rabbit hero at `at` under `parent`: a RabbitJumpRig on a skeleton view with every hero clip,
// idling from the start; each clip visibly does what its name says (a jump jumps, a stun wobbles
// under circling stars, a walk paces), and the skin chosen shows as the prop the hero holds.
RabbitJumpRig& BuildHero(Transform& parent, Vec3 at);

}  // namespace story_art

}  // namespace tt
