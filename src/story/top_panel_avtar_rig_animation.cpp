/*
 * Plays the avatar's moods through one helper that loops the given clip until another mood
 * replaces it.
 */
#include "story/top_panel_avtar_rig_animation.hpp"

#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"

namespace tt {

void TopPanelAvtarRigAnimation::Awake() {
    // The avatar that woke last is the one others reach through the shared instance.
    instance = this;
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
}

void TopPanelAvtarRigAnimation::Idle_Loop() { Play("1_Idle_continuous_animation"); }
void TopPanelAvtarRigAnimation::Frightened() { Play("2_frightened_nervous2"); }
void TopPanelAvtarRigAnimation::SmileAnimation() { Play("3_Big_smile_with_thumbs_up"); }

void TopPanelAvtarRigAnimation::Play(const char* clip) {
    // Without a view a mood change does nothing.
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, clip, true);
}

}  // namespace tt
