#pragma once

#include <optional>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// The player's road from level to level while the game has no map screen yet: the game scene
// opens on the highest level the player has opened (or the one asked for on the command line), a
// win's "Continue" goes back through the map state to the next open level, "Try again" replays.
// The first start hands out the new player's gifts. Every level start costs a life; with none left
// the refill popup opens, and the level starts once a life is back and the popups are closed.
class LevelRoad : public Component {
public:
    static inline Ref<LevelRoad> instance;

    // The 1-based level to open on instead of the highest open one.
    std::optional<int> firstLevel;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    // Spends a life, clears the board and starts the 1-based level `number`: the chapter's
    // background, the level kept in the saved record as the one being played, then the level start.
    void StartLevel(int number);
    // Back to the map after a win, then on to the highest open level.
    void ContinueAfterWin();
    void Retry();

    int currentLevel() const { return m_current; }
    // The highest level opened so far, within the level list (1 on a new game).
    static int HighestOpenLevel();

private:
    int m_current = 0;
    // A level waiting for a life.
    std::optional<int> m_waiting;
};

}  // namespace tt
