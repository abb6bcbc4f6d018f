#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "content/demo_scene.hpp"
#include "platform/backend.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"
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

    if (options.level || options.autoplay)
        Log::Info("The level scene is not built yet",
                  options.level ? " (level " + std::to_string(*options.level) + ")" : "",
                  options.autoplay ? ", so there is nothing to autoplay" : "", "; showing the demo scene");
    BuildDemoScene(world);

    return backend->Run(options.frames) ? 0 : 1;
}
