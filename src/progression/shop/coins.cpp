/*
 * Spends and credits coins through GameData and works out the value of a rewarded video.
 */
#include "progression/shop/coins.hpp"

#include <algorithm>

#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "common/stored_keys.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace tt::coins {

bool TrySpend(int price, ShopPlace where) {
    auto* data = GameData::Instance();
    if (!data) {
        Log::Error("coins: no GameData in the scene; a purchase of ", price, " coins is refused");
        return false;
    }
    // A price equal to the balance is allowed: 250 of 250 leaves 0, while a balance of 249 opens
    // the shop.
    if (data->Coin() < price) {
        CanvasManager::Push(where == ShopPlace::InLevel ? GlobalInfo::UIInGameShopPopup : GlobalInfo::UIShopPopup);
        return false;
    }
    data->SetCoin(data->Coin() - price);
    return true;
}

void Credit(int amount) {
    auto* data = GameData::Instance();
    if (!data || amount < 1) return;
    data->AddCoin(amount);
}

int RewardedVideoCoins() {
    // A negative stored value counts as 0; 20 stored gives 10 * 20 = 200.
    return kCoinPilePictures * std::max(0, PlayerPrefs::GetInt(stored_keys::kRewardCoinsGiven, 0));
}

}  // namespace tt::coins
