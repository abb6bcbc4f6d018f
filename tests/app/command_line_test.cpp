/*
 * Checks the command line parser from the outside: argument lists go in, and the options, the exit
 * code and pieces of the error text are compared. The tests go through Parse, except for the check
 * of a level against the list of levels, which needs a count the parser is not given. A result
 * without options means the program should not start; the exit code then tells help, which is 0,
 * from a refusal, which is not.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace tt {
namespace {

// Puts the program name in front, as main would receive it, so tests list only the options. The
// arguments are taken by value, so the insertion leaves the caller's list as it was. Error text is
// copied out only when asked for.
ParsedCommandLine Parse(std::vector<std::string> args, std::string* errors = nullptr) {
    args.insert(args.begin(), "tiletrail");
    std::ostringstream out, err;
    ParsedCommandLine parsed = ParseCommandLine(args, out, err);
    if (errors) *errors = err.str();
    return parsed;
}

TEST(CommandLine, ReadsEveryOption) {
    // Some options are left out because they clash with these: --headless is refused together with
    // --screenshot or --stats, and --script together with --autoplay.
    ParsedCommandLine parsed = Parse({"--data-dir", "/tmp/tt", "--seed", "42", "--frames", "60", "--screenshot",
                                      "shot.png", "--level", "3", "--autoplay", "--assets", "/tmp/assets", "--test-mode",
                                      "--stats"});
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // when it is empty.
    ASSERT_TRUE(parsed.options);
    const LaunchOptions& o = *parsed.options;
    EXPECT_EQ(o.dataDir, "/tmp/tt");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.assetsDir, "/tmp/assets");
    EXPECT_TRUE(o.testMode);
    EXPECT_TRUE(o.stats);
}

// A frame count of 0 means no limit. Seed and level stay unset instead of taking a default number,
// so the program can tell that nobody chose them.
TEST(CommandLine, DefaultsRunTheWindowUntilClosed) {
    ParsedCommandLine parsed = Parse({});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->frames, 0);
    EXPECT_FALSE(parsed.options->seed);
    EXPECT_FALSE(parsed.options->level);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_FALSE(parsed.options->testMode);
}

// Plain --headless is refused without --frames, since nothing would end the run. A script or the
// bot ends it, so these two lists are accepted and the count stays 0.
TEST(CommandLine, ScriptsAndTheBotEndHeadlessRunsThemselves) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--script", "win.txt"},
                                                 std::vector<std::string>{"--headless", "--autoplay"}}) {
        ParsedCommandLine parsed = Parse(args);
        // Parse worked on a copy, so args[1] is still the second listed option, --script or
        // --autoplay, and labels the failing case.
        ASSERT_TRUE(parsed.options) << args[1];
        EXPECT_EQ(parsed.options->frames, 0);
    }
    EXPECT_EQ(Parse({"--script", "win.txt"}).options->script, "win.txt");
    EXPECT_TRUE(Parse({"--demo"}).options->demo);
}

TEST(CommandLine, WindowSizeIsWidthByHeight) {
    struct Case {
        const char* text;
        WindowSize size;
    };
    // The cases cover a capital X, a size wider than it is high, and 120 and 8192, the smallest
    // and largest sides accepted.
    for (const Case& c : {Case{"1080x2340", {1080, 2340}}, Case{"720X960", {720, 960}}, Case{"120x8192", {120, 8192}},
                          Case{"960x540", {960, 540}}}) {
        ParsedCommandLine parsed = Parse({"--window", c.text});
        ASSERT_TRUE(parsed.options) << c.text;
        EXPECT_EQ(parsed.options->window, c.size) << c.text;
    }
    EXPECT_FALSE(Parse({}).options->window);
}

TEST(CommandLine, HelpExitsWithSuccess) {
    ParsedCommandLine parsed = Parse({"--help"});
    EXPECT_FALSE(parsed.options);
    // Success with no options: a caller has to return exitCode and not treat the missing options
    // as an error.
    EXPECT_EQ(parsed.exitCode, 0);
}

// mentions is a piece of the expected error, not the whole of it, so a row can quote as little as
// the option's name or as much as the full sentence.
struct BadCase {
    std::vector<std::string> args;
    const char* mentions;
};

TEST(CommandLine, TheLevelIsCheckedAgainstTheListThatWasRead) {
    // The arguments are the level asked for, the number of levels read and their folder. A count
    // of 0 has its own message, since a range from 1 to 0 would tell the player nothing. Of twelve
    // levels, 13 is outside and 12 is still inside.
    EXPECT_EQ(LevelOutsideTheList(1, 0, "/nowhere/levels"), "--level 1: no level could be read from /nowhere/levels (see above)");
    EXPECT_EQ(LevelOutsideTheList(13, 12, "assets/levels"), "--level must be between 1 and 12 (the levels in assets/levels)");
    EXPECT_EQ(LevelOutsideTheList(12, 12, "assets/levels"), "");
    // Leading zeros are plain decimal, so 007 is 7. The other two are the largest values allowed:
    // the seed fills 32 bits, and the frame count needs more than 32. One more of either is
    // refused in the table of bad options.
    const ParsedCommandLine parsed = Parse({"--level", "007", "--seed", "4294967295", "--frames", "1000000000000"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->level, 7);
    EXPECT_EQ(parsed.options->seed, 4294967295u);
    EXPECT_EQ(parsed.options->frames, 1000000000000);
}

// Numbers must be decimal digits alone: a sign, a space, a hex prefix or a value too large is
// refused with the same message as a word. Window sizes fail in two ways. Text that cannot be read
// as two numbers gets the WIDTHxHEIGHT message, and so does 540x99999999999999, whose height is
// too long to read. Readable sizes out of range get the limits: 0x960 is width 0 and height 960,
// not a hex number.
TEST(CommandLine, RefusesBadOptionsWithAReason) {
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "-1"}, "--frames takes a whole number of frames from 0 to 1000000000000 (0: until closed), "
                             "in decimal digits; got \"-1\""},
        {{"--frames", "many"}, "--frames takes a whole number"},
        {{"--frames", "1000000000001"}, "--frames takes a whole number"},
        {{"--frames", "0x10"}, "--frames takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295 in decimal digits; got \"-1\""},
        {{"--seed", "seven"}, "--seed takes"},
        {{"--seed", ""}, "--seed takes"},
        {{"--seed", "0x10"}, "--seed takes"},
        {{"--seed", " 5"}, "--seed takes"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--level", "0"}, "--level must be a level number, 1 or more"},
        {{"--level", "99999999999"}, "--level must be a level number, 1 or more"},
        {{"--level", "0x10"}, "--level must be a level number, 1 or more, in decimal digits; got \"0x10\""},
        {{"--level", " 5"}, "--level must be a level number"},
        {{"--level", "5 "}, "--level must be a level number"},
        {{"--level", "+5"}, "--level must be a level number"},
        {{"--level", ""}, "--level must be a level number"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--demo", "--level", "3"}, "--demo"},
        {{"--autoplay", "--script", "a.txt"}, "choose one"},
        {{"--headless", "--frames", "10", "--screenshot", "a.png"}, "--headless"},
        {{"--headless", "--frames", "10", "--stats"}, "--stats measures the window's frames"},
        {{"--screenshot", "a.png"}, "--frames"},
        {{"--headless"}, "--frames"},
        {{"--window", "1080"}, "WIDTHxHEIGHT"},
        {{"--window", "x1920"}, "WIDTHxHEIGHT"},
        {{"--window", "1080x"}, "WIDTHxHEIGHT"},
        {{"--window", "1080x1920x3"}, "WIDTHxHEIGHT"},
        {{"--window", "-540x960"}, "WIDTHxHEIGHT"},
        {{"--window", "540x+960"}, "WIDTHxHEIGHT"},
        {{"--window", "540.5x960"}, "WIDTHxHEIGHT"},
        {{"--window", "540 x 960"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "between 120 and 8192"},
        {{"--window", "540x99999"}, "between 120 and 8192"},
        {{"--window", "540x99999999999999"}, "WIDTHxHEIGHT"},
    };
    // EXPECT lets the loop go on after a failure, so one run reports every bad row, each labelled
    // with its joined arguments.
    for (const BadCase& c : cases) {
        std::string errors;
        ParsedCommandLine parsed = Parse(c.args, &errors);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(parsed.options) << joined;
        // Nonzero is what separates a refusal from --help, which also returns no options.
        EXPECT_NE(parsed.exitCode, 0) << joined;
        EXPECT_NE(errors.find(c.mentions), std::string::npos) << joined << "-> " << errors;
    }
}

}  // namespace
}  // namespace tt
