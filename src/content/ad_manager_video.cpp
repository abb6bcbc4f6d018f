/*
 * Passes rewarded-video requests on to AdManager::instance, looked up afresh on each call; with
 * none present, readiness is false and a non-empty done hears false at once.
 */
#include "content/ad_manager_video.hpp"

#include <utility>

#include "services/ad_manager.hpp"

namespace tt {

bool AdManagerVideo::IsRewardedReady() const {
    const AdManager* ads = AdManager::instance.Get();
    return ads && ads->IsRewardedReady();
}

void AdManagerVideo::ShowRewarded(RewardType kind, std::function<void(bool paid)> done) {
    AdManager* ads = AdManager::instance.Get();
    if (!ads) {
        if (done) done(false);
        return;
    }
    ads->ShowRewarded(kind, std::move(done));
}

}  // namespace tt
