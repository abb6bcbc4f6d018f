#pragma once

namespace tt {

// The scene pieces of the three stories whose own games only play the win: the tiger behind a
// wall ("Story/DestroyWallwithCarrot"), the tiger guarding the map ("Story/BunnyFindsMap") and the
// tiger's plane on the hero's tail ("Story/BunnyPlaneCrash"). On each the carrots wear down the
// tiger's health (TigerHealth), which wins the level; the win chain then plays the story's win.
void RegisterWinScenes();

}  // namespace tt
