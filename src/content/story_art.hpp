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

// Scene pieces are laid out in their own units; the level start scales them 1.6 and places their
// origin at world y 0.57, so the strip between the top bar and a story board is y 1.1 to 4.6 here.
inline constexpr Vec3 kHeroAt{-2.1f, 2.1f, 0};
inline constexpr float kGroundY = 1.45f;

// An emoji `worldSize` units across (before the scene piece's own scale).
SpritePtr Emoji(const std::string& glyph, float worldSize);
// A copy of `sprite` that stands on its lower edge, so a bigger stage grows upward from the ground.
SpritePtr Standing(const SpritePtr& sprite);
SpritePtr Shape(const std::string& name, Sprite::Shape shape, Vec2 worldSize, Color fill, Color outline = Color::Clear(),
                float cornerRadius = 0.2f);

// A child of `parent` at `at` drawing `sprite`.
SpriteRenderer& AddPicture(Transform& parent, const std::string& name, const SpritePtr& sprite, Vec3 at,
                           int order = kSceneOrder);

// The sky and ground every scene stands on.
void AddBackdrop(Transform& piece, Color sky);
// An empty object at `at`: a target or a landing point.
Transform& Marker(Transform& parent, const char* name, Vec3 at);

// The rabbit hero at `at` under `parent`: a RabbitJumpRig on a skeleton view with every hero clip,
// idling from the start; each clip visibly does what its name says (a jump jumps, a stun wobbles
// under circling stars, a walk paces), and the skin chosen shows as the prop the hero holds.
RabbitJumpRig& BuildHero(Transform& parent, Vec3 at);

}  // namespace story_art

}  // namespace tt
