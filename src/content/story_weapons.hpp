#pragma once

#include "platform/math.hpp"

namespace tt {

class GameManager;
class HealthBarCut;
class RectTransform;
class Transform;

// The story's shared weapons as scene pieces: the big carrot the level data hides under the tiles,
// the build effect, and the hero bar's broken-off pieces. What one game's villain fires is built
// beside that game's scene.
namespace story_weapons {

inline constexpr const char* kFormationObject = "Story/Effects/FormationObject";
inline constexpr const char* kMagicObject = "Story/Effects/MagicObject";

// Registers the big carrot (at the level format's path) and the build effect, and names the build
// effect in the game manager.
void Register(GameManager& gm);

// Each hit of the hero bar breaks the lost piece off the bar; it drops and fades.
void AddBarChips(HealthBarCut& bar, RectTransform& track);

}  // namespace story_weapons

}  // namespace tt
