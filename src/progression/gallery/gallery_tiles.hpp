#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/stored_keys.hpp"
#include "common/tile_types.hpp"

// The tiles of the Profile tab's gallery, by the number each tile's button passes: the key the
// lesson of the tile's level stores when the player gets there, the popup's title and line, and
// how the board shows such a tile.
namespace tt::gallery {

struct GalleryTile {
    std::string_view key;
    std::string_view title;
    std::string_view description;
    // The level whose lesson stores `key`: the locked text names it.
    int unlockLevel;
    // How the board draws it: a carrot tile is a normal one that carries the carrot.
    TileType kind;
    WeaponType weapon = WeaponType::none;
};

inline constexpr int kTileCount = 9;

inline constexpr std::array<GalleryTile, kTileCount> kTiles{{
    {stored_keys::kAttackTileUnlock, "Attack Tile", "Match Attack Tiles to destroy the target.", 3, TileType::normal,
     WeaponType::carrot},
    {stored_keys::kBubbleTileUnlock, "Bubble Tile", "Bubble blocks the tile below. Pop it by tapping nearby tile.", 9,
     TileType::bubble},
    {stored_keys::kHalfTileUnlock, "Half Tile", "Tap Two Half tiles to create one whole tile.", 16, TileType::half},
    {stored_keys::kBuiltTileUnlock, "Build Tile", "Match Build Tiles to build the objects.", 21, TileType::formation},
    {stored_keys::kMagicTileUnlock, "Magic Tile", "Use Magic Tile to perform magic and solve the level.", 31,
     TileType::special_magic},
    {stored_keys::kMasterTileUnlock, "Master Tile", "Tap Master Tile to match it with any tile on the board.", 53,
     TileType::magic},
    {stored_keys::kTroubleTileUnlock, "Trouble Tile", "Trouble Tile increases obstacles. Avoid it if you can.", 64,
     TileType::enemy},
    {stored_keys::kMysteryTileUnlock, "Mystery Tile", "Tap Mystery Tile to get a random tile on the board.", 70,
     TileType::question},
    {stored_keys::kEmptyTileUnlock, "Empty Tile", "Empty Tile becomes identical to the nearby tile you tap.", 102,
     TileType::empty},
}};

// The progress bar counts the levels of the three chapters that end in a treasure.
inline constexpr int kTrailLevels = 120;

inline std::string LockedText(const GalleryTile& tile) { return "Unlock at Level " + std::to_string(tile.unlockLevel); }

// "3/9": a count out of a whole.
inline std::string OutOf(int count, int whole) { return std::to_string(count) + "/" + std::to_string(whole); }

}  // namespace tt::gallery
