/*
 * Translates the level list's enumerations to and from their names, with one table serving both
 * directions, and forms a level's resource path.
 */
#include "common/level_list.hpp"

#include <array>
#include <cstddef>

#include "common/enum_names.hpp"

namespace tt {
namespace {

// Position equals enumerator value in these tables: Health is 2, so it stands third. Change the
// enumeration and its table together.
constexpr std::array<std::string_view, 3> kLevelTypeNames = {"Normal", "Special", "Health"};
constexpr std::array<std::string_view, 3> kLevelGoalNames = {"Solve", "Collect", "Time"};
constexpr std::array<std::string_view, 2> kCustomTargetNames = {"None", "CollectMap"};

}  // namespace

// A value outside the table makes at() throw std::out_of_range.
std::string_view ToString(LevelType type) { return kLevelTypeNames.at(static_cast<std::size_t>(type)); }
// Matching is exact: "Special" gives LevelType::Special, "special" gives nullopt.
std::optional<LevelType> ParseLevelType(std::string_view text) { return EnumFromName<LevelType>(kLevelTypeNames, text); }
std::string_view ToString(LevelGoal goal) { return kLevelGoalNames.at(static_cast<std::size_t>(goal)); }
std::optional<LevelGoal> ParseLevelGoal(std::string_view text) { return EnumFromName<LevelGoal>(kLevelGoalNames, text); }
std::string_view ToString(CustomTarget target) { return kCustomTargetNames.at(static_cast<std::size_t>(target)); }
std::optional<CustomTarget> ParseCustomTarget(std::string_view text) {
    return EnumFromName<CustomTarget>(kCustomTargetNames, text);
}

std::string LevelObjectPath(const LevelHolderObject& entry) { return "Levels/" + entry.LevelObject; }

}  // namespace tt
