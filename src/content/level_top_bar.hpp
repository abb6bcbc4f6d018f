#pragma once

#include "platform/math.hpp"

namespace tt {

class GameObject;
class Image;
class Text;
class Transform;

// The level top bar's controls, added to its content (child 0 of `topPanel`): the pause button
// at the right end, the player's coins beside it (kept up to date wherever coins change, and the
// target of coin bursts), and a small counter of the level's gold tiles under the coin, which is
// returned for the gold collector.
Text& AddLevelTopBarControls(GameObject& topPanel);

// The pause button alone, for the story levels' top bar: it opens the pause popup while a level
// is being played.
void AddPauseButton(Transform& content, Vec2 anchor, Vec2 position);

// Keeps the bar's picture a pill with round ends at any width: the picture is drawn again for the
// bar's own proportions whenever they change (a landscape window stretches the bar).
void KeepPillShape(Image& bar, Color fill, Color outline);

}  // namespace tt
