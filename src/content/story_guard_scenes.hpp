#pragma once

namespace tt {

class GameObject;
class Transform;

// The scene pieces of four build games, where brick matches get the hero past what guards his
// way: the statues' laser across the path, the palace that grows from its ruins, the stepping
// stones to the totem, and the shield over the valley of falling rocks.
GameObject& BuildDestroyLaserBeam(Transform* parent);
GameObject& BuildEnterInThePalace(Transform* parent);
GameObject& BuildPathToTotam(Transform* parent);
GameObject& BuildValleyOfFallingRock(Transform* parent);

}  // namespace tt
