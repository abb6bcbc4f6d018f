/*
 * Reads a play script into a list of commands and acts it out on the running game, frame by frame.
 * ParseScript checks the whole text up front and stops at the first bad line. Update then takes
 * the commands in order: Run returns true to move on, and false either to be called again next
 * frame or because Fail has ended the script. Presses are sent as input events, with the release
 * held back for the next Update, so a press lasts into another frame. Time waited is kept in
 * m_waited, which the commands share and Update resets between them.
 */
#include "app/script_player.hpp"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <sstream>

#include "board/all_tile_controller.hpp"
#include "board/tile.hpp"
#include "board/tutorial_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/transform.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

constexpr const char* kScreenshotNeedsTheWindow = "a screenshot needs the window (run without --headless)";

constexpr double kLongestWait = 3600;

// The result points into the caller's text. A carriage return is dropped only at the end, which
// lets files with Windows line endings parse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// from_chars skips no blanks and stops at the first character it can't use, so comparing ptr with
// end refuses "2s" and other trailing text. It does accept "inf" and "nan", which isfinite turns
// away. On failure seconds may already hold a value.
bool ParseSeconds(std::string_view text, double& seconds) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    return ec == std::errc() && ptr == end && std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestWait;
}

// The text of a script line shown in messages, cut short and with control bytes made visible.
std::string Shown(std::string_view text) {
    constexpr std::size_t kLongest = 80;
    std::string out;
    for (char c : text.substr(0, kLongest)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (text.size() > kLongest) out += "...";
    return out;
}

// "X,Y", each a fraction of the window from 0 to 1.
bool ParseWindowFraction(std::string_view text, Vec2& point) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    float xy[2];
    const std::string_view parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        const auto [ptr, ec] = std::from_chars(parts[i].data(), end, xy[i]);
        // Written as a negated range so that NaN, which fails both comparisons, is refused too. A
        // second comma ends up in the second part and fails the ptr test.
        if (ec != std::errc() || ptr != end || !(xy[i] >= 0 && xy[i] <= 1)) return false;
    }
    point = {xy[0], xy[1]};
    return true;
}

// Maps two opposite screen corners to window points and interpolates between them. The y fraction
// runs against the screen's y: 0,0 is the window point of screen (0, height), and 1,1 that of
// (width, 0).
Vec2 WindowPixelOfFraction(Vec2 fraction) {
    const Vec2 topRight = Screen::ScreenToWindowPoint({static_cast<float>(Screen::width()), 0});
    const Vec2 bottomLeft = Screen::ScreenToWindowPoint({0, static_cast<float>(Screen::height())});
    return {bottomLeft.x + fraction.x * (topRight.x - bottomLeft.x), bottomLeft.y + fraction.y * (topRight.y - bottomLeft.y)};
}

Vec2 WindowPixelOf(Vec3 world) {
    const Camera* camera = Camera::main();
    const Vec3 screen = camera ? camera->WorldToScreenPoint(world) : Vec3{};
    return Screen::ScreenToWindowPoint({screen.x, screen.y});
}

}  // namespace

// Line numbers start at 1 and count blank and comment lines, so they match what an editor shows.
// Empty text gives no commands and no error.
ParsedScript ParseScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view verb = line.substr(0, space);
        const std::string_view argument = space == std::string_view::npos ? "" : Trim(line.substr(space));
        // The first error wins: commands parsed so far are dropped, so a caller never gets half a
        // script. The line number leads the message, ready for a file name in front.
        auto fail = [&](const std::string& why) {
            parsed.error = std::to_string(lineNumber) + ": " + why;
            parsed.commands.clear();
            return parsed;
        };
        ScriptCommand command;
        command.line = lineNumber;
        command.text = Shown(line);
        if (verb == "wait") {
            command.kind = ScriptCommand::Kind::Wait;
            if (!ParseSeconds(argument, command.seconds))
                return fail("'" + Shown(line) + "': wait needs a number of seconds from 0 to 3600");
        } else if (verb == "tap" || verb == "press" || verb == "screenshot" || verb == "open" || verb == "expect-shown") {
            // These five share one rule: the rest of the line, inner blanks included, is a single
            // argument, so a path such as Menu/Play Button needs no quotes.
            command.kind = verb == "tap"            ? ScriptCommand::Kind::Tap
                           : verb == "press"        ? ScriptCommand::Kind::Press
                           : verb == "open"         ? ScriptCommand::Kind::Open
                           : verb == "expect-shown" ? ScriptCommand::Kind::ExpectShown
                                                    : ScriptCommand::Kind::Screenshot;
            if (argument.empty()) return fail("'" + Shown(line) + "': " + std::string(verb) + " needs an argument");
            command.argument = std::string(argument);
        } else if (verb == "resize") {
            command.kind = ScriptCommand::Kind::Resize;
            std::string why;
            const std::optional<WindowSize> size = ParseWindowSize(std::string(argument), why);
            if (!size) return fail("'" + Shown(line) + "': resize needs WIDTHxHEIGHT, each side from " +
                                   std::to_string(kSmallestWindowSide) + " to " + std::to_string(kLargestWindowSide));
            command.size = *size;
        } else if (verb == "back") {
            command.kind = ScriptCommand::Kind::Back;
            if (!argument.empty()) return fail("'" + Shown(line) + "': back takes no argument");
        } else if (verb == "play-level") {
            command.kind = ScriptCommand::Kind::PlayLevel;
            if (!argument.empty()) return fail("'" + Shown(line) + "': play-level takes no argument");
        } else if (verb == "drag") {
            command.kind = ScriptCommand::Kind::Drag;
            // A missing word leaves its string empty, which the parsers refuse, and a fourth word
            // lands in extra. For example "0.5,0.8 0.5,0.2 1.5" passes, while "0.5, 0.8" splits at
            // the blank and fails.
            std::istringstream words{std::string(argument)};
            std::string from, to, seconds, extra;
            words >> from >> to >> seconds >> extra;
            if (!extra.empty() || !ParseWindowFraction(from, command.from) || !ParseWindowFraction(to, command.to) ||
                !ParseSeconds(seconds, command.seconds))
                return fail("'" + Shown(line) +
                            "': drag needs FROM TO SECONDS, FROM and TO as X,Y from 0 to 1 (fractions of the window), "
                            "SECONDS from 0 to 3600");
        } else if (verb == "wait-lesson") {
            command.kind = ScriptCommand::Kind::WaitLesson;
            // Run looks the name up again and uses the result unchecked, so an unknown name must
            // be refused here.
            if (!LessonNamed(argument)) return fail("'" + Shown(line) + "': no lesson is called '" + Shown(argument) + "'");
            command.argument = std::string(argument);
        } else if (verb == "expect-state") {
            command.kind = ScriptCommand::Kind::ExpectState;
            if (!ParseGameState(argument, command.state))
                return fail("'" + Shown(line) + "': no game state is called '" + Shown(argument) + "'");
        } else {
            return fail("'" + Shown(line) + "': unknown command '" + Shown(verb) +
                        "' (wait, tap, press, open, expect-state, screenshot, resize, wait-lesson, back, drag, play-level, expect-shown)");
        }
        parsed.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return parsed;
}

// Estimates the scripted time: waits and drags count their own seconds, wait-lesson and play-level
// the longest they may take. The other commands add nothing.
double ScriptPlayer::TotalWait(const std::vector<ScriptCommand>& commands) {
    double total = 0;
    for (const ScriptCommand& command : commands)
        if (command.kind == ScriptCommand::Kind::Wait || command.kind == ScriptCommand::Kind::Drag) total += command.seconds;
        else if (command.kind == ScriptCommand::Kind::WaitLesson) total += kLessonWait;
        else if (command.kind == ScriptCommand::Kind::PlayLevel) total += kPlayLevelWait;
    return total;
}

std::int64_t ScriptPlayer::HeadlessFrames(const std::vector<ScriptCommand>& commands) {
    // Covers what TotalWait leaves out, such as loading and the frames spent on presses. Ten
    // seconds of waits give (10 + 600) * 60 = 36,600 frames.
    constexpr double kSlackSeconds = 600;
    constexpr double kFramesPerSecond = 60;
    return static_cast<std::int64_t>((TotalWait(commands) + kSlackSeconds) * kFramesPerSecond);
}

// Finds what can't work in this kind of run before it starts. Empty means it can go ahead;
// otherwise the message starts with the line number, as ParseScript's errors do.
std::string ScriptPlayer::CheckForRun(const std::vector<ScriptCommand>& commands, bool hasWindow) {
    for (const ScriptCommand& command : commands)
        if (command.kind == ScriptCommand::Kind::Screenshot && !hasWindow)
            return std::to_string(command.line) + ": '" + command.text + "': " + kScreenshotNeedsTheWindow;
    return "";
}

void ScriptPlayer::Update() {
    // Releases come first and take the whole frame. Two taps in a row therefore go down, up, down,
    // up over four frames, and no press starts while another is held.
    if (m_release) {
        World::Current().GetSystem<Input>().PushPointerUp(*m_release);
        m_release.reset();
        return;
    }
    if (m_releaseBack) {
        World::Current().GetSystem<Input>().PushKey(KeyCode::Escape, false);
        m_releaseBack = false;
        return;
    }
    // Commands that finish at once run back to back in one frame. An unfinished one returns and is
    // met again next frame, with m_next unchanged and m_waited still counting.
    while (!m_finished && m_next < commands.size()) {
        const ScriptCommand& command = commands[m_next];
        if (!Run(command)) return;
        ++m_next;
        m_waited = 0;
        // A screenshot is of this frame as the commands before it left it: what follows waits
        // for the next frame.
        if (m_release || m_releaseBack || command.kind == ScriptCommand::Kind::Screenshot) return;
    }
    // Reached once the last command is done and its release sent; an empty script gets here on the
    // first Update. After a failure m_finished is already set, so quit isn't asked for twice.
    if (!m_finished) {
        m_finished = true;
        World::Current().RequestQuit();
    }
}

// A case returns true when the command is done and false when it needs more frames. One that
// breaks out of the switch has failed, and must have set why for Fail to report.
bool ScriptPlayer::Run(const ScriptCommand& command) {
    std::string why;
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            m_waited += World::Current().time().unscaledDeltaTime;
            // Half a frame of slack, so "wait 0.5" at 60 frames a second is 30 frames.
            return m_waited + 0.5 * World::Current().time().unscaledDeltaTime >= command.seconds;
        case ScriptCommand::Kind::Tap:
            if (Tap(command.argument, why)) return true;
            break;
        case ScriptCommand::Kind::Press:
            if (Press(command.argument, why)) return true;
            break;
        case ScriptCommand::Kind::ExpectState: {
            const auto* lm = LevelManager::Instance.Get();
            if (lm && lm->gameStatus() == command.state) return true;
            why = lm ? "the state is " + std::string(ToString(lm->gameStatus())) : "no level manager in the scene";
            break;
        }
        case ScriptCommand::Kind::WaitLesson: {
            const TutorialManager* manager = TutorialManager::Current();
            const InGameTutorial1* lesson = manager ? manager->inGameTutorial1.Get() : nullptr;
            if (lesson && lesson->_isShow && lesson->state == LessonNamed(command.argument)->state) return true;
            m_waited += World::Current().time().unscaledDeltaTime;
            if (m_waited < kLessonWait) return false;
            why = "no lesson " + command.argument + " showed within " + std::to_string(static_cast<int>(kLessonWait)) +
                  " seconds";
            break;
        }
        case ScriptCommand::Kind::Open:
            // Only screens registered by resource path open; nothing is read from disk.
            if (CanvasManager::Push(command.argument)) return true;
            why = "no screen is registered at '" + Shown(command.argument) + "'";
            break;
        case ScriptCommand::Kind::Resize:
            if (resize)
                resize(command.size);
            else
                Screen::SetSize(command.size.width, command.size.height);
            return true;
        case ScriptCommand::Kind::Back:
            World::Current().GetSystem<Input>().PushKey(KeyCode::Escape, true);
            m_releaseBack = true;
            return true;
        case ScriptCommand::Kind::Drag: return Drag(command);
        case ScriptCommand::Kind::ExpectShown: {
            RectTransform* root = CanvasManager::IsInstanceValid() ? CanvasManager::UIRectTrans() : nullptr;
            const Transform* target = root ? root->Find(command.argument) : nullptr;
            if (target && target->gameObject().activeInHierarchy()) return true;
            why = "'" + Shown(command.argument) + "' is not on screen";
            break;
        }
        case ScriptCommand::Kind::PlayLevel:
            if (PlayLevel(why)) return true;
            // An empty why means the bot is still playing; with a reason set, the command has
            // failed.
            if (why.empty()) return false;
            break;
        case ScriptCommand::Kind::Screenshot:
            if (!screenshot) {
                why = kScreenshotNeedsTheWindow;
                break;
            }
            if (screenshot(command.argument)) return true;
            why = "the screenshot could not be taken";
            break;
    }
    Fail(command, why);
    return false;
}

// Gives the window pixel of the first active tile with this name. The same error covers a missing
// tile, a hidden one and a scene with no tile controller.
std::optional<Vec2> TilePixel(const std::string& tileName, std::string& why) {
    const auto* atc = AllTileController::instance.Get();
    if (atc)
        for (const Ref<Tile>& tile : atc->tiles_on_board)
            if (tile && tile->gameObject().name == tileName && tile->gameObject().activeInHierarchy())
                return WindowPixelOf(tile->transform().position());
    why = "no tile '" + Shown(tileName) + "' is on the board";
    return std::nullopt;
}

std::optional<Vec2> ButtonPixel(const std::string& path, std::string& why) {
    RectTransform* root = CanvasManager::IsInstanceValid() ? CanvasManager::UIRectTrans() : nullptr;
    Transform* target = root ? root->Find(path) : nullptr;
    // Buttons on the scene's own canvases (the level's top bar, the booster bar) by their path
    // from the scene root.
    if (!target)
        if (GameObject* object = World::Current().Find(path)) target = &object->transform();
    if (!target || !target->gameObject().activeInHierarchy()) {
        why = "'" + Shown(path) + "' is not on screen";
        return std::nullopt;
    }
    auto* selectable = target->gameObject().GetComponent<Selectable>();
    if (!selectable || !selectable->IsInteractable()) {
        why = "'" + Shown(path) + "' is not a button that can be pressed";
        return std::nullopt;
    }
    UiSystem& ui = World::Current().GetSystem<UiSystem>();
    for (const UiSystem::Item& item : ui.Collect()) {
        if (!item.graphic || &item.graphic->gameObject() != &target->gameObject()) continue;
        Vec2 centre{};
        // The mean of the four corners, which holds for a rotated picture too: (0,0), (100,0),
        // (100,40), (0,40) give (50,20).
        for (const Vec2& corner : item.corners) centre = centre + corner * 0.25f;
        const UiSystem::Hit hit = ui.Raycast(centre);
        // A press at the centre must reach this very button, otherwise the script would press
        // whatever lies over it. Press hands the same point unchanged to PushPointerDown, so
        // corners and pointer must share one coordinate space.
        if (hit.selectable != selectable) {
            why = "'" + Shown(path) + "' is covered by '" +
                  (hit.graphic ? hit.graphic->gameObject().name : std::string("nothing that takes presses")) + "'";
            return std::nullopt;
        }
        return centre;
    }
    why = "'" + Shown(path) + "' has no picture on screen to press";
    return std::nullopt;
}

bool ScriptPlayer::Tap(const std::string& tileName, std::string& why) {
    const std::optional<Vec2> at = TilePixel(tileName, why);
    if (!at) return false;
    World::Current().GetSystem<Input>().PushPointerDown(*at);
    // Update lifts the pointer here on its next call, and starts no other command until then.
    m_release = *at;
    return true;
}

bool ScriptPlayer::Press(const std::string& path, std::string& why) {
    const std::optional<Vec2> at = ButtonPixel(path, why);
    if (!at) return false;
    World::Current().GetSystem<Input>().PushPointerDown(*at);
    m_release = *at;
    return true;
}

// The first call only puts the pointer down, each later one moves it, and Update lifts it the
// frame after it arrives.
bool ScriptPlayer::Drag(const ScriptCommand& command) {
    Input& input = World::Current().GetSystem<Input>();
    const Vec2 from = WindowPixelOfFraction(command.from), to = WindowPixelOfFraction(command.to);
    if (!m_dragging) {
        input.PushPointerDown(from);
        m_dragging = true;
        return false;
    }
    m_waited += World::Current().time().unscaledDeltaTime;
    // Guards against dividing by zero: a drag of 0 seconds jumps to its end on the second call.
    // Over 2 seconds, 0.5 waited gives 0.25 of the way.
    const double done = command.seconds > 0 ? std::min(1.0, m_waited / command.seconds) : 1.0;
    input.PushPointerMove(Lerp(from, to, static_cast<float>(done)));
    if (done < 1) return false;
    m_dragging = false;
    m_release = to;
    return true;
}

// The first call needs a level in play and only creates the bot; later calls watch it until it has
// a result or time runs out. While it returns false with why empty, Run is called again next
// frame.
bool ScriptPlayer::PlayLevel(std::string& why) {
    const auto* lm = LevelManager::Instance.Get();
    if (!m_bot) {
        if (!lm || lm->gameStatus() != GameState::Playing) {
            why = lm ? "no level is in play (the state is " + std::string(ToString(lm->gameStatus())) + ")"
                     : "no level manager in the scene";
            return false;
        }
        GameObject& object = World::Current().CreateObject("ScriptBot");
        AutoplayBot& bot = object.AddComponent<AutoplayBot>();
        bot.playsFromMap = false;
        bot.quitsWhenDone = false;
        m_bot = &bot;
        return false;
    }
    m_waited += World::Current().time().unscaledDeltaTime;
    const AutoplayResult result = m_bot->result();
    if (result == AutoplayResult::Playing && m_waited < kPlayLevelWait) return false;
    // Taken while the bot still exists, as its object is destroyed next. Clearing m_bot lets a
    // later play-level start a fresh one.
    const std::string summary = m_bot->SummaryLine();
    Destroy(m_bot->gameObject());
    m_bot = nullptr;
    if (result == AutoplayResult::Won) return true;
    why = result == AutoplayResult::OutOfSpace ? summary
                                               : "the level was not won within " +
                                                     std::to_string(static_cast<int>(kPlayLevelWait)) + " seconds";
    return false;
}

// Marking the script finished keeps Update from running the remaining commands. The text has the
// form file:line: command: reason, which main prints before exiting with 1.
void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& why) {
    m_failure = scriptName + ":" + std::to_string(command.line) + ": " + command.text + ": " + why;
    m_finished = true;
    World::Current().RequestQuit();
}

}  // namespace tt
