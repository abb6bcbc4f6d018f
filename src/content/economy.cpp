/*
 * Registers the screens of the economy, then makes the objects behind them: the countdown manager
 * with its timers, and the source of rewarded videos.
 */
#include "content/economy.hpp"

#include "content/ad_manager_video.hpp"
#include "content/screens/lives_screens.hpp"
#include "content/screens/shop_screens.hpp"
#include "content/screens/spin_screen.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"
#include "progression/lives/countdown_manager.hpp"
#include "progression/lives/local_count_down.hpp"

namespace tt {

// The timers are children under the manager's own name constants, and exist before the manager
// component is added.
CountdownManager& BuildCountdownManager(World& world) {
    GameObject& manager = world.CreateObject("CountdownManager");
    auto timer = [&manager](const char* name, int maxTime) {
        GameObject::Create(name, &manager.transform()).AddComponent<LocalCountDown>().MaxTime = maxTime;
    };
    // 30 * 60 is 1800 seconds for a life; the ad spin below takes 21600.
    timer(CountdownManager::kLiveCountdown, economy::kSecondsPerLife);
    timer(CountdownManager::kSpinCountdown, economy::kSecondsPerAdSpin);
    // Runs as long as it is given; its interval only bounds a stored value.
    timer(CountdownManager::kUnLimitLive, LocalCountDown::kDefaultMaxTime);
    return manager.AddComponent<CountdownManager>();
}

void BuildEconomy(World& world) {
    RegisterLivesScreens();
    RegisterShopScreens();
    RegisterSpinScreen();
    BuildCountdownManager(world);
    // The component sets itself as the shared instance in Awake, so nothing else is connected
    // here.
    world.CreateObject("RewardedVideo").AddComponent<AdManagerVideo>();
}

}  // namespace tt
