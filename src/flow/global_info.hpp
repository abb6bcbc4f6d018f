#pragma once

#include <string_view>

// Where every screen and popup lives, by resource path. A screen is known everywhere by its path;
// the popup manager loads it the first time it is pushed.
namespace tt::GlobalInfo {

inline constexpr std::string_view UIDefaultPath = "Prefab/UI/";
inline constexpr std::string_view UIMenuMain = "UI/Popup/MainMenu";
inline constexpr std::string_view UIStartPopup = "UI/Popup/StartPopup";
inline constexpr std::string_view Story = "UI/Popup/GameStory_2";
// The animated story of the very first start, before level 1.
inline constexpr std::string_view OpeningStory = "UI/Popup/OpeningStory";
inline constexpr std::string_view UIWinPopup = "UI/Popup/WinPopup";
inline constexpr std::string_view UILosePopup = "UI/Popup/LosePopup";
inline constexpr std::string_view UIOutOfSpacePopup = "UI/Popup/OutOfSpacePopup";
inline constexpr std::string_view UIShopPopup = "UI/Popup/ShopPopup";
inline constexpr std::string_view UIInGameShopPopup = "UI/Popup/InGameShopPopup1";
inline constexpr std::string_view UISettingPopup = "UI/Popup/SettingPopup";
inline constexpr std::string_view UILivePopup = "UI/Popup/LivePopup";
inline constexpr std::string_view UIGoldShopPopup = "UI/Popup/GoldShopPopup";
inline constexpr std::string_view UIRewardEffectPopup = "UI/Popup/RewardEffectPopup";
inline constexpr std::string_view UIInGameSettingPopup = "UI/Popup/IngameSettingPopup";
inline constexpr std::string_view Tutorial = "UI/TutorialManager";
inline constexpr std::string_view UIStartPopupForSpecial = "UI/Popup/specialLevelSelect";
inline constexpr std::string_view UIAreYouSurePopup = "UI/Popup/AreYouSurePopup";
inline constexpr std::string_view UIBuyBoosterPopup = "UI/Popup/BuyBoosterPopup";
inline constexpr std::string_view UISpecialLevelEffect = "UI/Popup/SpecialLevelEffect";
inline constexpr std::string_view UIInGameQuitPopup = "UI/Popup/InGameQuitPopup";
inline constexpr std::string_view UIGlobalGameQuitPopup = "UI/Popup/GlobalGameQuitPopup";
inline constexpr std::string_view UINewSkinUnlockPopup = "UI/Popup/NewSkinUnlockPopup";
inline constexpr std::string_view UISpinPopup = "UI/Popup/SpinPopup";
// A gallery tile's information, over the Profile tab.
inline constexpr std::string_view UITileInfoPopup = "UI/Popup/TileInfoPopup";

// The game's own notice card: what the game did on the player's behalf (a damaged save kept aside).
inline constexpr std::string_view UINoticePopup = "UI/Popup/NoticePopup";

// Assets that are not screens.
inline constexpr std::string_view UIRoot = "Prefab/UI/UI";
inline constexpr std::string_view LevelHolder = "LevelHolder/LevelHolder";

// The scenes: the splash, then the game.
inline constexpr std::string_view SplashScene = "splash";
inline constexpr std::string_view GameScene = "game";

}  // namespace tt::GlobalInfo
