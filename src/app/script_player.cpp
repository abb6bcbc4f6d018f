#include "app/script_player.hpp"

#include <charconv>
#include <cmath>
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

constexpr double kLongestWait = 3600;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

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

Vec2 WindowPixelOf(Vec3 world) {
    const Camera* camera = Camera::main();
    const Vec3 screen = camera ? camera->WorldToScreenPoint(world) : Vec3{};
    return Screen::ScreenToWindowPoint({screen.x, screen.y});
}

}  // namespace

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
        } else if (verb == "tap" || verb == "press" || verb == "screenshot" || verb == "open") {
            command.kind = verb == "tap"     ? ScriptCommand::Kind::Tap
                           : verb == "press" ? ScriptCommand::Kind::Press
                           : verb == "open"  ? ScriptCommand::Kind::Open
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
        } else if (verb == "wait-lesson") {
            command.kind = ScriptCommand::Kind::WaitLesson;
            if (!LessonNamed(argument)) return fail("'" + Shown(line) + "': no lesson is called '" + Shown(argument) + "'");
            command.argument = std::string(argument);
        } else if (verb == "expect-state") {
            command.kind = ScriptCommand::Kind::ExpectState;
            if (!ParseGameState(argument, command.state))
                return fail("'" + Shown(line) + "': no game state is called '" + Shown(argument) + "'");
        } else {
            return fail("'" + Shown(line) + "': unknown command '" + Shown(verb) +
                        "' (wait, tap, press, open, expect-state, screenshot, resize, wait-lesson)");
        }
        parsed.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return parsed;
}

double ScriptPlayer::TotalWait(const std::vector<ScriptCommand>& commands) {
    double total = 0;
    for (const ScriptCommand& command : commands)
        if (command.kind == ScriptCommand::Kind::Wait) total += command.seconds;
        else if (command.kind == ScriptCommand::Kind::WaitLesson) total += kLessonWait;
    return total;
}

void ScriptPlayer::Update() {
    if (m_release) {
        World::Current().GetSystem<Input>().PushPointerUp(*m_release);
        m_release.reset();
        return;
    }
    while (!m_finished && m_next < commands.size()) {
        const ScriptCommand& command = commands[m_next];
        if (!Run(command)) return;
        ++m_next;
        m_waited = 0;
        // A screenshot is of this frame as the commands before it left it: what follows waits
        // for the next frame.
        if (m_release || command.kind == ScriptCommand::Kind::Screenshot) return;
    }
    if (!m_finished) {
        m_finished = true;
        World::Current().RequestQuit();
    }
}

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
        case ScriptCommand::Kind::Screenshot:
            if (!screenshot) {
                why = "a screenshot needs the window (run without --headless)";
                break;
            }
            if (screenshot(command.argument)) return true;
            why = "the screenshot could not be taken";
            break;
    }
    Fail(command, why);
    return false;
}

bool ScriptPlayer::Tap(const std::string& tileName, std::string& why) {
    const auto* atc = AllTileController::instance.Get();
    if (atc)
        for (const Ref<Tile>& tile : atc->tiles_on_board)
            if (tile && tile->gameObject().name == tileName && tile->gameObject().activeInHierarchy()) {
                const Vec2 at = WindowPixelOf(tile->transform().position());
                World::Current().GetSystem<Input>().PushPointerDown(at);
                m_release = at;
                return true;
            }
    why = "no tile '" + Shown(tileName) + "' is on the board";
    return false;
}

bool ScriptPlayer::Press(const std::string& path, std::string& why) {
    RectTransform* root = CanvasManager::IsInstanceValid() ? CanvasManager::UIRectTrans() : nullptr;
    Transform* target = root ? root->Find(path) : nullptr;
    // Buttons on the scene's own canvases (the level's top bar, the booster bar) by their path
    // from the scene root.
    if (!target)
        if (GameObject* object = World::Current().Find(path)) target = &object->transform();
    if (!target || !target->gameObject().activeInHierarchy()) {
        why = "'" + Shown(path) + "' is not on screen";
        return false;
    }
    auto* selectable = target->gameObject().GetComponent<Selectable>();
    if (!selectable || !selectable->IsInteractable()) {
        why = "'" + Shown(path) + "' is not a button that can be pressed";
        return false;
    }
    UiSystem& ui = World::Current().GetSystem<UiSystem>();
    for (const UiSystem::Item& item : ui.Collect()) {
        if (!item.graphic || &item.graphic->gameObject() != &target->gameObject()) continue;
        Vec2 centre{};
        for (const Vec2& corner : item.corners) centre = centre + corner * 0.25f;
        const UiSystem::Hit hit = ui.Raycast(centre);
        if (hit.selectable != selectable) {
            why = "'" + Shown(path) + "' is covered by '" +
                  (hit.graphic ? hit.graphic->gameObject().name : std::string("nothing that takes presses")) + "'";
            return false;
        }
        World::Current().GetSystem<Input>().PushPointerDown(centre);
        m_release = centre;
        return true;
    }
    why = "'" + Shown(path) + "' has no picture on screen to press";
    return false;
}

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& why) {
    m_failure = scriptName + ":" + std::to_string(command.line) + ": " + command.text + ": " + why;
    m_finished = true;
    World::Current().RequestQuit();
}

}  // namespace tt
