#pragma once

#include <functional>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// The kinds of rewarded advert: the win popup's coins, the shop's coins, the spin wheel's.
enum class RewardType { coin = 0, coin2 = 1, coin3 = 2 };

// What the level screens ask of the adverts. The ad manager of the scene carries it; with none in
// the scene the screens offer no rewarded advert and show no interstitial.
class LevelAds : public Component {
public:
    static inline Ref<LevelAds> instance;

    void Awake() override { instance = this; }

    virtual bool IsRewardedReady() const = 0;
    // Shows a rewarded advert; `done(true)` once it has paid out, `done(false)` when it was closed
    // early or could not be shown. `done` is called once, on the main loop.
    virtual void ShowRewarded(RewardType type, std::function<void(bool rewarded)> done) = 0;
    // Shows an interstitial when one is ready; nothing otherwise.
    virtual void ShowInterstitial() = 0;
};

}  // namespace tt
