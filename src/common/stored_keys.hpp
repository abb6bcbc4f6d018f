#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Every key the game keeps in the settings store, in one place, so that a renamed key cannot leave
// a player's old value behind unnoticed. Keys built from a number append it in decimal with no
// leading zeros unless the function says otherwise.
namespace tt::stored_keys {

// The player record (JSON text), and where an unreadable one is kept aside: the first under
// "GameData_unreadable", later ones under "GameData_unreadable_2", "_3", ...
inline constexpr std::string_view kGameData = "GameData";
inline std::string GameDataUnreadable(int copy) {
    return copy <= 1 ? std::string("GameData_unreadable") : "GameData_unreadable_" + std::to_string(copy);
}

// Sound.
inline constexpr std::string_view kIsSoundOn = "IsSoundOn";
inline constexpr std::string_view kIsMusicOn = "IsMusicOn";

// Cached remote values and interstitial counting.
inline constexpr std::string_view kAdShowFrequency = "Ad_show_frequency";
inline constexpr std::string_view kAdsStartAt = "Ads_start_at";
inline constexpr std::string_view kInterStart = "InterStart";
inline constexpr std::string_view kAdsShowingCount = "AdsShowingCount";
inline constexpr std::string_view kInterShow = "interShow";
inline constexpr std::string_view kRewardCoinsGiven = "RewardCoinsGiven";

// One-time offers and intros.
inline std::string LvlComplete(int levelNumber) { return "lvlComplete" + std::to_string(levelNumber); }
inline constexpr std::string_view kSkin1 = "Skin1";
inline constexpr std::string_view kSkin2 = "Skin2";
inline constexpr std::string_view kSkin3 = "Skin3";
inline constexpr std::string_view kSkin4 = "Skin4";
inline std::string SpecialLevelIntro(int levelIndex) { return "SpecialLevelIntro_" + std::to_string(levelIndex); }
inline constexpr std::string_view kOpenLevelTest = "OpenLevelTest";
inline constexpr std::string_view kFirstTimeInstall = "firstTimeInstall";

// Skins.
inline constexpr std::string_view kCharacterName = "CharacterName";
inline std::string CharacterLocked(int skinIndex) { return "is" + std::to_string(skinIndex) + "CharacterLocked"; }
inline std::string CharacterPurchased(int skinIndex) {
    return "is" + std::to_string(skinIndex) + "CharacterPurchased";
}

// Map clouds and treasures.
inline std::string Cloud(int cloudIndex) { return "cloud" + std::to_string(cloudIndex); }
inline constexpr std::string_view kTresure1 = "tresure1";
inline constexpr std::string_view kTresure2 = "tresure2";
inline constexpr std::string_view kTresureTempleOfToza = "TresureTempleOfToza";
inline constexpr std::string_view kArebianAdventure = "ArebianAdventure";

// Tile kinds introduced by the lessons.
inline constexpr std::string_view kAttackTileUnlock = "AttackTileUnlock";
inline constexpr std::string_view kBubbleTileUnlock = "BubbleTileUnlock";
inline constexpr std::string_view kHalfTileUnlock = "HalfTileUnlock";
inline constexpr std::string_view kBuiltTileUnlock = "BuiltTileUnlock";
inline constexpr std::string_view kMagicTileUnlock = "MagicTileUnlock";
inline constexpr std::string_view kMasterTileUnlock = "MasterTileUnlock";
inline constexpr std::string_view kTroubleTileUnlock = "TroubleTileUnlock";
inline constexpr std::string_view kMysteryTileUnlock = "MysteryTileUnlock";
inline constexpr std::string_view kEmptyTileUnlock = "EmptyTileUnlock";

// Boosters introduced by the lessons, and the booster hints shown on the board.
inline constexpr std::string_view kUndoUnlock = "UndoUnlock";
inline constexpr std::string_view kShuffleUnlock = "ShuffleUnlock";
inline constexpr std::string_view kHintUnlock = "HintUnlock";
inline std::string ViewOn(int boosterView) { return "viewOn" + std::to_string(boosterView); }

// A countdown's three keys, named after its object: time of the last save, seconds left then,
// done flag.
inline std::string CountdownLastTime(std::string_view countdownName) { return std::string(countdownName) + "l"; }
inline std::string CountdownCount(std::string_view countdownName) { return std::string(countdownName) + "c"; }
inline std::string CountdownDone(std::string_view countdownName) { return std::string(countdownName) + "d"; }

// Map progress; level numbers here have at least three digits, zero-filled ("Level.007.Score").
inline std::string LevelStarsCount(int levelNumber) {
    char key[32];
    std::snprintf(key, sizeof key, "Level.%03d.StarsCount", levelNumber);
    return key;
}
inline std::string LevelScore(int levelNumber) {
    char key[32];
    std::snprintf(key, sizeof key, "Level.%03d.Score", levelNumber);
    return key;
}
inline constexpr std::string_view kLastLevel = "LastLevel";
inline constexpr std::string_view kOpenLevel = "OpenLevel";
inline constexpr std::string_view kLevel = "level";

// Development switches.
inline constexpr std::string_view kTestActive = "TestActive";

}  // namespace tt::stored_keys
