#pragma once

#include <string_view>

namespace tt {

// The treasure reveal the level manager puts on the main menu at levels 61 and 121.
inline constexpr std::string_view kTreasureRevealPath = "Prefab/UI/TresureUnlock";

void RegisterTreasureReveal();

}  // namespace tt
