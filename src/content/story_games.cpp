/*
 * Holds the table that ties story levels to their mini games, and gives read access to it. Each
 * row joins a level number and a game kind to the function that builds its scene, the name of its
 * level file and the texts shown to the player. Some rows also name a tile type and a pair of
 * before and after pictures; rows that leave these out take the defaults of StoryGameRow. The rows
 * stand in rising level order and no level number occurs twice. A kind may occur twice, as
 * SaveTheMonkey does at levels 48 and 64, so a kind alone does not identify a row, while level and
 * name do.
 */
#include "content/story_games.hpp"

#include "content/story_attack_scenes.hpp"
#include "content/story_build_scenes.hpp"
#include "content/story_desert_scenes.hpp"
#include "content/story_magic_scenes.hpp"
#include "content/story_stage_scenes.hpp"
#include "content/story_villain_scenes.hpp"
#include "content/story_win_scenes.hpp"

namespace tt {
namespace {

using enum MiniGameKind;

// One row a game; the build reads the level numbers (".level = N") for its story test list.
constexpr StoryGameRow kStoryGames[] = {
    {.level = 3, .kind = DestroyCatapult, .name = "DestroyCatapult", .buildScene = BuildDestroyCatapult,
     .levelFile = "story_catapult", .objective = "Break the catapult",
     .introduction = "The tiger has built a catapult! Match carrots to fire them at it before its fireballs wear you down."},
    {.level = 21, .kind = BuildTheBridge, .name = "BuildTheBridge", .buildScene = BuildBuildTheBridge,
     .levelFile = "story_bridge", .objective = "Build the bridge",
     .introduction = "The bridge over the gorge has fallen in! Match the brick tiles to lay its planks, one match a plank, and cross to the carrots.",
     .usingTile = TileType::formation, .before = "🕳", .after = "🌉"},
    {.level = 31, .kind = GrowTheFlower, .name = "GrowTheFlower", .buildScene = BuildGrowTheFlower,
     .levelFile = "story_flower", .objective = "Grow the flower",
     .introduction = "A magic seed lies in the meadow. Match the magic tiles to make it grow into a flower!",
     .usingTile = TileType::special_magic, .before = "🌰", .after = "🌻"},
    {.level = 41, .kind = BeatTheThieves, .name = "BeatTheThieves", .buildScene = BuildBeatTheThieves,
     .levelFile = "story_thieves", .objective = "Beat the thieves",
     .introduction = "The tiger's foxes stole the carrots. Match carrots to knock them out one by one - mind the tomatoes!"},
    {.level = 42, .kind = BreakTheCage, .name = "BreakTheCage", .buildScene = BuildBreakTheCage,
     .levelFile = "story_cage", .objective = "Free your friend",
     .introduction = "Your friend is locked in the tiger's cage! Match carrots to crack the bars."},
    {.level = 43, .kind = DestroyBearTraps, .name = "DestroyBearTraps", .buildScene = BuildDestroyBearTraps,
     .levelFile = "story_traps", .objective = "Clear the path",
     .introduction = "Bear traps lie on the way home. Match carrots to spring them, one at a time."},
    {.level = 44, .kind = DestroyTheStatueFace, .name = "DestroyTheStatueFace", .buildScene = BuildDestroyTheStatueFace,
     .levelFile = "story_statue", .objective = "Crumble the statue",
     .introduction = "The tiger carved his face in stone to scare the meadow. Match carrots to bring it down."},
    {.level = 45, .kind = StealTheMap, .name = "StealTheMap", .buildScene = BuildStealTheMap,
     .levelFile = "story_map", .objective = "Steal the map",
     .introduction = "The treasure map is in the tiger's house. Match carrots to knock the house down and grab it."},
    {.level = 46, .kind = SaveTheCrystal, .name = "SaveTheCrystal", .buildScene = BuildSaveTheCrystal,
     .levelFile = "story_crystal", .objective = "Save the crystal",
     .introduction = "The tiger's cactus is after the meadow's crystal. Match carrots to wither it before it breaks the crystal."},
    {.level = 47, .kind = PlaneChaseBunny, .name = "PlaneChaseBunny", .buildScene = BuildPlaneChaseBunny,
     .levelFile = "story_plane", .objective = "Catch the tiger's plane",
     .introduction = "The tiger is flying off with the carrots! Match carrots to bring his plane down before he gets away."},
    {.level = 48, .kind = SaveTheMonkey, .name = "SaveTheMonkey", .buildScene = BuildSaveTheMonkey,
     .levelFile = "story_monkey", .objective = "Save the monkey",
     .introduction = "Snakes keep you from the little monkey in the tree. Match carrots to drive them off - enemy tiles call more!"},
    {.level = 49, .kind = DestroyWallwithCarrot, .name = "DestroyWallwithCarrot", .buildScene = BuildDestroyWallwithCarrot,
     .levelFile = "story_wall", .objective = "Break through the wall",
     .introduction = "The tiger hides behind a brick wall. Match carrots to knock it down brick by brick, then chase him off!"},
    {.level = 50, .kind = BunnyFindsMap, .name = "BunnyFindsMap", .buildScene = BuildBunnyFindsMap,
     .levelFile = "story_findmap", .objective = "Find the map",
     .introduction = "The tiger sits on the lost treasure map. Match carrots to chase him away so you can pick it up."},
    {.level = 51, .kind = BunnyPlaneCrash, .name = "BunnyPlaneCrash", .buildScene = BuildBunnyPlaneCrash,
     .levelFile = "story_planecrash", .objective = "Shake off the tiger",
     .introduction = "The tiger's plane is on your tail! Match carrots to bring him down, then crash-land yours in the meadow."},
    {.level = 52, .kind = CrossThePath, .name = "CrossThePath", .buildScene = BuildCrossThePath,
     .levelFile = "story_rope", .objective = "Cross the gap",
     .introduction = "A deep gap cuts the forest path. Match the brick tiles to tie a rope over it and lay its slats, then walk across.",
     .usingTile = TileType::formation, .before = "🕳", .after = "🪢"},
    // A second monkey level, the first with trouble tiles: same game, its own scene and board.
    {.level = 64, .kind = SaveTheMonkey, .name = "SaveTheMonkeyTrouble", .buildScene = BuildSaveTheMonkeyTrouble,
     .levelFile = "story_monkey_trouble", .objective = "Save the monkey again",
     .introduction = "The monkey is stuck up the tree again! Match carrots to drive the snakes off - every three trouble tiles call one more snake.",
     .before = "🐍", .after = "🐒"},
    {.level = 75, .kind = FillThePond, .name = "FillThePond", .buildScene = BuildFillThePond,
     .levelFile = "story_pond", .objective = "Fill the pond",
     .introduction = "The tiger drained the frogs' pond dry. Match magic tiles to fill it up again!",
     .usingTile = TileType::special_magic, .before = "🏜️", .after = "🐸"},
    {.level = 81, .kind = BuildThePathAndDestroy, .name = "BuildThePathAndDestroy", .buildScene = BuildBuildThePathAndDestroy,
     .levelFile = "story_cannon", .objective = "Break the barricade",
     .introduction = "The tiger hides behind a wooden barricade. Match the brick tiles to pave the way to your cannon - then fire!",
     .usingTile = TileType::formation, .before = "🐯", .after = "💥"},
    {.level = 110, .kind = CollectTheWatermelon, .name = "CollectTheWatermelon", .buildScene = BuildCollectTheWatermelon,
     .levelFile = "story_watermelon", .objective = "Collect the watermelons",
     .introduction = "The feast needs four watermelons. Match magic tiles to bring them to the basket, one by one!",
     .usingTile = TileType::special_magic, .before = "🧺", .after = "🍉"},
    {.level = 125, .kind = CookTheFood, .name = "CookTheFood", .buildScene = BuildCookTheFood,
     .levelFile = "story_cooking", .objective = "Cook the soup",
     .introduction = "Your friends are hungry and the fire is out. Match the brick tiles to build up the fire until the carrot soup is cooked.",
     .usingTile = TileType::formation, .before = "🪵", .after = "🍲"},
    {.level = 168, .kind = CrossThePathOfCoal, .name = "CrossThePathOfCoal", .buildScene = BuildCrossThePathOfCoal,
     .levelFile = "story_coal", .objective = "Cross the coal",
     .introduction = "Glowing coal lies between you and home. Match the brick tiles to set stepping stones, and hop across one stone at a time.",
     .usingTile = TileType::formation, .before = "🔥", .after = "🏡"},
    {.level = 183, .kind = ChangeCamelCloths, .name = "ChangeCamelCloths", .buildScene = BuildChangeCamelCloths,
     .levelFile = "story_camel", .objective = "Dress the camel",
     .introduction = "The camel's cloth is worn thin before the festival. Match magic tiles to weave it a fine new one!",
     .usingTile = TileType::special_magic, .before = "🐫", .after = "🎉"},
    {.level = 198, .kind = CrossTheMaze, .name = "CrossTheMaze", .buildScene = BuildCrossTheMaze,
     .levelFile = "story_maze", .objective = "Cross the maze",
     .introduction = "A magic maze stands between you and the oasis. Match magic tiles to light the way, path by path.",
     .usingTile = TileType::special_magic, .before = "🏜", .after = "🌴"},
    {.level = 243, .kind = BeatTheWazir, .name = "BeatTheWazir", .buildScene = BuildBeatTheWazir,
     .levelFile = "story_wazir", .objective = "Beat the wazir",
     .introduction = "The wazir rules the desert with his magic. Match magic tiles to lift your carpet up to him, and let your carrots fly!",
     .usingTile = TileType::special_magic, .before = "🧙", .after = "🐰"},
};

}  // namespace

// Hands out a view of the constant table and copies nothing. The table lives as long as the
// program, so the span and references to its rows can be kept. Rows come in the order they are
// written above, which is by rising level, and a caller looking for one level has to search for
// it, since the index is not the level number: index 0 is level 3 and index 1 is level 21.
std::span<const StoryGameRow> StoryGames() { return kStoryGames; }

// Joins a fixed prefix and the row's name, so the row for level 3 gives "Story/DestroyCatapult".
// The path follows the name and not the kind, which keeps the two monkey levels apart:
// "Story/SaveTheMonkey" and "Story/SaveTheMonkeyTrouble". Names therefore have to stay unique in
// the table, and renaming a row changes its path. The name must not be null, because it is
// appended as a C string.
std::string ScenePath(const StoryGameRow& row) { return std::string("Story/") + row.name; }

}  // namespace tt
