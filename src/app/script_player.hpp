#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "flow/level_manager.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tt {

// One line of a play script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, ExpectState, Screenshot, Open, Resize, WaitLesson };
    Kind kind = Kind::Wait;
    int line = 0;       // 1-based line in the file
    std::string text;   // the line as written, for messages
    double seconds = 0;  // Wait
    std::string argument;  // Tap: tile name; Press: object path; Screenshot: file; WaitLesson: lesson
    GameState state = GameState::Playing;  // ExpectState
    WindowSize size;                       // Resize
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
ParsedScript ParseScript(std::string_view text);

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
    static constexpr double kLessonWait = 10;

private:
    // True when the command is done; a failure sets m_failure.
    bool Run(const ScriptCommand& command);
    bool Tap(const std::string& tileName, std::string& why);
    bool Press(const std::string& path, std::string& why);
    void Fail(const ScriptCommand& command, const std::string& why);

    std::size_t m_next = 0;
    double m_waited = 0;
    bool m_finished = false;
    // A press is let go on the frame after it went down, so the game sees a whole tap.
    std::optional<Vec2> m_release;
    std::string m_failure;
};

}  // namespace tt
