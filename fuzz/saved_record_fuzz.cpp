// The saved record under "GameData", loaded as the game does on start: whatever the text, the game
// gets a sound record (300 level entries, the first open) and lives in 0 ... 5 once assigned.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flow/game_data.hpp"
#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (tt::Log::SetSink(nullptr), true);
    (void)quiet;
    tt::SettingsStore store;
    tt::SettingsStore::SetActive(&store);
    store.SetString(tt::stored_keys::kGameData, std::string(reinterpret_cast<const char*>(data), size));
    {
        tt::World world;
        tt::GameData& game = tt::GameObject::Create("GameData").AddComponent<tt::GameData>();
        if (game.Data.Levels.size() < static_cast<std::size_t>(tt::GameData::kLevelCount) || !game.Data.Levels[0].IsOpen)
            std::abort();
        game.SetLife(game.Data.Life);
        if (game.Data.Life < 0 || game.Data.Life > tt::GameData::kMaxLife) std::abort();
    }
    tt::SettingsStore::SetActive(nullptr);
    return 0;
}
