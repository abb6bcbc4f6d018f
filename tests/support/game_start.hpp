#pragma once

// One start of the program on a data folder, headless: its settings file, the splash and the
// game scene as the program builds them, and an optional play script.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/script_player.hpp"
#include "content/game_scenes.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "services/jsonl_analytics.hpp"

namespace tt::testing_support {

inline const std::filesystem::path kShippedLevels = std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels";

class GameStart {
public:
    explicit GameStart(const std::filesystem::path& dataDir, std::string scriptText = "",
                       std::optional<int> firstLevel = {}, GameServices services = {})
        : settings(dataDir / "settings.json") {
        settings.Load();
        SettingsStore::SetActive(&settings);
        world.SetSettings(&settings);
        world.GetSystem<SceneManager>().SetFrameBudget(0);
        GameStartOptions start;
        start.levelsDir = kShippedLevels;
        start.firstLevel = firstLevel;
        start.analytics = std::make_shared<JsonlAnalytics>(dataDir / JsonlAnalytics::kFileName);
        start.services = std::move(services);
        RegisterGameScenes(start);
        if (!scriptText.empty()) {
            ParsedScript parsed = ParseScript(scriptText);
            EXPECT_EQ(parsed.error, "");
            GameObject& object = world.CreateObject("ScriptPlayer");
            DontDestroyOnLoad(object);
            player = &object.AddComponent<ScriptPlayer>();
            player->commands = parsed.commands;
            player->scriptName = "road.txt";
        }
        world.GetSystem<SceneManager>().LoadScene(GlobalInfo::SplashScene);
    }
    ~GameStart() {
        world.SendApplicationQuit();
        if (SettingsStore::Active() == &settings) SettingsStore::SetActive(nullptr);
    }
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // Until the script ends (or `seconds` pass).
    void Play(double seconds) {
        for (int frame = 0; frame < seconds * 60 && !world.QuitRequested(); ++frame) backend.Step();
    }
    const LevelManager& levels() const { return *LevelManager::Instance; }
    // A first start opens the opening story over the map; tests of the map and its popups start
    // from the map itself.
    static void PutStoryPageAway() { CanvasManager::Pop(GlobalInfo::OpeningStory); }

    SettingsStore settings;
    World world;
    HeadlessBackend backend{world};
    ScriptPlayer* player = nullptr;
};

}  // namespace tt::testing_support
