/*
 * Refreshes the free-coins card on every Update from the pile's worth and the ads' readiness, and
 * passes a request to watch on to the registered ad source.
 */
#include "progression/shop/rewarded_coins_offer.hpp"

#include <string>
#include <utility>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "progression/shop/coins.hpp"
#include "progression/shop/rewarded_video.hpp"

namespace tt {

bool RewardedCoinsOffer::available() const {
    const RewardedVideo* ads = RewardedVideo::Current();
    return ads && ads->IsRewardedReady() && coins::RewardedVideoCoins() > 0;
}

void RewardedCoinsOffer::Update() {
    const int amount = coins::RewardedVideoCoins();
    if (amountText) amountText->text = "+" + std::to_string(amount);
    const bool ready = available();
    if (button) {
        button->interactable = ready;
        // A video worth nothing is not offered at all: no "+0" to press.
        if (button->gameObject().activeSelf() != (amount > 0)) button->gameObject().SetActive(amount > 0);
    }
    if (!note) return;
    // Worth is tested before readiness, so with both lacking the player is told to win a level.
    if (amount <= 0)
        note->text = "None yet: win a level first";
    else if (!RewardedVideo::Current() || !RewardedVideo::Current()->IsRewardedReady())
        note->text = "No video right now";
    else
        note->text = "Watch a video";
}

void RewardedCoinsOffer::Watch(RewardType kind, std::function<void()> paid) {
    RewardedVideo* ads = RewardedVideo::Current();
    // Asked again at the press, as readiness may have changed since the last Update; without a
    // video, paid is dropped uncalled.
    if (!ads || !ads->IsRewardedReady()) {
        Log::Info("coin shop: no rewarded video is ready");
        return;
    }
    // Earned is paid even if the card has gone meanwhile.
    ads->ShowRewarded(kind, [paid = std::move(paid)](bool earned) {
        // A failed or early-closed video ends here without payment.
        if (earned && paid) paid();
    });
}

}  // namespace tt
