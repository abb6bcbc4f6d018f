#pragma once

#include <functional>

#include "progression/shop/rewarded_video.hpp"

namespace tt {

// The shops' and the wheel's rewarded videos, shown by the game's ad manager. Without an ad
// manager in the scene no video is ever ready.
class AdManagerVideo : public RewardedVideo {
public:
    void Awake() override { instance = this; }
    bool IsRewardedReady() const override;
    void ShowRewarded(RewardType kind, std::function<void(bool paid)> done) override;
};

}  // namespace tt
