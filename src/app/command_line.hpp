#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The sides a window may have: small enough for any desktop, large enough to tap a tile.
inline constexpr int kSmallestWindowSide = 120;
inline constexpr int kLargestWindowSide = 8192;

// Reads "WIDTHxHEIGHT" (e.g. "1080x2340"); empty, with the reason in `why`, when it is not two
// whole numbers joined by an x, or a side is outside kSmallestWindowSide..kLargestWindowSide.
std::optional<WindowSize> ParseWindowSize(const std::string& text, std::string& why);

// How the program was asked to run. With no option it plays the game in a window: the splash,
// then the first screen.
struct LaunchOptions {
    std::string dataDir;              // empty: the platform's per-user data folder
    std::optional<std::uint32_t> seed;
    bool headless = false;
    std::int64_t frames = 0;          // 0: until the window is closed (or a script or bot ends)
    std::string screenshot;           // PNG of the last frame; empty: none
    std::optional<int> level;         // 1-based level to start straight into, skipping the splash
    bool autoplay = false;
    std::string assetsDir;            // empty: the assets folder of the source tree
    bool demo = false;                // the engine demo instead of the game
    std::string script;               // a play script to run; empty: none
    // The window's size in pixels (also the screen size a headless run lays itself out for);
    // empty: the default portrait window.
    std::optional<WindowSize> window;
    bool testMode = false;            // development: a million coins, once per data folder
    bool stats = false;               // log what the window's frames cost
};

struct ParsedCommandLine {
    std::optional<LaunchOptions> options;  // empty when the program should exit with exitCode
    int exitCode = 0;
};

// The most frames a run may be asked for: about 500 years at 60 frames a second.
inline constexpr std::int64_t kMostFrames = 1'000'000'000'000;
// --level's own bound; the level list's length is checked once it is read.
inline constexpr int kHighestLevelOption = 100000;

// A number as the help promises one: decimal digits only (no sign, no blanks, no 0x), at most
// `most`. Empty when the text is anything else.
std::optional<std::uint64_t> ParseDecimal(std::string_view text, std::uint64_t most);

// Why --level `level` cannot be played with `levelsRead` levels read from `levelsDir`, or empty
// when it can.
std::string LevelOutsideTheList(int level, int levelsRead, const std::filesystem::path& levelsDir);

// Parses the program's arguments (argv[0] is the program's name). --help prints to `out` and asks
// for exit code 0; a bad option or a combination that cannot work prints why to `err` and asks
// for a non-zero code. The level's upper bound is checked once the level list is read.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tt
