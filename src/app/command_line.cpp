/*
 * Turns the program's arguments into LaunchOptions, or into an exit code when the run should not
 * start. ParseCommandLine lets CLI11 sort out the options, reads the numbers and the window size
 * from their text by its own stricter rules, and then refuses options that cannot work together.
 * The first problem found ends the parse with one message and code 2. LevelOutsideTheList stands
 * apart because it needs the number of levels read from the levels folder.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <string>

namespace tt {

std::optional<WindowSize> ParseWindowSize(const std::string& text, std::string& why) {
    // The first x splits the text. A second one, as in "1080x2340x3", ends up in the height and
    // makes it fail.
    const std::size_t x = text.find_first_of("xX");
    auto side = [&](std::size_t from, std::size_t to, int& value) {
        // Refuses an empty side such as "x2340", and so guarantees that *first below has a
        // character to read.
        if (from >= to) return false;
        const char* first = text.data() + from;
        const char* last = text.data() + to;
        const auto [end, ec] = std::from_chars(first, last, value);
        // from_chars accepts a leading minus, hence the sign check. Comparing end with last
        // refuses trailing text such as "2340px", and ec reports a number too big for an int.
        return ec == std::errc{} && end == last && *first != '-' && *first != '+';
    };
    WindowSize size;
    if (x == std::string::npos || !side(0, x, size.width) || !side(x + 1, text.size(), size.height)) {
        why = "--window must be WIDTHxHEIGHT in pixels, e.g. 1080x2340 (got \"" + text + "\")";
        return std::nullopt;
    }
    // Both limits are themselves allowed.
    for (const int s : {size.width, size.height})
        if (s < kSmallestWindowSide || s > kLargestWindowSide) {
            why = "--window sides must be between " + std::to_string(kSmallestWindowSide) + " and " +
                  std::to_string(kLargestWindowSide) + " pixels (got " + text + ")";
            return std::nullopt;
        }
    return size;
}

std::optional<std::uint64_t> ParseDecimal(std::string_view text, std::uint64_t most) {
    // The largest 64-bit number has 20 digits. Leading zeros count towards the length too.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so value can neither pass most nor wrap. With most = 255 and
        // value = 25, the digit 5 gives 250 / 10 = 25 and passes, while 6 gives 249 / 10 = 24 and
        // is refused. most must be at least 9, or most - digit could wrap.
        if (value > (most - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string LevelOutsideTheList(int level, int levelsRead, const std::filesystem::path& levelsDir) {
    // Handled first, since the message below would otherwise offer levels "between 1 and 0". An
    // empty result means the level is in the list; numbers below 1 are refused earlier, in
    // ParseCommandLine.
    if (levelsRead == 0)
        return "--level " + std::to_string(level) + ": no level could be read from " + levelsDir.string() +
               " (see above)";
    if (level > levelsRead)
        return "--level must be between 1 and " + std::to_string(levelsRead) + " (the levels in " +
               levelsDir.string() + ")";
    return "";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LaunchOptions options;
    // Taken as text and read here: the library's own conversion also takes "0x10" and " 5".
    std::string seed;
    std::string level;
    std::string frames;
    CLI::App app{"Tiletrail: a tile-matching puzzle game. With no option it plays the game: the splash, then "
                 "the level map (on a first start with the opening story over it).",
                 "tiletrail"};
    // The returned option is kept because its count() tells an option given with empty text from
    // one left out.
    auto* dataDirOption =
        app.add_option("--data-dir", options.dataDir, "Folder for settings and saved progress (created if missing)")
            ->type_name("DIR");
    auto* seedOption = app.add_option("--seed", seed, "Seed for the random numbers, for a replayable run")
                           ->type_name("N");
    app.add_flag("--headless", options.headless, "Run without a window (with --frames, --script or --autoplay)");
    auto* framesOption =
        app.add_option("--frames", frames, "Run this many frames, then quit (0: until closed)")->type_name("N");
    app.add_option("--screenshot", options.screenshot, "Save frame N of --frames N as this PNG file")
        ->type_name("FILE");
    auto* levelOption =
        app.add_option("--level", level, "Start straight into this level (1-based), skipping the splash")
            ->type_name("N");
    app.add_flag("--autoplay", options.autoplay,
                 "Let a bot play the level; prints a summary line and exits 0 on a win, 3 out of space, 4 unfinished");
    app.add_option("--assets", options.assetsDir, "Folder holding levels/ (default: the source tree's assets)")
        ->type_name("DIR");
    app.add_flag("--demo", options.demo, "Show the engine demo instead of the game");
    app.add_option("--script", options.script,
                   "Play this script (wait, tap, press, open, expect-state, screenshot, resize, wait-lesson, back, drag: "
                   "docs/scripts.md); exits 0 when every line held")
        ->type_name("FILE");
    app.add_flag("--test-mode", options.testMode,
                 "Development aid: the first start with it on a data folder adds 1,000,000 coins");

    app.add_flag("--stats", options.stats,
                 "Log every 2 seconds what the window's frames cost: frame time median and worst, draw commands, "
                 "pixels painted");

    std::string window;
    auto* windowOption =
        app.add_option("--window", window,
                       "Window size in pixels, e.g. 1080x2340 (default 540x960); a headless run lays out for it too")
            ->type_name("WxH");

    // Each refusal goes through here: the message goes to err, and the result holds no options and
    // exit code 2.
    auto fail = [&](const std::string& message) {
        err << "tiletrail: " << message << "\nRun with --help for more information.\n";
        return ParsedCommandLine{std::nullopt, 2};
    };
    try {
        // CLI11 expects a vector of arguments in reverse order and without the program name.
        // {"tiletrail", "--level", "5"} becomes {"5", "--level"}. With no arguments at all there
        // is no name to drop, and stepping back would leave the range.
        std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CLI11 reports --help by throwing. CallForHelp derives from CLI::Error, so it has to be
        // caught before it, or help would end as a failure with code 2.
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::Error& e) {
        return fail(e.what());
    }
    if (framesOption->count()) {
        // 0 is accepted here; whether a run may go on without a frame count is decided by the
        // checks further down.
        const std::optional<std::uint64_t> value = ParseDecimal(frames, kMostFrames);
        if (!value)
            return fail("--frames takes a whole number of frames from 0 to " + std::to_string(kMostFrames) +
                        " (0: until closed), in decimal digits; got \"" + frames + "\"");
        options.frames = static_cast<std::int64_t>(*value);
    }
    if (seedOption->count()) {
        // The upper limit makes the cast to 32 bits below lossless.
        const std::optional<std::uint64_t> value = ParseDecimal(seed, UINT32_MAX);
        if (!value)
            return fail("--seed takes a whole number from 0 to " + std::to_string(UINT32_MAX) +
                        " in decimal digits; got \"" + seed + "\"");
        options.seed = static_cast<std::uint32_t>(*value);
    }
    if (levelOption->count()) {
        const std::optional<std::uint64_t> value = ParseDecimal(level, kHighestLevelOption);
        // ParseDecimal has no lower limit, so level 0 is refused here. Whether the level exists is
        // not known yet.
        if (!value || *value < 1)
            return fail("--level must be a level number, 1 or more, in decimal digits; got \"" + level + "\"");
        options.level = static_cast<int>(*value);
    }
    if (windowOption->count()) {
        std::string why;
        options.window = ParseWindowSize(window, why);
        // ParseWindowSize fills why whenever it returns nothing, so the message is never empty.
        if (!options.window) return fail(why);
    }
    // An empty folder name that was typed is an error, while leaving the option out keeps the
    // default.
    if (dataDirOption->count() && options.dataDir.empty())
        return fail("--data-dir needs a folder; leave the option out to use the default");
    // The checks from here on weigh options against each other, so they must come after each value
    // has been read.
    if (options.demo && (options.level || options.autoplay || !options.script.empty()))
        return fail("--demo shows the engine demo; it cannot be used with --level, --autoplay or --script");
    if (options.autoplay && !options.script.empty())
        return fail("--autoplay and --script both play; choose one");
    if (options.headless && !options.screenshot.empty())
        return fail("--screenshot needs the window; it cannot be used with --headless");
    if (options.headless && options.stats)
        return fail("--stats measures the window's frames; it cannot be used with --headless");
    if (!options.screenshot.empty() && options.frames == 0)
        return fail("--screenshot needs --frames N (N > 0): the screenshot is of frame N");
    // Without a window, something else has to end the run: a frame count, the script or the bot.
    if (options.headless && options.frames == 0 && options.script.empty() && !options.autoplay)
        return fail("--headless needs --frames N (N > 0), --script or --autoplay: there is no window to close");
    // Help also returns code 0 but without options, so the caller has to look at the options to
    // know whether to start.
    return {options, 0};
}

}  // namespace tt
