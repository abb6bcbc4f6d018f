#pragma once

namespace tt {

// The scene pieces of the carrot games without a villain: the cage, the bear traps, the statue
// face and the tiger's house with the map, under "Story/BreakTheCage", "Story/DestroyBearTraps",
// "Story/DestroyTheStatueFace" and "Story/StealTheMap".
void RegisterStageScenes();

}  // namespace tt
