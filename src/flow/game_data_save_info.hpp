#pragma once

#include <vector>

#include "platform/json_record.hpp"

namespace tt {

// One level's entry in the player record, by 0-based level index.
struct LevelUnlockInfoItem {
    bool IsOpen = false;
    int Star = 0;
    int Score = 0;
    bool IsCompleted = false;
};
TT_JSON_RECORD(LevelUnlockInfoItem, IsOpen, Star, Score, IsCompleted)

// The player record, stored as one JSON object with the members in this order. The defaults are
// those of a new game.
struct GameDataSaveInfo {
    int Life = 5;
    int Coin = 0;
    int CurLevel = 0;
    int MaxLevelPlayed = 0;
    int AmountOfAdsSpin = 1;
    int CountStars = 0;
    int NumFreeSpin = 0;
    int OldLevel = 0;
    int IsFirstUseSpin = 0;
    int NumberOfHintBooster = 0;
    int NumberOfShuffleBooster = 0;
    int NumberOfUndoBooster = 0;
    int UnlockAtHintBooster = 19;
    int UnlockAtShuffleBooster = 14;
    int UnlockAtUndoBooster = 7;
    // TutorialState values, kept as their integers so the record reads back whatever lessons a
    // newer or older build wrote.
    std::vector<int> TutorialDoneState;
    std::vector<LevelUnlockInfoItem> Levels;
    bool UnLimitLive = false;
};
TT_JSON_RECORD(GameDataSaveInfo, Life, Coin, CurLevel, MaxLevelPlayed, AmountOfAdsSpin, CountStars, NumFreeSpin,
               OldLevel, IsFirstUseSpin, NumberOfHintBooster, NumberOfShuffleBooster, NumberOfUndoBooster,
               UnlockAtHintBooster, UnlockAtShuffleBooster, UnlockAtUndoBooster, TutorialDoneState, Levels,
               UnLimitLive)

}  // namespace tt
