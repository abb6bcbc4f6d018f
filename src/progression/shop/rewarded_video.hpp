#pragma once

#include <functional>

#include "common/reward_type.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// What the coin shops and the wheel need from the ads: a rewarded video shown on request that says
// whether the player earned its reward. The game scene plugs the ad manager in (AdManagerVideo);
// with nothing registered in `instance` every video offer shows as unavailable.
class RewardedVideo : public Component {
public:
    static inline Ref<RewardedVideo> instance;

    virtual bool IsRewardedReady() const = 0;
    // Shows a video paying for `kind`; `done` runs once on the main loop: true when the reward was
    // earned, false when the video failed or was closed early.
    virtual void ShowRewarded(RewardType kind, std::function<void(bool paid)> done) = 0;

    // The registered one, or nullptr.
    static RewardedVideo* Current() { return instance.Get(); }
};

}  // namespace tt
