#pragma once

#include <functional>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// What the coin shops need from the ads: a rewarded video shown on request that says whether the
// player earned its reward. The ad controller implements it and registers itself in `instance`
// when it wakes; with none registered the shops show their video offers as unavailable.
class RewardedVideo : public Component {
public:
    static inline Ref<RewardedVideo> instance;

    virtual bool IsRewardedReady() const = 0;
    // Shows the video; `done` runs once on the main loop: true when the reward was earned, false
    // when the video failed or was closed early.
    virtual void ShowRewarded(std::function<void(bool paid)> done) = 0;

    // The registered one, or nullptr.
    static RewardedVideo* Current() { return instance.Get(); }
};

}  // namespace tt
