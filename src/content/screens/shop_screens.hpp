#pragma once

namespace tt {

// The coin shops: the map's "UI/Popup/ShopPopup", the level's "UI/Popup/InGameShopPopup1" and the
// small "UI/Popup/GoldShopPopup".
void RegisterShopScreens();

}  // namespace tt
