#pragma once

namespace tt {

class GameObject;
class Transform;

// The scene pieces of the villains that throw at the hero's bar: the tiger's catapult and its
// fireballs (DestroyCatapult), the foxes with their tomatoes and the tiger's rocks (BeatTheThieves).
GameObject& BuildDestroyCatapult(Transform* parent);
GameObject& BuildBeatTheThieves(Transform* parent);

}  // namespace tt
