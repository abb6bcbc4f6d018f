#pragma once

#include <optional>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// The player's road from level to level while the game has no map screen yet. Whenever the game
// is on the map with nothing on screen, it opens the start popup of the highest level the player
// has opened; a first win's coins, which the map would credit as a pile of coins, are credited
// here with a coin burst. The first start hands out the new player's gifts. On the command line a
// level can be asked for instead; it starts straight away, with no popup and no life spent.
class LevelRoad : public Component {
public:
    static inline Ref<LevelRoad> instance;
    // Pictures in the map's coin pile: a first win pays this many times "RewardCoinsGiven".
    static constexpr int kCoinPilePictures = 10;

    // The 1-based level to open on instead of the highest open one.
    std::optional<int> firstLevel;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    // Clears the board and starts the 1-based level `number` at once.
    void StartLevel(int number);
    // Opens the start popup of the 1-based level `number`.
    void OfferLevel(int number);

    // The highest level opened so far, within the level list (1 on a new game).
    static int HighestOpenLevel();

private:
    void CreditFirstWin();
    // A save file found damaged at start-up was kept aside; the player hears of it once.
    void TellAboutDamagedSaves();
};

}  // namespace tt
