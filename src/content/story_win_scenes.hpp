#pragma once

namespace tt {

class GameObject;
class Transform;

// The scene pieces of the three stories whose own games only play the win: the tiger behind a
// wall, the tiger guarding the map and the tiger's plane on the hero's tail. On each the carrots
// wear down the tiger's health (TigerHealth), which wins the level; the win chain then plays the
// story's win.
GameObject& BuildDestroyWallwithCarrot(Transform* parent);
GameObject& BuildBunnyFindsMap(Transform* parent);
GameObject& BuildBunnyPlaneCrash(Transform* parent);

}  // namespace tt
