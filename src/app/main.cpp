#include <cstddef>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "app/command_line.hpp"
#include "board/level_loader.hpp"
#include "content/demo_scene.hpp"
#include "content/game_scene.hpp"
#include "flow/level_manager.hpp"
#include "platform/backend.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/random.hpp"
#include "platform/sdl/data_folder.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

int main(int argc, char** argv) {
    using namespace tt;
    ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const LaunchOptions& options = *parsed.options;

    if (options.seed) Random::InitState(*options.seed);
    auto folder = DataFolder(options.dataDir);
    if (!folder) return 1;
    SettingsStore settings(*folder / "settings.json");
    settings.Load();
    SettingsStore::SetActive(&settings);

    // The world outlives the backend: the window's sound device must be handed back while the
    // world's audio still refers to it.
    World world;
    world.SetSettings(&settings);
    std::unique_ptr<Backend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>(world);
    } else {
        auto window = SdlBackend::Open(world);
        if (!window) {
            std::cerr << "tiletrail: cannot open the window (see above); --headless runs without one\n";
            return 1;
        }
        if (!options.screenshot.empty()) window->RequestScreenshot(options.frames, options.screenshot);
        backend = std::move(window);
    }

    // Until the main menu exists, a run without --level shows the demo scene.
    if (!options.level) {
        BuildDemoScene(world);
        return backend->Run(options.frames) ? 0 : 1;
    }

    const std::filesystem::path assets = options.assetsDir.empty() ? TILETRAIL_ASSETS_DIR : options.assetsDir;
    GameScene scene = BuildGameScene(world);
    const LevelContent& content = RegisterLevelContent(assets / "levels");
    const int number = *options.level;
    const std::size_t count = content.holder.totalLevelObject.size();
    if (static_cast<std::size_t>(number) > count) {
        std::cerr << "tiletrail: there is no level " << number << " in " << (assets / "levels").string() << " ("
                  << count << " levels)\n";
        return 2;
    }
    if (!content.usable[static_cast<std::size_t>(number - 1)]) {
        std::cerr << "tiletrail: level " << number << " was refused when the levels were read (see above)\n";
        return 1;
    }
    scene.levelManager.LoadLevel(number - 1);
    if (options.autoplay) world.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();

    return backend->Run(options.frames) ? 0 : 1;
}
