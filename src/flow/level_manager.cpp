#include "flow/level_manager.hpp"

#include <array>
#include <cstddef>

#include "board/level_file.hpp"
#include "flow/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace tt {

std::string_view ToString(GameState state) {
    static constexpr std::array<std::string_view, 11> kNames = {
        "Tutorial", "Prepare", "Playing", "OutOfSpace", "GameOver", "Win",
        "Pause",    "Prefailed", "PreWinAnimation", "Shuffle", "Map"};
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

void LevelManager::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    levelNum = PlayerPrefs::GetInt(stored_keys::kOpenLevelTest, 0);
}

void LevelManager::SetGameStatus(GameState value) {
    GameStatus = value;
    Log::Info("game state: ", ToString(value));
}

bool LevelManager::IsCurrentLevelHasTutorial() const {
    if (!levelHolder) return false;
    if (levelNum < 0 || levelNum >= static_cast<int>(levelHolder->totalLevelObject.size())) {
        Log::Error("level list: no entry for levelNum ", levelNum);
        return false;
    }
    return levelHolder->totalLevelObject[static_cast<std::size_t>(levelNum)].hasTutorial;
}

}  // namespace tt
