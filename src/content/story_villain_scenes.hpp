#pragma once

namespace tt {

class GameObject;
class Transform;

// The scene pieces of the carrot games whose villain attacks on its own: the crystal and its
// plant, the plane chase, the snakes between the hero and the monkey.
GameObject& BuildSaveTheCrystal(Transform* parent);
GameObject& BuildPlaneChaseBunny(Transform* parent);
GameObject& BuildSaveTheMonkey(Transform* parent);
// Their effects: the enemy effect of matched enemy tiles, its mark, the cactus's thorn burst.
void RegisterVillainEffects();

inline constexpr const char* kEnemyObject = "Story/Effects/EnemyObject";

}  // namespace tt
