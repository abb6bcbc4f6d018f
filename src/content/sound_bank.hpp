#pragma once

#include <functional>
#include <vector>

namespace tt {

class SoundController;
class World;

// The game's sounds, made in code at start-up. Both music tracks are whole bars of 4/4 that loop
// without a seam.
namespace sound_bank {
constexpr float kMenuBeatsPerMinute = 96;
constexpr int kMenuBars = 8;
constexpr float kGamePlayBeatsPerMinute = 112;
constexpr int kGamePlayBars = 8;
}  // namespace sound_bank

// One step per clip, each synthesizing one clip into its field of the controller, so that a
// loading screen can show progress between them.
std::vector<std::function<void(SoundController&)>> SoundBankSteps();

// Creates the "SoundController" object and fills every clip. When a controller already exists
// (one kept from an earlier scene), the new one removes itself and the existing one, with its
// clips, is returned without synthesizing anything again.
SoundController& BuildSoundController(World& world);

}  // namespace tt
