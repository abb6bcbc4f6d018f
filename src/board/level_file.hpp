#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/level_list.hpp"
#include "common/tile_types.hpp"
#include "platform/math.hpp"

namespace tt {

// The stored level format: one JSON file per board (assets/levels/level_NNN.json) and the level
// list (assets/levels/level_holder.json, loaded as "LevelHolder/LevelHolder"). Enumerations are
// written by name; every field is required unless its comment says otherwise.
//
// A level file:
//   { "levelType": "Normal", "xValue": 1.1, "yValue": 0.1, "boardScale": 0.8,
//     "tiles": [ { "name": "tile_1", "localPosition": [0, 0, 0], "layerNo": 1, "TileType": "normal",
//                  "tileName": "name_3", "goldValue": "None", "weapon_type": "none",
//                  "weapon_level": "level_1", "col": [1, 1, 1, 1], "face_up": true,
//                  "isClickable": true, "overlap_small": [[-0.52, 0.6], ...], "small_radius": 0.06,
//                  "big_radius": 0.1, "tutorialObject": false, "sortingLayer": "Default" }, ... ],
//     "TutorialItems": { "tutorialSteps": [ { "tutorialItems": ["tile_1", ...] } ],
//                        "currentCount": 0, "tilesOtherThenTutorial": ["tile_4", ...] } }
// "TutorialItems" is optional (tutorial levels only); so is "boardScale" (1 when absent: the tile
// container's scale, which lets a large board fit the portrait screen). "BigCarrotWeapon" is optional
// too (story boards only): the big carrots hidden under the tiles,
//     "BigCarrotWeapon": [ { "localPosition": [0, 0.5, 1], "totalCarrotToFire": 3 }, ... ]
// and a board without one writes no such key. Tiles are listed in the tile container's child
// order, bottom layer first; names are unique, so tutorial steps and tap orders can name them.

std::string_view ToString(WeaponLevel level);
std::optional<WeaponLevel> ParseWeaponLevel(std::string_view text);

// One tile of a board as the level data lays it out; field names are the tile's own.
struct TileRecord {
    std::string name;
    Vec3 localPosition;  // in the tile container; z is the layer's depth
    int layerNo = 1;     // 1 is the bottom layer
    TileType tileType = TileType::normal;
    TileName tileName = TileNameFromNumber(1);
    GoldValue goldValue = GoldValue::None;
    WeaponType weapon_type = WeaponType::none;
    WeaponLevel weapon_level = WeaponLevel::level_1;
    Color col = Color::White();
    bool face_up = false;
    bool isClickable = true;
    std::vector<Vec2> overlap_small;  // probe points, offsets from the tile's centre
    float small_radius = 0;
    float big_radius = 0;
    bool tutorialObject = false;          // the tile carries a tutorial marker
    std::string sortingLayer = "Default";  // of the face renderer; "Tutorial" for lesson tiles

    bool operator==(const TileRecord&) const = default;
};

struct TutorialItemListRecord {
    std::vector<std::string> tutorialItems;  // tile names
    bool operator==(const TutorialItemListRecord&) const = default;
};

struct TutorialItemsRecord {
    std::vector<TutorialItemListRecord> tutorialSteps;
    int currentCount = 0;
    std::vector<std::string> tilesOtherThenTutorial;  // tile names
    bool operator==(const TutorialItemsRecord&) const = default;
};

// A big carrot hidden under a story board's tiles: it fires its carrots once no tile covers it.
struct BigCarrotRecord {
    Vec3 localPosition;  // in the tile container; a z beyond the bottom layer's keeps it under the tiles
    int totalCarrotToFire = 3;
    bool operator==(const BigCarrotRecord&) const = default;
};

struct LevelFile {
    LevelType levelType = LevelType::Normal;  // the board's Levels.levelType
    float xValue = 1.1f;                      // column spacing of tiles returned from the tray
    float yValue = 0.1f;                      // row spacing of tiles returned from the tray
    float boardScale = 1.0f;                  // scale of the tile container
    std::vector<TileRecord> tiles;
    std::optional<TutorialItemsRecord> tutorialItems;
    std::vector<BigCarrotRecord> bigCarrots;

    bool operator==(const LevelFile&) const = default;
};

// One fault found in a level file or the level list.
struct LevelIssue {
    std::string file;   // file name as given
    std::string where;  // "tile 'tile_7'", "tiles[3]", "totalLevelObject[2]"; empty for board-wide faults
    int rule = 0;      // number of the level rule broken, 1..9; 0 for a file that is not a level at all
    std::string message;

    // "level_003.json: tile 'tile_7': rule 5 (faces within the picture lists): ..."
    std::string ToString() const;
};

// Short title of a level rule, e.g. 3 -> "faces clearable".
std::string_view LevelRuleTitle(int rule);

struct LevelReadResult {
    std::optional<LevelFile> level;  // set only when no issue was found
    std::vector<LevelIssue> issues;
};

struct HolderReadResult {
    // Set unless the file is not a level list at all. Entries keep their places (the index is the
    // level's), faulty ones included: entryOk says which ones may be played.
    std::optional<LevelHolder> holder;
    std::vector<bool> entryOk;
    std::vector<LevelIssue> issues;
};

// Parses a level file and checks it against the level rules (with the list entry when there is one,
// for the rules that need it). Never throws; a refused file comes back with its issues.
LevelReadResult ParseLevelFile(std::string_view text, std::string_view fileName,
                               const LevelHolderObject* entry = nullptr);
LevelReadResult ReadLevelFile(const std::filesystem::path& path, const LevelHolderObject* entry = nullptr);

// The rules a parsed level must meet (see the list in level_file.cpp). `entry` may be null.
std::vector<LevelIssue> CheckLevelRules(const LevelFile& level, std::string_view fileName,
                                        const LevelHolderObject* entry);

nlohmann::ordered_json LevelFileToJson(const LevelFile& level);
// Writes through a temporary file and a rename, so a failed write leaves the old file whole.
bool WriteLevelFile(const std::filesystem::path& path, const LevelFile& level, std::string* error = nullptr);

HolderReadResult ParseLevelHolder(std::string_view text, std::string_view fileName);
HolderReadResult ReadLevelHolder(const std::filesystem::path& path);
nlohmann::ordered_json LevelHolderToJson(const LevelHolder& holder);
bool WriteLevelHolder(const std::filesystem::path& path, const LevelHolder& holder, std::string* error = nullptr);

// Where an entry's level file lies, next to the list.
std::filesystem::path LevelFilePath(const std::filesystem::path& levelsDir, const LevelHolderObject& entry);

// Where the story registers the big carrot's piece; the board places one per BigCarrotRecord.
inline constexpr const char* kBigCarrotWeaponPath = "Story/Effects/BigCarrotWeapon";
// Big carrots one board may hide, and carrots one big carrot may hold.
constexpr int kMaxBigCarrots = 16;
constexpr int kMaxBigCarrotCarrots = 30;

// Number of faces in tileSprites and in halfTileSprites.
constexpr int kTileSpriteCount = 110;
constexpr int kHalfTileSpriteCount = 110;

}  // namespace tt
