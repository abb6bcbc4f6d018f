#pragma once

namespace tt {

// The scene pieces of the carrot games whose villain attacks on its own: the crystal and its
// plant ("Story/SaveTheCrystal"), the plane chase ("Story/PlaneChaseBunny"), the snakes between
// the hero and the monkey ("Story/SaveTheMonkey"), and the enemy effect of matched enemy tiles.
void RegisterVillainScenes();

inline constexpr const char* kEnemyObject = "Story/Effects/EnemyObject";

}  // namespace tt
