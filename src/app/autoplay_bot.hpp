#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Tile;
struct LevelFile;
class BoardModel;
class BoardState;

enum class AutoplayResult { Playing, Won, OutOfSpace };

// A bot for `tiletrail --autoplay`: while a level is being played it taps one tile every 0.6 s, the
// way a press on the tile would. It asks the level solver for a plan over the board as it lies
// (tiles, bubbles, halves and what waits in the tray) and follows it, waiting a tap while the board
// has not yet caught up with the plan (a take still resolving, a covering not yet refreshed) and
// planning afresh when the board goes another way. Where the solver is undecided or sees no win, it
// falls back to greedy taps for a while: it looks a few takes ahead over what a player can see and
// picks the take that keeps the tray emptiest, preferring faces already waiting in the tray (a
// mystery or magic tile counts as a face that matches nothing).
//
// It meets what a new player meets: on the map it gets past the first start's story page, closes
// the offers and notices that open there and presses the next level's button and its start
// popup's Play; in a level it follows a lesson as a player does (the tiles the hand walks over, the
// highlighted booster, the notice's close button) before it plays on.
//
// Once the undo has been taught on an earlier level it tries it once a level while it holds more than one, through the
// button as a finger presses it.
//
// Once the level is won or out of space it stops tapping and, a second later (the result screen
// and the saved record have caught up by then), asks the world to quit.
class AutoplayBot : public Component {
public:
    static constexpr float kTapInterval = 0.6f;
    static constexpr float kQuitDelay = 1.0f;
    static constexpr int kLookAhead = 4;
    // Takes the solver may try for one plan (a few tenths of a second at most on our boards).
    static constexpr std::int64_t kPlanBudget = 400'000;
    // Ticks the bot waits for the board to match its plan before it plans afresh.
    static constexpr int kPatience = 3;
    // Greedy taps after an undecided plan before the solver is asked again.
    static constexpr int kGreedyTaps = 5;

    AutoplayBot();
    ~AutoplayBot() override;

    int taps = 0;
    // Off for a play script's `play-level`: the bot plays the level in play and nothing else; the
    // script goes on from where the level leaves it.
    bool playsFromMap = true;
    bool quitsWhenDone = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void TapOne();

    // What the level reached.
    AutoplayResult result() const { return m_result; }
    // One line, e.g. "autoplay: level 12 won, 57 taps, 48.3 game seconds".
    std::string SummaryLine() const;
    // 0 won, 3 out of space, 4 still playing (the run ran out of frames).
    int ExitCode() const;

    // The tile the greedy bot would tap now, or nullptr when none can be tapped.
    static Tile* Choose();

private:
    struct Plan;

    // The next planned tile when the board is as the plan expects and the tile can be pressed now;
    // nullptr to wait. Plans afresh when there is no plan or the board has gone another way.
    Tile* FollowPlan();
    void MakePlan();
    // On the map: the popup on top is answered (a start, the opening story or the story page by its Play, anything
    // else closed), else the button of the highest level opened is pressed.
    void PlayFromMap();
    // A lesson on show is followed, one step a tick; false when none is on show.
    bool FollowLesson();
    // Once a level, right after its first take, the bot tries the undo as a player taught it on an
    // earlier level would, when it holds more than one (one stays for a tight spot). True when pressed.
    bool TryUndoOnce();

    std::unique_ptr<Plan> m_plan;
    int m_waited = 0;
    int m_greedyLeft = 0;
    AutoplayResult m_result = AutoplayResult::Playing;
    bool m_triedUndo = false;
    bool m_undoTaught = false;
    int m_level = 0;
    double m_startTime = 0;
    double m_endTime = -1;
};

}  // namespace tt
