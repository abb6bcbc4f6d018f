#pragma once

namespace tt {

class World;

// The scene shown until the game scene exists: a small board of tiles in two layers over a
// wooden tray bar, a title, a "Play sound" button and a scrolled list. A free tile (one that no
// tile of the upper layer lies on) flies into the tray when tapped.
void BuildDemoScene(World& world);

}  // namespace tt
