#pragma once

namespace tt {

class GameObject;
class Transform;

// The scene pieces of the desert's magic games: the maze the hero crosses path by path
// (CrossTheMaze) and the wazir facing the hero on a magic carpet that lifts (BeatTheWazir).
GameObject& BuildCrossTheMaze(Transform* parent);
GameObject& BuildBeatTheWazir(Transform* parent);
// Their effects: the magic trail the carpet's lift is sent with and the sparkle it lands in.
void RegisterDesertEffects();

namespace story_paths {
// The trail a magic tile sends into a magic game's scene (registered with the desert's effects).
inline constexpr const char* kMagicTrail = "Story/Effects/DesertMagicTrail";
}  // namespace story_paths

}  // namespace tt
