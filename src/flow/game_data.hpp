#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "flow/game_data_save_info.hpp"
#include "flow/singleton.hpp"
#include "platform/event.hpp"

namespace tt {

enum class TutorialState;

// Owner of the player record. It lives on a game-scene object, loads the record when created and
// rewrites it in full under "GameData" after every change (the settings store flushes it to disk).
//
// The change events are class-wide: screens attach when shown and detach when hidden. They are
// raised after the change is stored.
class GameData : public ManualSingleton<GameData> {
public:
    static constexpr int kMaxLife = 5;
    static constexpr int kLevelCount = 300;

    // Argument: restart the life countdown from its full interval.
    static inline UiEvent<bool> OnLifeChanged;
    static inline UiEvent<> OnFullLive;
    static inline UiEvent<> OnCoinChanged;
    static inline UiEvent<> OnNumFreeSpinChanged;
    static inline UiEvent<> OnNumAdsSpinChanged;
    static inline UiEvent<> OnUnLimitLiveChanged;
    // Argument: seconds of unlimited lives from now; the countdowns raise their timer to it.
    static inline UiEvent<int> OnUnLimitLiveGranted;
    static inline UiEvent<> OnNumBoosterChanged;
    static inline UiEvent<> OnNumberOfHintBoosterChanged;
    static inline UiEvent<> OnNumberOfShuffleBoosterChanged;
    static inline UiEvent<> OnNumberOfUndoBoosterChanged;
    static inline UiEvent<> OnUnlockLevel;
    // The hero's outfit changed: raised after "CharacterName" is stored.
    static inline UiEvent<> OnCharacterChanged;

    GameDataSaveInfo Data;
    // Set by the life countdown just before it adds a life, so that change restarts the countdown.
    bool IsCountDownChangedLife = false;
    // The last Load found a record it could not read and kept its text aside.
    bool recordKeptAside = false;

    void Awake() override;

    // Always 0..5: whatever is assigned is clamped before it is stored.
    int Life() const { return Data.Life; }
    void SetLife(int value);
    int Coin() const { return Data.Coin; }
    void SetCoin(int value);
    int NumFreeSpin() const { return Data.NumFreeSpin; }
    void SetNumFreeSpin(int value);
    int NumOfAdsSpin() const { return Data.AmountOfAdsSpin; }
    void SetNumOfAdsSpin(int value);
    bool IsUnLimitLive() const { return Data.UnLimitLive; }
    void SetIsUnLimitLive(bool value);
    int CountStars() const { return Data.CountStars; }
    void SetCountStars(int value);
    int IsFirstUseSpin() const { return Data.IsFirstUseSpin; }
    void SetIsFirstUseSpin(int value);
    int MaxLevelPlayed() const { return Data.MaxLevelPlayed; }
    void SetMaxLevelPlayed(int value);
    int NumberOfSHintBooster() const { return Data.NumberOfHintBooster; }
    void SetNumberOfSHintBooster(int value);
    int NumberOfShuffleBooster() const { return Data.NumberOfShuffleBooster; }
    void SetNumberOfShuffleBooster(int value);
    int NumberOfUndoBooster() const { return Data.NumberOfUndoBooster; }
    void SetNumberOfUndoBooster(int value);
    int CurLevelIndex() const { return Data.CurLevel; }
    void SetCurLevelIndex(int value);
    int CurLevelView() const { return Data.CurLevel + 1; }
    int OldLevel() const { return Data.OldLevel; }
    void SetOldLevel(int value);

    // Additions to the counters: the result is held between 0 and the largest int, however near
    // either end the stored count was.
    void AddCoin(int amount) { SetCoin(Counted(Coin(), amount)); }
    void AddNumFreeSpin(int amount) { SetNumFreeSpin(Counted(NumFreeSpin(), amount)); }
    void AddNumOfAdsSpin(int amount) { SetNumOfAdsSpin(Counted(NumOfAdsSpin(), amount)); }
    void AddNumberOfSHintBooster(int amount) { SetNumberOfSHintBooster(Counted(NumberOfSHintBooster(), amount)); }
    void AddNumberOfShuffleBooster(int amount) {
        SetNumberOfShuffleBooster(Counted(NumberOfShuffleBooster(), amount));
    }
    void AddNumberOfUndoBooster(int amount) { SetNumberOfUndoBooster(Counted(NumberOfUndoBooster(), amount)); }

    // Writes the record under "GameData"; the store reaches the disk on its own schedule.
    void Save();
    // Reads the record: absent or empty starts a new game. A record of the wrong shape (see
    // RecordProblem) is kept aside under "GameData_unreadable" (numbered if that is taken), and a
    // new game starts with whatever members of it are good; an object with members missing or of
    // the wrong type keeps the members that are good. Numbers are brought into their ranges
    // (ClampToRanges). All of it is logged.
    void Load();
    // Why the value stored under "GameData" cannot be the player's record (not a text, not a JSON
    // object, no list of levels in it), or empty when it can. The settings store uses it through
    // CheckSettingsFile to fall back on its last good copy instead.
    static std::string RecordProblem(const nlohmann::ordered_json& stored);
    static std::string CheckSettingsFile(const nlohmann::ordered_json& file);
    // Lives 0..5, levels within the level list, stars 0..3, counts and scores not negative.
    // Returns whether anything had to change.
    static bool ClampToRanges(GameDataSaveInfo& data);
    // Pads the level list to 300 entries and opens entry 0; the next save writes the padding.
    void LoadLevelUnlockInfo();

    void AddDoneTutorial(TutorialState state);
    bool IsDoneTutorialState(TutorialState state) const;

    bool isUndoBoosterUnlock() const { return Data.CurLevel >= Data.UnlockAtUndoBooster; }
    bool isShuffleBoosterUnlock() const { return Data.CurLevel >= Data.UnlockAtShuffleBooster; }
    bool isHintBoosterUnlock() const { return Data.CurLevel >= Data.UnlockAtHintBooster; }

    // Raises MaxLevelPlayed to levelUnlock + 1 and opens entry levelUnlock (never the last one).
    void UnlockLevel(int levelUnlock);
    // Level indexes outside the list throw std::out_of_range.
    void SetComplete(int levelIndex);
    void SetStar(int levelIndex, int numOfStar, int score);
    void UpdateStar(int level, int amount);
    bool IsUnlocked(int levelIndex) const { return Data.Levels.at(levelIndex).IsOpen; }
    bool IsCompleted(int levelIndex) const { return Data.Levels.at(levelIndex).IsCompleted; }

    // Unlimited lives for at least `duration` seconds from now: the unlimited-lives countdown is
    // raised to that time if it has less left (through OnUnLimitLiveGranted), and the flag is set.
    void SetUnLimitLive(int duration);

    // Skin keys; each flushes the store.
    static void SetCharacterUnlocked(int index, std::string_view skinName);
    static void SetCharacterPurchased(int index, std::string_view skinName);
    static void SetCharacterSelect(std::string_view skinName);
    // Whether the outfit of `index` (common/skins.hpp) is unlocked (offered) or owned: its key
    // holds its own id.
    static bool IsCharacterUnlocked(int index);
    static bool IsCharacterPurchased(int index);
    // The outfit the hero wears. A stored selection naming no outfit, or one not owned, gives the
    // starting outfit, which is stored in its place (and owned, should its keys be gone too).
    static std::string SelectedCharacter();
    // Buys the outfit of `index` for `cost` coins and wears it: coins, ownership and selection
    // change together and reach the disk in one write, so no moment of it leaves coins spent and
    // the outfit not owned. False, changing nothing, when the coins are short, the outfit is
    // unknown or already owned.
    bool PurchaseCharacter(int index, int cost);

    // The gifts of a first start: the default skin, 200 coins and 2 of each booster, then
    // "firstTimeInstall" is stored and the store flushed. Run when that key is absent.
    void FirstTimeInstall();

private:
    static int Counted(int count, int amount);
    void KeepUnreadableRecordAside(const std::string& text, const std::string& reason);
};

}  // namespace tt
