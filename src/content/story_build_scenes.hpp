#pragma once

#include "platform/resources.hpp"

namespace tt {

class GameObject;
class Transform;

// The scene pieces of the build games: planks over a gorge, a rope path over a gap, a path to a
// cannon and the wooden barricade it breaks, a cooking fire, stepping stones over glowing coal.
GameObject& BuildBuildTheBridge(Transform* parent);
GameObject& BuildCrossThePath(Transform* parent);
GameObject& BuildBuildThePathAndDestroy(Transform* parent);
GameObject& BuildCookTheFood(Transform* parent);
GameObject& BuildCrossThePathOfCoal(Transform* parent);

// The trail every build game's effects fly on: a warm glow with a brick.
Prefab BuildEffectTrail();

}  // namespace tt
