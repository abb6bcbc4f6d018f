#pragma once

namespace tt {

class GameObject;
class Transform;

// The scene pieces of the carrot games without a villain: the cage, the bear traps, the statue
// face and the tiger's house with the map.
GameObject& BuildBreakTheCage(Transform* parent);
GameObject& BuildDestroyBearTraps(Transform* parent);
GameObject& BuildDestroyTheStatueFace(Transform* parent);
GameObject& BuildStealTheMap(Transform* parent);

}  // namespace tt
