#pragma once

namespace tt {

// The scene pieces of the carrot games whose villain attacks on its own: the crystal and its
// plant ("Story/SaveTheCrystal"), the plane chase ("Story/PlaneChaseBunny").
void RegisterVillainScenes();

}  // namespace tt
