#pragma once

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

}  // namespace tt
