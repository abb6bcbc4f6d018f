#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class SkeletonAnimation;

// Plays any named animation of a character's skeleton once, as a scene asks for it (the change of
// mood of a character in a story scene).
class CharacterAnimationController : public Component {
public:
    // The skeleton view, the one on this object.
    Ref<SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    void PlayRabbitAnimation(const std::string& animationName);
};

}  // namespace tt
