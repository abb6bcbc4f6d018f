/*
 * Holds the player's record in memory and writes it whole, as JSON text under one preferences key,
 * whenever a setter changes it. Awake loads it: the stored text is parsed, checked and clamped, an
 * unreadable one is copied to a spare key, and the level list is filled up before anything indexes
 * it. Setters that have an event save first and raise it afterwards, so listeners read the new
 * value. Outfits lie outside the record, under preference keys of their own that are compared with
 * the skin table.
 */
#include "flow/game_data.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/saturating.hpp"
#include "common/skins.hpp"
#include "common/stored_keys.hpp"
#include "platform/json_parse.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace tt {

void GameData::Awake() {
    ManualSingleton<GameData>::Awake();
    Load();
}

// Listeners are told whether to restart the countdown. Going from kMaxLife to one less does so; a
// further loss does not, unless IsCountDownChangedLife was set beforehand.
void GameData::SetLife(int value) {
    const int old = Data.Life;
    Data.Life = std::clamp(value, 0, kMaxLife);
    Save();
    bool restartCountdown = old == kMaxLife && value < kMaxLife;
    if (IsCountDownChangedLife) {
        // The flag counts for one change only, and is cleared before the event so that a listener
        // setting lives again does not see it.
        IsCountDownChangedLife = false;
        restartCountdown = true;
    }
    OnLifeChanged.Invoke(restartCountdown);
}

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

// This passes the text to PlayerPrefs; PlayerPrefs::Save is a separate step, called by the methods
// here that need it.
void GameData::Save() { PlayerPrefs::SetString(stored_keys::kGameData, ToJson(Data).dump()); }

namespace {

constexpr int kMaxStars = 3;

// The record inside the stored value, with `problem` saying what is wrong with its shape; nullopt
// when there is no object to read at all. An empty text is a new game: nullopt with no problem. A
// record without a good list of levels is still returned, for the members it gets right.
std::optional<nlohmann::ordered_json> RecordIn(const nlohmann::ordered_json& stored, std::string& problem) {
    // The record is JSON text inside a JSON string. A bare number 5 in its place gives "it holds a
    // JSON number, not the record's text".
    if (!stored.is_string()) {
        problem = std::string("it holds a JSON ") + stored.type_name() + ", not the record's text";
        return std::nullopt;
    }
    const std::string& text = stored.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<nlohmann::ordered_json> json = ParseJson(text, error);
    if (!json) {
        problem = "it is " + error;
        return std::nullopt;
    }
    if (!json->is_object()) {
        problem = std::string("it holds a JSON ") + json->type_name() + ", not an object";
        return std::nullopt;
    }
    // A bad level list sets `problem` but does not end the read, so a caller can get both a
    // problem and a record and must check each on its own.
    const auto levels = json->find("Levels");
    if (levels == json->end())
        problem = "it has no list of levels";
    else if (!levels->is_array() || levels->empty())
        problem = "its list of levels is " +
                  (levels->is_array() ? std::string("empty") : std::string("a JSON ") + levels->type_name());
    return json;
}

template <class Field>
void Clamp(Field& field, Field low, Field high, bool& changed) {
    // `changed` is only ever raised, so one flag can be carried through many calls and tells
    // whether any of them altered a value.
    const Field clamped = std::clamp(field, low, high);
    changed = changed || clamped != field;
    field = clamped;
}

}  // namespace

// Runs the same checks as Load and drops the record, so a file judged good here is not set aside
// there.
std::string GameData::RecordProblem(const nlohmann::ordered_json& stored) {
    std::string problem;
    RecordIn(stored, problem);
    return problem;
}

std::string GameData::CheckSettingsFile(const nlohmann::ordered_json& file) {
    // A file without the key has no problem to report, and neither has one that is not an object,
    // since find gives end() for it.
    const auto stored = file.find(stored_keys::kGameData);
    if (stored == file.end()) return "";
    const std::string problem = RecordProblem(*stored);
    return problem.empty() ? "" : "the record under \"" + std::string(stored_keys::kGameData) + "\": " + problem;
}

// Works on the numbers as read, before the level list is filled up. Returns true if at least one
// had to move.
bool GameData::ClampToRanges(GameDataSaveInfo& data) {
    constexpr int kMost = INT_MAX;
    bool changed = false;
    Clamp(data.Life, 0, kMaxLife, changed);
    for (int* count : {&data.Coin, &data.AmountOfAdsSpin, &data.CountStars, &data.NumFreeSpin,
                       &data.NumberOfHintBooster, &data.NumberOfShuffleBooster, &data.NumberOfUndoBooster})
        Clamp(*count, 0, kMost, changed);
    // CurLevel is an index, so it stops one below the count, while the level numbers after it may
    // equal the count. With 10 levels, a stored 10 becomes 9 here but stays 10 in MaxLevelPlayed.
    Clamp(data.CurLevel, 0, kLevelCount - 1, changed);
    for (int* level : {&data.MaxLevelPlayed, &data.OldLevel, &data.UnlockAtHintBooster, &data.UnlockAtShuffleBooster,
                       &data.UnlockAtUndoBooster})
        Clamp(*level, 0, kLevelCount, changed);
    Clamp(data.IsFirstUseSpin, 0, 1, changed);
    for (LevelUnlockInfoItem& level : data.Levels) {
        Clamp(level.Star, 0, kMaxStars, changed);
        Clamp(level.Score, 0, kMost, changed);
    }
    return changed;
}

// Adds without wrapping round and never goes below zero: 3 and -5 give 0.
int GameData::Counted(int count, int amount) { return std::max(0, SaturatingAdd(count, amount)); }

void GameData::Load() {
    // Start from new-game values, so members the stored record lacks keep them and nothing of an
    // earlier load remains.
    Data = GameDataSaveInfo{};
    bool keptAside = false;
    if (const std::optional<std::string> stored = PlayerPrefs::GetJson(stored_keys::kGameData)) {
        // A text is taken byte for byte; any other kind is only there to be kept aside.
        const bool isText = stored->starts_with('"');
        // GetJson gives the value as JSON, in which a string begins with a quote. GetString then
        // supplies that string itself, while other kinds are parsed just to name their type in the
        // problem.
        const nlohmann::ordered_json value = isText ? nlohmann::ordered_json(PlayerPrefs::GetString(stored_keys::kGameData))
                                                    : nlohmann::ordered_json::parse(*stored);
        std::string problem;
        const std::optional<nlohmann::ordered_json> record = RecordIn(value, problem);
        // The copy has to be made before the Save below overwrites the key. A record with only a
        // bad level list is copied here and still read in the next step.
        if (!problem.empty()) {
            KeepUnreadableRecordAside(isText ? value.get<std::string>() : *stored, problem);
            keptAside = true;
        }
        if (record) {
            std::vector<std::string> problems;
            FromJson(*record, Data, &problems);
            for (const std::string& field : problems)
                Log::Warning("GameData: stored record field ", field, "; keeping the new-game value");
            // Corrected numbers stay in memory until the next Save writes them; a clamp alone does
            // not rewrite the stored record.
            if (ClampToRanges(Data))
                Log::Warning("GameData: stored numbers outside their ranges were brought back into them");
        }
    }
    // Needed on every path, new game included, and before the Save below: the record written there
    // then has a proper level list and raises no problem at the next start.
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
    // Takes the first free number, so earlier copies are not overwritten: with copies 1 and 2
    // present, this one becomes 3.
    int copy = 1;
    while (PlayerPrefs::HasKey(stored_keys::GameDataUnreadable(copy))) ++copy;
    const std::string backupKey = stored_keys::GameDataUnreadable(copy);
    PlayerPrefs::SetString(backupKey, text);
    Log::Error("GameData: the stored record under \"", stored_keys::kGameData, "\" cannot be read (", reason,
               "); its text is kept under \"", backupKey, "\" and a new game starts");
}

void GameData::LoadLevelUnlockInfo() {
    // The list only grows. Added entries have their default values, and a longer stored list keeps
    // its extra entries.
    if (Data.Levels.size() < kLevelCount) Data.Levels.resize(kLevelCount);
    Data.Levels[0].IsOpen = true;
}

void GameData::AddDoneTutorial(TutorialState state) {
    // Keeps each state in the list once and spares a save when nothing changes.
    if (IsDoneTutorialState(state)) return;
    Data.TutorialDoneState.push_back(static_cast<int>(state));
    Save();
}

bool GameData::IsDoneTutorialState(TutorialState state) const {
    return std::ranges::find(Data.TutorialDoneState, static_cast<int>(state)) != Data.TutorialDoneState.end();
}

void GameData::UnlockLevel(int levelUnlock) {
    // levelUnlock counts from 0 and MaxLevelPlayed from 1, so index 4 raises it to 5. It never
    // goes down, and it is updated even when the level is already open.
    if (Data.MaxLevelPlayed < levelUnlock + 1) {
        Data.MaxLevelPlayed = levelUnlock + 1;
        Save();
    }
    if (levelUnlock >= static_cast<int>(Data.Levels.size()) - 1) return;
    LevelUnlockInfoItem& entry = Data.Levels.at(levelUnlock);
    if (entry.IsOpen) return;
    // Raised only when a closed level opens, and before IsOpen is set, so a listener looking at
    // the entry still finds it closed.
    OnUnlockLevel.Invoke();
    entry.IsOpen = true;
    Save();
}

void GameData::SetComplete(int levelIndex) {
    // at() throws std::out_of_range for an index outside the list rather than writing past it.
    Data.Levels.at(levelIndex).IsCompleted = true;
    Save();
}

// The best stars and the best score are kept separately and may come from different games: 2 stars
// with 500, then 3 stars with 400, leaves 3 and 500.
void GameData::SetStar(int levelIndex, int numOfStar, int score) {
    LevelUnlockInfoItem& entry = Data.Levels.at(levelIndex);
    entry.Star = std::max(entry.Star, numOfStar);
    entry.Score = std::max(entry.Score, score);
    Save();
}

void GameData::UpdateStar(int level, int amount) {
    if (level >= kLevelCount - 1) return;
    LevelUnlockInfoItem& entry = Data.Levels.at(level);
    // Only a better result is written; the score is left alone.
    if (entry.Star >= amount) return;
    entry.Star = amount;
    Save();
}

void GameData::SetUnLimitLive(int duration) {
    // The duration goes to listeners only and is not put in the record. They get it before the
    // flag turns true.
    OnUnLimitLiveGranted.Invoke(duration);
    SetIsUnLimitLive(true);
}

// skinName must be the id the skin table has at `index`: IsCharacterUnlocked compares the two, and
// another text reads as locked.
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
    OnCharacterChanged.Invoke();
}

bool GameData::IsCharacterUnlocked(int index) {
    // The range check must come before the table is indexed.
    if (index < 0 || index >= skins::kSkinCount) return false;
    return PlayerPrefs::GetString(stored_keys::CharacterLocked(index)) == skins::kSkins[index].id;
}

bool GameData::IsCharacterPurchased(int index) {
    if (index < 0 || index >= skins::kSkinCount) return false;
    return PlayerPrefs::GetString(stored_keys::CharacterPurchased(index)) == skins::kSkins[index].id;
}

// More than a getter: a stored name that is unknown or not owned is replaced by the starting
// outfit, which writes preferences and raises OnCharacterChanged.
std::string GameData::SelectedCharacter() {
    const std::string stored = PlayerPrefs::GetString(stored_keys::kCharacterName);
    const skins::Skin& start = skins::kStartingSkin;
    // Nothing chosen yet: before the first start's gifts are handed out.
    if (stored.empty()) return start.id;
    const skins::Skin* skin = skins::Find(stored);
    if (skin && IsCharacterPurchased(skin->index)) return stored;
    Log::Warning("skins: \"", stored_keys::kCharacterName, "\" names \"", stored, "\", ",
                 skin ? "an outfit not owned" : "no outfit", "; the hero wears \"", start.id, "\" again");
    // Ownership is granted before the outfit is selected. Otherwise the next call would find it
    // not owned, and would warn and repair again.
    if (!IsCharacterPurchased(start.index)) {
        PlayerPrefs::SetString(stored_keys::CharacterLocked(start.index), start.id);
        PlayerPrefs::SetString(stored_keys::CharacterPurchased(start.index), start.id);
    }
    SetCharacterSelect(start.id);
    return start.id;
}

// All refusals come before the first change, so a false result leaves coins and outfits as they
// were. A cost of 0 is allowed.
bool GameData::PurchaseCharacter(int index, int cost) {
    if (index < 0 || index >= skins::kSkinCount || cost < 0 || Coin() < cost || IsCharacterPurchased(index))
        return false;
    const char* id = skins::kSkins[index].id;
    // The coins are set directly, not through SetCoin, so that both events come after payment,
    // ownership and selection are stored. With 500 coins and a cost of 300, listeners see 200 and
    // the new outfit.
    Data.Coin = Coin() - cost;
    Save();
    PlayerPrefs::SetString(stored_keys::CharacterPurchased(index), id);
    PlayerPrefs::SetString(stored_keys::kCharacterName, id);
    PlayerPrefs::Save();
    OnCoinChanged.Invoke();
    OnCharacterChanged.Invoke();
    return true;
}

// Sets the starting amounts rather than adding to them, so a later call would replace the player's
// coins and boosters.
void GameData::FirstTimeInstall() {
    PlayerPrefs::SetInt(stored_keys::kFirstTimeInstall, 1);
    // Written directly, so OnCharacterChanged is not raised here, whereas the coin and booster
    // setters below do raise their events.
    PlayerPrefs::SetString(stored_keys::kCharacterName, skins::kStartingSkin.id);
    SetCharacterUnlocked(skins::kStartingSkin.index, skins::kStartingSkin.id);
    SetCharacterPurchased(skins::kStartingSkin.index, skins::kStartingSkin.id);
    SetCoin(200);
    SetNumberOfSHintBooster(2);
    SetNumberOfShuffleBooster(2);
    SetNumberOfUndoBooster(2);
    // Those setters only hand the record to PlayerPrefs, so the gifts need this last save.
    PlayerPrefs::Save();
}

}  // namespace tt
