/*
 * Adds the coins on start unless the settings store already holds the marker key.
 */
#include "flow/test_mode.hpp"

#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace tt {

void TestMode::Start() {
    if (PlayerPrefs::HasKey(stored_keys::kTestActive)) return;
    GameData* data = GameData::Instance();
    if (!data) {
        Log::Error("test mode: there is no saved record to add coins to");
        return;
    }
    data->AddCoin(kCoins);
    // Written only after the coins are added, so a start without a record leaves the next one free
    // to try.
    PlayerPrefs::SetInt(stored_keys::kTestActive, 1);
    Log::Info("test mode: ", kCoins, " coins added");
}

}  // namespace tt
