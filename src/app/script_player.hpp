#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "app/command_line.hpp"
#include "flow/level_manager.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

// One line of a play script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, ExpectState, Screenshot, Open, Resize, WaitLesson, Back, Drag, PlayLevel, ExpectShown };
    Kind kind = Kind::Wait;
    int line = 0;       // 1-based line in the file
    std::string text;   // the line as written, for messages
    double seconds = 0;  // Wait
    std::string argument;  // Tap: tile name; Press: object path; Screenshot: file; WaitLesson: lesson
    GameState state = GameState::Playing;  // ExpectState
    WindowSize size;                       // Resize
    // Drag: the pointer's way, in fractions of the window from its top-left corner.
    Vec2 from{}, to{};
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // Empty when every line parsed; else "LINE: why" for the first bad line.
    std::string error;
};

// Reads a play script: one command a line, blank lines and lines starting with '#' skipped.
//   wait SECONDS          let the game run (unscaled seconds, 0 to 3600)
//   tap TILE_NAME         press the board tile of that name where it lies, as a finger would
//   press PATH            press the button at that object path under the UI root
//                         ("Menu/WinPopup/Panel/Continue")
//   expect-state STATE    the level state is STATE now ("Playing", "Win", ...)
//   screenshot FILE       save the frame as a PNG (needs the window)
//   resize WIDTHxHEIGHT   give the window (or the headless screen) a new size, as a drag would
//   wait-lesson LESSON    wait until that lesson is on show ("Level1", "BoosterUndo", "level9", ...),
//                         at most kLessonWait seconds
//   back                  press the back key (Escape)
//   drag FROM TO SECONDS  press at FROM, move to TO over SECONDS, let go; FROM and TO are X,Y in
//                         fractions of the window from its top-left (0.5,0.8)
//   expect-shown PATH     the object at that path under the UI root is on screen now
//   play-level            play the level in play to its win with the autoplay bot's taps (its
//                         lessons too), at most kPlayLevelWait seconds; fails if it runs out of space
ParsedScript ParseScript(std::string_view text);

// Where a finger lands, in window pixels, to tap the board tile of that name or to press the
// button at that path (as `tap` and `press` do); nullopt with `why` set when it cannot be tapped
// now (not on screen, covered, not a button).
std::optional<Vec2> TilePixel(const std::string& tileName, std::string& why);
std::optional<Vec2> ButtonPixel(const std::string& path, std::string& why);

// Plays a parsed script, one command after the other, through the same input a player uses.
// When the last command has held, or one has failed, it asks the program to stop.
class ScriptPlayer : public Component {
public:
    std::vector<ScriptCommand> commands;
    std::string scriptName;
    // Saves the frame being drawn; empty when there is no window.
    std::function<bool(const std::filesystem::path&)> screenshot;
    // Gives the window a new size; empty: only the Screen changes size (a headless run).
    std::function<void(WindowSize)> resize;

    void Update() override;

    bool finished() const { return m_finished; }
    // Empty while every line so far held; else "script:LINE: command: why".
    const std::string& failure() const { return m_failure; }
    // Unscaled seconds all the waits add up to: a bound for a run with no frame limit.
    static double TotalWait(const std::vector<ScriptCommand>& commands);
    // The frames a headless run with no frame limit is given: the waits and ten minutes more at
    // 60 frames a second, so a stuck run cannot hang a test machine. In 64 bits: 10 000 waits of
    // an hour pass the largest int.
    static std::int64_t HeadlessFrames(const std::vector<ScriptCommand>& commands);
    // What the run cannot do for the script, checked before it starts ("LINE: why" for the first
    // line it cannot play, e.g. a screenshot in a headless run); empty when it can play them all.
    static std::string CheckForRun(const std::vector<ScriptCommand>& commands, bool hasWindow);
    static constexpr double kLessonWait = 10;
    static constexpr double kPlayLevelWait = 600;

private:
    // True when the command is done; a failure sets m_failure.
    bool Run(const ScriptCommand& command);
    bool Tap(const std::string& tileName, std::string& why);
    bool Press(const std::string& path, std::string& why);
    // One frame of a drag: true once the pointer has reached its end.
    bool Drag(const ScriptCommand& command);
    // One frame of a `play-level`: true once the level is won.
    bool PlayLevel(std::string& why);
    void Fail(const ScriptCommand& command, const std::string& why);

    std::size_t m_next = 0;
    double m_waited = 0;
    bool m_finished = false;
    // A press is let go on the frame after it went down, so the game sees a whole tap.
    std::optional<Vec2> m_release;
    // The back key is let go on the frame after it went down.
    bool m_releaseBack = false;
    bool m_dragging = false;
    // The bot playing the level of a `play-level`.
    Ref<AutoplayBot> m_bot;
    std::string m_failure;
};

}  // namespace tt
