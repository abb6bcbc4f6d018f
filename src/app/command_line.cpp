#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

namespace tt {

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LaunchOptions options;
    std::uint32_t seed = 0;
    int level = 0;
    CLI::App app{"Tiletrail: a tile-matching puzzle game", "tiletrail"};
    app.add_option("--data-dir", options.dataDir, "Folder for settings and saved progress (created if missing)")
        ->type_name("DIR");
    auto* seedOption = app.add_option("--seed", seed, "Seed for the random numbers, for a replayable run")
                           ->type_name("N");
    app.add_flag("--headless", options.headless, "Run without a window (needs --frames)");
    app.add_option("--frames", options.frames, "Run this many frames, then quit (0: until closed)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", options.screenshot, "Save frame N of --frames N as this PNG file")
        ->type_name("FILE");
    auto* levelOption = app.add_option("--level", level, "Start straight into this level (1-based)")
                            ->type_name("N")
                            ->check(CLI::PositiveNumber);
    app.add_flag("--autoplay", options.autoplay, "Let a bot tap free tiles (needs --level)");
    app.add_option("--assets", options.assetsDir, "Folder holding levels/ (default: the source tree's assets)")
        ->type_name("DIR");

    auto fail = [&](const std::string& message) {
        err << "tiletrail: " << message << "\nRun with --help for more information.\n";
        return ParsedCommandLine{std::nullopt, 2};
    };
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
        app.parse(reversed);
        if (seedOption->count()) options.seed = seed;
        if (levelOption->count()) options.level = level;
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::Error& e) {
        return fail(e.what());
    }
    if (options.headless && !options.screenshot.empty())
        return fail("--screenshot needs the window; it cannot be used with --headless");
    if (!options.screenshot.empty() && options.frames == 0)
        return fail("--screenshot needs --frames N (N > 0): the screenshot is of frame N");
    if (options.autoplay && !options.level)
        return fail("--autoplay needs --level N: the bot plays a level");
    if (options.headless && options.frames == 0)
        return fail("--headless needs --frames N (N > 0): there is no window to close");
    return {options, 0};
}

}  // namespace tt
