/*
 * Turns the command line into one run of the game, and its outcome into an exit code. The script
 * and the level asked for are checked first; then the data folder is found, the service settings
 * read, the folder locked and the player's settings loaded. After that come the world, a headless
 * or windowed backend that refers to it, the scenes, and the optional script player and bot. The
 * loop runs last, and the script's verdict is taken before the bot's. Locals are destroyed in
 * reverse order, so the order of declaration matters.
 */
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "app/command_line.hpp"
#include "app/script_player.hpp"
#include "board/level_loader.hpp"
#include "content/demo_scene.hpp"
#include "content/game_scenes.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "platform/backend.hpp"
#include "platform/data_folder_lock.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/sdl/data_folder.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/settings_store.hpp"
#include "platform/termination_signal.hpp"
#include "platform/world.hpp"
#include "services/ad_settings.hpp"
#include "services/jsonl_analytics.hpp"
#include "services/remote_sources.hpp"
#ifdef __EMSCRIPTEN__
#include "app/web/web_page.hpp"
#endif

namespace {

constexpr std::uintmax_t kLongestScript = 1 << 20;

bool ReadScript(const std::string& file, std::string& text) {
    std::error_code ec;
    // Both calls report trouble through the error code instead of throwing. A failed file_size
    // returns the largest uintmax_t, so it lands above the limit and is refused along with
    // oversized files, folders and missing paths.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kLongestScript) {
        std::cerr << "tiletrail: --script " << file << ": not a readable script file (at most 1 MB)\n";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading through buffer iterators sets no flags on the stream, so a file that opened gives
    // true, even an empty one, while one that would not open gives false.
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tt;
    ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const LaunchOptions& options = *parsed.options;

    // Everything that can be refused is checked before the player's data is touched.
    ParsedScript script;
    if (!options.script.empty()) {
        std::string text;
        if (!ReadScript(options.script, text)) return 2;
        script = ParseScript(text);
        // Only a script that parsed has commands to check. Both checks give an error of the form
        // "3: reason", so the message below reads file:3: reason.
        if (script.error.empty()) script.error = ScriptPlayer::CheckForRun(script.commands, !options.headless);
        if (!script.error.empty()) {
            std::cerr << "tiletrail: " << options.script << ":" << script.error << "\n";
            return 2;
        }
    }
    const std::filesystem::path assets = options.assetsDir.empty() ? TILETRAIL_ASSETS_DIR : options.assetsDir;
    if (options.level) {
        const LevelContent& content = RegisterLevelList(assets / "levels");
        const int count = static_cast<int>(content.holder.totalLevelObject.size());
        if (const std::string why = LevelOutsideTheList(*options.level, count, assets / "levels"); !why.empty()) {
            std::cerr << "tiletrail: " << why << "\n";
            return 2;
        }
        // Levels count from 1 and the list from 0, so --level 1 reads index 0. The range check
        // above must come first, as it keeps this index inside the list.
        if (!ReadLevelBoard(content.holder.totalLevelObject[static_cast<std::size_t>(*options.level - 1)])) {
            std::cerr << "tiletrail: level " << *options.level << " was refused when its file was read (see above)\n";
            return 1;
        }
    }

    // A headless run has no window to close, so 0 frames is replaced by the script's own budget;
    // with no script that is 36,000 frames. With a window, 0 stays and means no limit.
    const std::int64_t frames =
        options.frames == 0 && options.headless ? ScriptPlayer::HeadlessFrames(script.commands) : options.frames;

    if (options.seed) Random::InitState(*options.seed);
    auto folder = DataFolder(options.dataDir);
    if (!folder) return 1;
    // Ad units, keys and the remote values' address: shipped defaults, the data folder's own file,
    // then the environment.
    std::string servicesError;
    const std::optional<ServiceSettings> services =
        LoadServiceSettings({assets / kServicesFileName, *folder / kServicesFileName}, ProcessEnvironment, servicesError);
    if (!services) {
        std::cerr << "tiletrail: " << servicesError << "\n";
        return 2;
    }
    // Two games on one folder would each write their own progress over the other's.
    std::string whyNot;
    // Taken before the settings are loaded, and declared before them, so it is held until the
    // settings, the world and the backend have been destroyed.
    const std::optional<DataFolderLock> lock = DataFolderLock::Acquire(*folder, whyNot);
    if (!lock) {
        std::cerr << "tiletrail: " << whyNot << "\n";
        return 1;
    }
    SettingsStore settings(*folder / "settings.json");
    settings.SetRecordCheck(GameData::CheckSettingsFile);
    settings.Load();
    // Passes the address of a local, which stays valid while the world and the backend exist
    // because both are declared later.
    SettingsStore::SetActive(&settings);

    // The world outlives the backend: the window's sound device must be handed back while the
    // world's audio still refers to it.
    World world;
    world.SetSettings(&settings);
    std::unique_ptr<Backend> backend;
    // Not an owner: it stays null in a headless run, and the code below uses that to tell whether
    // there is a window.
    SdlBackend* window = nullptr;
    SceneManager& scenes = world.GetSystem<SceneManager>();
    if (options.headless) {
        backend = options.window ? std::make_unique<HeadlessBackend>(world, HeadlessBackend::kDefaultStep,
                                                                     options.window->width, options.window->height)
                                 : std::make_unique<HeadlessBackend>(world);
        // The same loading in every headless run: one frame for the whole scene.
        scenes.SetFrameBudget(0);
    } else {
        auto opened = options.window ? SdlBackend::Open(world, options.window->width, options.window->height)
                                     : SdlBackend::Open(world);
        if (!opened) {
            std::cerr << "tiletrail: cannot open the window (see above); --headless runs without one\n";
            return 1;
        }
        if (!options.screenshot.empty()) opened->RequestScreenshot(options.frames, options.screenshot);
        if (options.stats) opened->ShowStats();
        window = opened.get();
        backend = std::move(opened);
    }

    // The demo ends the run here, before the game's scenes are registered or a script player or
    // bot is made.
    if (options.demo) {
        BuildDemoScene(world);
        return backend->Run(options.frames) ? 0 : 1;
    }

    GameStartOptions start;
    start.levelsDir = assets / "levels";
    start.firstLevel = options.level;
    start.levelsRead = options.level.has_value();
    start.testMode = options.testMode;
    start.analytics = std::make_shared<JsonlAnalytics>(*folder / JsonlAnalytics::kFileName);
    start.services = {.ads = services->ads, .remoteConfig = MakeRemoteConfig(services->remoteConfig, *folder)};
    RegisterGameScenes(start);

    // The players of a run live on across the scenes.
    ScriptPlayer* player = nullptr;
    AutoplayBot* bot = nullptr;
    if (!options.script.empty()) {
        GameObject& object = world.CreateObject("ScriptPlayer");
        DontDestroyOnLoad(object);
        player = &object.AddComponent<ScriptPlayer>();
        player->commands = script.commands;
        player->scriptName = options.script;
        if (window) {
            // These hold a bare pointer to the window owned by backend. Headless runs leave both
            // empty: resize then sets the screen size directly, and screenshots were refused
            // before the run.
            player->screenshot = [window](const std::filesystem::path& file) { return window->ScreenshotThisFrame(file); };
            player->resize = [window](WindowSize size) { window->Resize(size.width, size.height); };
        }
    }
    if (options.autoplay) {
        GameObject& object = world.CreateObject("AutoplayBot");
        DontDestroyOnLoad(object);
        bot = &object.AddComponent<AutoplayBot>();
    }

    if (options.level)
        scenes.LoadScene(GlobalInfo::GameScene);
    else
        scenes.LoadScene(GlobalInfo::SplashScene);

    termination_signal::Install();
#ifdef __EMSCRIPTEN__
    // In a browser page the page's animation frames run the loop; this does not return.
    if (window) RunInPage(*window, settings, frames);
#endif
    const bool ran = backend->Run(frames);

    if (player) {
        // Checked before finished(), because a failed script is also marked as finished and would
        // otherwise pass as a success.
        if (!player->failure().empty()) {
            std::cerr << "tiletrail: " << player->failure() << "\n";
            return 1;
        }
        if (!player->finished()) {
            std::cerr << "tiletrail: " << options.script << ": the run ended before the script did\n";
            return 1;
        }
    }
    if (bot) {
        std::cout << bot->SummaryLine() << "\n";
        return ran ? bot->ExitCode() : 1;
    }
    return ran ? 0 : 1;
}
