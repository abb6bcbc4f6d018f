#pragma once

#include "platform/math.hpp"

namespace tt {

class GameObject;
class SpriteRenderer;
class StoryGame;
class Transform;

// What a throwing hero is called, where its throw is registered and what it throws.
struct ThrowLook {
    const char* name;
    const char* throwPath;
    const char* thrown;
};
// A hero picture at `at` under `parent`, in the chosen skin, that winds up and throws at `target`
// on its own until `game` says the duel is over (CharacterThemeAnimation and its BunnyThrow).
SpriteRenderer& AddThrowingHero(Transform& parent, StoryGame& game, Vec3 at, Transform& target, const ThrowLook& look);

// The scene pieces of the carrot games whose villain attacks on its own: the crystal and its
// plant, the plane chase, the snakes between the hero and the monkey.
GameObject& BuildSaveTheCrystal(Transform* parent);
GameObject& BuildPlaneChaseBunny(Transform* parent);
GameObject& BuildSaveTheMonkey(Transform* parent);
// The monkey level of the trouble tiles: two snakes wait to be called in, not three.
GameObject& BuildSaveTheMonkeyTrouble(Transform* parent);
// Their effects: the enemy effect of matched enemy tiles, its mark, the cactus's thorn burst.
void RegisterVillainEffects();

inline constexpr const char* kEnemyObject = "Story/Effects/EnemyObject";

}  // namespace tt
