#pragma once

#include "platform/math.hpp"

namespace tt {

class BeatTheThieves;
class GameManager;
class HealthBarCut;
class RabbitJumpRig;
class RectTransform;
class SpriteRenderer;
class StoryGame;
class Transform;

// The story's weapons and villain shots as scene pieces: the big carrot the level data hides under
// the tiles, the build effect, and what the scenes add to their villains and their hero bar.
namespace story_weapons {

inline constexpr const char* kFormationObject = "Story/Effects/FormationObject";

// Registers the big carrot (at the level format's path) and the build effect, and names the build
// effect in the game manager.
void Register(GameManager& gm);

// The statue glares at the hero every few seconds: its eyes fire a laser bolt that stuns him.
void AddStatueLaser(Transform& piece, StoryGame& game, Vec3 eyes, Vec3 heroAt);

// Rocks tumble off the hill onto the hero's spot every few seconds while `game` does not hold fire;
// the hero's own area ("bunny") takes the hits.
void AddRockFall(Transform& piece, StoryGame& game, RabbitJumpRig& hero);

// Each hit of the hero bar breaks the lost piece off the bar; it drops and fades.
void AddBarChips(HealthBarCut& bar, RectTransform& track);

// The hero's friend in the chosen skin stands at `at` and throws at `target` on its own, again and
// again until `game`'s duel is over.
void AddThrowingFriend(Transform& piece, StoryGame& game, Vec3 at, Vec3 target);

// The tiger boss turns evil at the first thief knocked out and angry at the second.
void AddTigerTemper(SpriteRenderer& tiger, BeatTheThieves& game);

}  // namespace story_weapons

}  // namespace tt
