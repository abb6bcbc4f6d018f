#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "services/game_services.hpp"

namespace tt {

class IAnalytics;

// How the game scene starts.
struct GameStartOptions {
    // The folder holding the level list and the boards.
    std::filesystem::path levelsDir;
    // The 1-based level to open on; empty: the highest level the player has opened.
    std::optional<int> firstLevel;
    // Where the analytics events go; none: they are only logged.
    std::shared_ptr<IAnalytics> analytics;
    // The remote values and the ads.
    GameServices services;
    // The level list is registered already (the program checked it first).
    bool levelsRead = false;
    // Development: the scene gets the test mode (a million coins, once per data folder).
    bool testMode = false;
};

// Registers the two scenes of the game: the splash ("splash"), which shows the logo and loads
// the game scene ("game") behind its progress bar. The game scene's loading is real work in
// steps: the level list, the tile pictures drawn from the emoji font, the sounds; then the scene
// itself is built and opens its first screen. The sound controller is made with the splash, with
// just its menu music, and lives on across the scenes.
void RegisterGameScenes(GameStartOptions options);

}  // namespace tt
