#pragma once

#include "flow/level_hooks.hpp"
#include "platform/object.hpp"

namespace tt {

class SkeletonAnimation;

// The hero avatar in the top panel of normal levels: three looping moods on its skeleton view.
class TopPanelAvtarRigAnimation : public LevelAvatar {
public:
    static inline Ref<TopPanelAvtarRigAnimation> instance;

    // The skeleton view; the one on this object unless the scene names another.
    Ref<SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    // Idle whenever the avatar is shown.
    void OnEnable() override { Idle_Loop(); }

    void Idle_Loop() override;
    void Frightened() override;
    void SmileAnimation() override;

private:
    void Play(const char* clip);
};

}  // namespace tt
