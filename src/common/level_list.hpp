#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The level list: what the game knows of each level before its board is built. Shared by the board
// (which reads the list and builds the boards) and the level flow (which starts them).
namespace tt {

enum class LevelType { Normal = 0, Special = 1, Health = 2 };
enum class LevelGoal { Solve = 0, Collect = 1, Time = 2 };
enum class CustomTarget { None = 0, CollectMap = 1 };

std::string_view ToString(LevelType type);
std::optional<LevelType> ParseLevelType(std::string_view text);
std::string_view ToString(LevelGoal goal);
std::optional<LevelGoal> ParseLevelGoal(std::string_view text);
std::string_view ToString(CustomTarget target);
std::optional<CustomTarget> ParseCustomTarget(std::string_view text);

struct LevelHolderObject {
    std::string levelNumber;                     // label only
    std::string LevelObject;                     // level file name without ".json"
    LevelType levelType = LevelType::Normal;
    std::optional<std::string> LevelTypeObject;  // story scene piece's resource path; null when none
    LevelGoal levelGoal = LevelGoal::Solve;
    bool hasTutorial = false;
    CustomTarget customTarget = CustomTarget::None;

    bool operator==(const LevelHolderObject&) const = default;
};

struct LevelHolder {
    std::vector<LevelHolderObject> totalLevelObject;
    bool operator==(const LevelHolder&) const = default;
};

// "Levels/level_001" for the entry whose LevelObject is "level_001": where its board is registered.
std::string LevelObjectPath(const LevelHolderObject& entry);

}  // namespace tt
