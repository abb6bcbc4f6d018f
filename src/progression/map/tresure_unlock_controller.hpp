#pragma once

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"

namespace tt {

class SkeletonAnimation;

// The treasure reveal that the level manager puts on the main menu when the player reaches level
// 61 or 121: the finished chapter's treasure opens (once per installation), the next chapter's
// cloud clears, the skin of the milestone is offered, and the reveal removes itself.
class TresureUnlockController : public Component {
public:
    static constexpr const char* kTempleOfTozaAnimation = "1_Zoom_in_flash_door_and_all_treasures";
    static constexpr const char* kArabianAdventureAnimation = "1_arabian_adventure_animation_all_in_one";
    static constexpr const char* kChineseAnimation = "1_chinese_treasure_all_actions";
    static constexpr const char* kPharosAnimation = "1_All_opening_in_one";
    // Between the clouds starting to clear and the skin offer.
    static constexpr float kOfferDelay = 0.2f;

    Ref<SkeletonAnimation> templeOfToza, arabianAdventure, chineseMapCityGoldenDragon, treasureOfPharos;

    void OnEnable() override;

private:
    Coroutine Reveal(Ref<TresureUnlockController> self);
    // The length of the animation of the first treasure on show; 0 with none.
    float ShownLength() const;
};

}  // namespace tt
