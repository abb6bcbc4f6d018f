#pragma once

namespace tt::coins {

// Prices and amounts of the coin economy that more than one screen needs.
inline constexpr int kRefillLivesPrice = 250;
// Pictures in the coin pile a rewarded video in the shop pays out.
inline constexpr int kCoinPilePictures = 10;

// Where a purchase is made decides which coin shop opens when the coins are short.
enum class ShopPlace {
    InLevel,  // "UI/Popup/InGameShopPopup1"
    Map,      // the map's coin shop, "UI/Popup/ShopPopup"
};

// Takes `price` coins when the player has them. Otherwise opens the coin shop of `where`, changes
// nothing and returns false: no purchase ever takes the balance below zero.
bool TrySpend(int price, ShopPlace where);

// Adds coins through the record (saved, OnCoinChanged raised); amounts below 1 change nothing.
void Credit(int amount);

// What the shop's rewarded video pays: one pile, each picture worth the coins per picture of the
// last level continue ("RewardCoinsGiven", 0 until a level was won and continued).
int RewardedVideoCoins();

}  // namespace tt::coins
