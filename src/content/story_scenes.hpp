#pragma once

namespace tt {

class GameManager;
class Transform;

// The story levels' content: the carrot and its trail, the scene piece of every story game of the
// table (registered by resource path, "Story/<name>"), the story lists of the game manager read
// from the same table, and the special top panel (the intro card at content / child 0, the hero's
// health bar) under `canvas`.
void BuildStoryContent(GameManager& gm, Transform& canvas);

namespace story_paths {
inline constexpr const char* kWeaponCarrot = "Story/Effects/WeaponCarrot";
inline constexpr const char* kCarrotTrail = "Story/Effects/CarrotTrail";
inline constexpr const char* kCarrotImpact = "Story/Effects/CarrotImpact";
}  // namespace story_paths

}  // namespace tt
