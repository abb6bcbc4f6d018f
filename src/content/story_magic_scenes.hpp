#pragma once

namespace tt {

class GameObject;
class Transform;

// The scene pieces of the magic games that change a picture with each magic match: the flower
// that grows, the pond that fills, the watermelon harvest and its counter, the camel's cloth.
GameObject& BuildGrowTheFlower(Transform* parent);
GameObject& BuildFillThePond(Transform* parent);
GameObject& BuildCollectTheWatermelon(Transform* parent);
GameObject& BuildChangeCamelCloths(Transform* parent);

namespace story_paths {
// The sparkle that lands with each step (the trail is the desert games' magic trail).
inline constexpr const char* kMagicSparkle = "Story/Effects/MagicSparkle";
}  // namespace story_paths

}  // namespace tt
