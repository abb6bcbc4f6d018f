/*
 * Holds the player's progress in memory and mirrors it to the settings store as one JSON text.
 * Awake loads that text; from then on a setter changes Data, calls Save to rewrite the whole
 * record, and in many cases raises an event so that shown screens can refresh. Level and tutorial
 * methods follow the same change-then-save path on lists inside Data. Skin names stay outside the
 * record, under keys of their own, and are flushed at once instead of waiting for the store.
 */
#include "flow/game_data.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/stored_keys.hpp"
#include "platform/json_parse.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace tt {

void GameData::Awake() {
    ManualSingleton<GameData>::Awake();
    Load();
}

// The old value is read before the overwrite because the countdown restarts only on the step down
// from full. Going from 5 to 4 passes true to the listeners; going from 4 to 3 passes false, so a
// countdown already running keeps its progress. A value of -1 is stored as 0, and 9 as 5.
void GameData::SetLife(int value) {
    const int old = Data.Life;
    Data.Life = std::clamp(value, 0, kMaxLife);
    Save();
    bool restartCountdown = old == kMaxLife && value < kMaxLife;
    // The flag serves one change only. It is cleared before the event goes out, so a listener that
    // sets lives again does not inherit the forced restart.
    if (IsCountDownChangedLife) {
        IsCountDownChangedLife = false;
        restartCountdown = true;
    }
    OnLifeChanged.Invoke(restartCountdown);
}

// Unlike lives, the amount is stored as given, with no clamp, so the caller must check the balance
// before spending. Listeners get no argument and read the new amount back through Coin().
void GameData::SetCoin(int value) {
    Data.Coin = value;
    Save();
    OnCoinChanged.Invoke();
}

void GameData::SetNumFreeSpin(int value) {
    Data.NumFreeSpin = value;
    Save();
    OnNumFreeSpinChanged.Invoke();
}

void GameData::SetNumOfAdsSpin(int value) {
    Data.AmountOfAdsSpin = value;
    Save();
    OnNumAdsSpinChanged.Invoke();
}

void GameData::SetIsUnLimitLive(bool value) {
    Data.UnLimitLive = value;
    Save();
    OnUnLimitLiveChanged.Invoke();
}

void GameData::SetCountStars(int value) {
    Data.CountStars = value;
    Save();
}

void GameData::SetIsFirstUseSpin(int value) {
    Data.IsFirstUseSpin = value;
    Save();
}

void GameData::SetMaxLevelPlayed(int value) {
    Data.MaxLevelPlayed = value;
    Save();
}

void GameData::SetNumberOfSHintBooster(int value) {
    Data.NumberOfHintBooster = value;
    Save();
    OnNumberOfHintBoosterChanged.Invoke();
}

void GameData::SetNumberOfShuffleBooster(int value) {
    Data.NumberOfShuffleBooster = value;
    Save();
    OnNumberOfShuffleBoosterChanged.Invoke();
}

void GameData::SetNumberOfUndoBooster(int value) {
    Data.NumberOfUndoBooster = value;
    Save();
    OnNumberOfUndoBoosterChanged.Invoke();
}

void GameData::SetCurLevelIndex(int value) {
    Data.CurLevel = value;
    Save();
}

void GameData::SetOldLevel(int value) {
    Data.OldLevel = value;
    Save();
}

// Serializes all of Data each time, the level list included, so changes made directly to Data are
// also written by the next setter that saves. This only updates the store; PlayerPrefs::Save is
// what forces a flush.
void GameData::Save() { PlayerPrefs::SetString(stored_keys::kGameData, ToJson(Data).dump()); }

// Raises no change event, so whatever is already on screen has to read the values itself after a
// load.
void GameData::Load() {
    const std::string text = PlayerPrefs::GetString(stored_keys::kGameData);
    // Starting from the defaults means that members absent from the stored text hold new-game
    // values and not what was in memory before.
    Data = GameDataSaveInfo{};
    bool keptAside = false;
    if (!text.empty()) {
        std::string error;
        const std::optional<nlohmann::ordered_json> json = ParseJson(text, error);
        if (!json) {
            KeepUnreadableRecordAside(text, "it is " + error);
            keptAside = true;
        } else if (!json->is_object()) {
            KeepUnreadableRecordAside(text, std::string("it holds a JSON ") + json->type_name() + ", not an object");
            keptAside = true;
        } else {
            std::vector<std::string> problems;
            FromJson(*json, Data, &problems);
            for (const std::string& problem : problems)
                Log::Warning("GameData: stored record field ", problem, "; keeping the new-game value");
        }
    }
    // Runs on every path, since a new game and a short stored list both need the padding. It also
    // has to come before the Save below, so that the replacement record already contains the full
    // level list.
    LoadLevelUnlockInfo();
    recordKeptAside = keptAside;
    if (keptAside) {
        // The new record replaces the unreadable text at once, so the next start does not find it
        // again and keep a second copy.
        Save();
        PlayerPrefs::Save();
    }
}

void GameData::KeepUnreadableRecordAside(const std::string& text, const std::string& reason) {
    int copy = 1;
    while (PlayerPrefs::HasKey(stored_keys::GameDataUnreadable(copy))) ++copy;
    const std::string backupKey = stored_keys::GameDataUnreadable(copy);
    PlayerPrefs::SetString(backupKey, text);
    Log::Error("GameData: the stored record under \"", stored_keys::kGameData, "\" cannot be read (", reason,
               "); its text is kept under \"", backupKey, "\" and a new game starts");
}

void GameData::LoadLevelUnlockInfo() {
    // The list only grows. A stored list longer than kLevelCount keeps its extra entries, and
    // existing progress is untouched because resize appends default, closed entries.
    if (Data.Levels.size() < kLevelCount) Data.Levels.resize(kLevelCount);
    Data.Levels[0].IsOpen = true;
}

void GameData::AddDoneTutorial(TutorialState state) {
    // Keeps a lesson from being listed twice and avoids a needless save when it is finished again.
    if (IsDoneTutorialState(state)) return;
    Data.TutorialDoneState.push_back(static_cast<int>(state));
    Save();
}

bool GameData::IsDoneTutorialState(TutorialState state) const {
    return std::ranges::find(Data.TutorialDoneState, static_cast<int>(state)) != Data.TutorialDoneState.end();
}

// Two separate steps: the progress number rises first, then the entry opens. With levelUnlock 5,
// MaxLevelPlayed becomes at least 6 and entry 5 opens. The number never goes down, so replaying an
// early level leaves it alone.
void GameData::UnlockLevel(int levelUnlock) {
    if (Data.MaxLevelPlayed < levelUnlock + 1) {
        Data.MaxLevelPlayed = levelUnlock + 1;
        Save();
    }
    // With 300 entries, index 299 and above stop here, after MaxLevelPlayed has already been
    // raised. An entry that is already open also returns early, so OnUnlockLevel is raised once
    // per level.
    if (levelUnlock >= static_cast<int>(Data.Levels.size()) - 1) return;
    LevelUnlockInfoItem& entry = Data.Levels.at(levelUnlock);
    if (entry.IsOpen) return;
    OnUnlockLevel.Invoke();
    entry.IsOpen = true;
    Save();
}

void GameData::SetComplete(int levelIndex) {
    Data.Levels.at(levelIndex).IsCompleted = true;
    Save();
}

// Stars and score are kept as separate bests, which may come from different plays: 2 stars with
// 900 points followed by 3 stars with 700 leaves 3 stars and 900.
void GameData::SetStar(int levelIndex, int numOfStar, int score) {
    LevelUnlockInfoItem& entry = Data.Levels.at(levelIndex);
    entry.Star = std::max(entry.Star, numOfStar);
    entry.Score = std::max(entry.Score, score);
    Save();
}

// Raises the stars without touching the score; an equal or lower amount changes nothing and skips
// the save. The last level and anything beyond it are ignored here, whereas SetStar accepts the
// last level.
void GameData::UpdateStar(int level, int amount) {
    if (level >= kLevelCount - 1) return;
    LevelUnlockInfoItem& entry = Data.Levels.at(level);
    if (entry.Star >= amount) return;
    entry.Star = amount;
    Save();
}

void GameData::SetUnLimitLive(int duration) {
    // The duration goes out before the flag is set, so listeners of OnUnLimitLiveChanged run after
    // the countdowns have received their time.
    OnUnLimitLiveGranted.Invoke(duration);
    SetIsUnLimitLive(true);
}

void GameData::SetCharacterUnlocked(int index, std::string_view skinName) {
    PlayerPrefs::SetString(stored_keys::CharacterLocked(index), skinName);
    PlayerPrefs::Save();
}

void GameData::SetCharacterPurchased(int index, std::string_view skinName) {
    PlayerPrefs::SetString(stored_keys::CharacterPurchased(index), skinName);
    PlayerPrefs::Save();
}

void GameData::SetCharacterSelect(std::string_view skinName) {
    PlayerPrefs::SetString(stored_keys::kCharacterName, skinName);
    PlayerPrefs::Save();
}

// The setters assign and do not add, so running this on an existing record replaces its coins and
// booster counts with the starting amounts. Each one also raises its event, which updates counters
// already on screen.
void GameData::FirstTimeInstall() {
    PlayerPrefs::SetInt(stored_keys::kFirstTimeInstall, 1);
    PlayerPrefs::SetString(stored_keys::kCharacterName, kDefaultCharacter);
    SetCharacterUnlocked(0, kDefaultCharacter);
    SetCharacterPurchased(0, kDefaultCharacter);
    SetCoin(200);
    SetNumberOfSHintBooster(2);
    SetNumberOfShuffleBooster(2);
    SetNumberOfUndoBooster(2);
    PlayerPrefs::Save();
}

}  // namespace tt
