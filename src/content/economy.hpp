#pragma once

namespace tt {

class CountdownManager;
class World;

// The economy of the game scene: the countdowns of lives, ad spins and unlimited lives (brought up
// to date at once, with the lives earned while the game was closed), the lives on the level's top
// bar, and the screens of lives, coin shops and the lucky spin. Made after the player record and
// the top bar.
void BuildEconomy(World& world);

// The countdown manager with its three timers, as the game scene has it.
CountdownManager& BuildCountdownManager(World& world);

// Interval lengths of the three countdowns, in seconds.
namespace economy {
inline constexpr int kSecondsPerLife = 30 * 60;
inline constexpr int kSecondsPerAdSpin = 6 * 60 * 60;
}  // namespace economy

}  // namespace tt
