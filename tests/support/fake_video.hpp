/*
 * A rewarded video for tests that becomes the shared instance when it awakes, records what was
 * asked of it and answers from flags the test sets.
 */
#pragma once

#include <functional>

#include "common/reward_type.hpp"
#include "progression/shop/rewarded_video.hpp"

namespace tt::test {

// An ad side that answers as the test says.
class FakeVideo : public RewardedVideo {
public:
    bool ready = true;
    bool pays = true;
    int shown = 0;
    void Awake() override { instance = this; }
    bool IsRewardedReady() const override { return ready; }
    RewardType lastKind = RewardType::coin;
    void ShowRewarded(RewardType kind, std::function<void(bool paid)> done) override {
        ++shown;
        lastKind = kind;
        // Answers before ShowRewarded returns, so the count and kind above are already set when
        // the callback runs.
        done(pays);
    }
};

}  // namespace tt::test
