#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tt {

// Kinds of tile; the numbers are stored in level files.
enum class TileType {
    normal = 0,
    frozen = 1,
    half = 2,
    magic = 3,
    bubble = 4,
    empty = 5,
    question = 6,
    gold = 7,
    stone = 8,
    formation = 9,
    deFormation = 10,
    enemy = 11,
    special_magic = 12,
};
constexpr int kTileTypeCount = 13;

// Faces: name_1 ... name_110 are 0 ... 109; None is 110. Three tiles of one face match.
enum class TileName : int { None = 110 };
constexpr int kTileNameCount = 110;
constexpr TileName TileNameFromNumber(int number) { return static_cast<TileName>(number - 1); }
constexpr int TileNumber(TileName name) { return static_cast<int>(name) + 1; }
constexpr TileName kSpecialTileName = TileNameFromNumber(110);  // name_110, shared by the special kinds

// Authoring list of face pictures by fruit and flower name.
enum class TileName_new {
    Apple, Banana, Berry, Carrot, Cherry, Corn, Drop, Eggplant, Grape, Kiwi, Lemon, Orange, Pear, Pineapple,
    Sheet, Strawberry, Watermelon, Wheat, Bell, Cactus, Cactus_2, Chamomile, Clover, Cotton, Flover, Flover_2,
    Lily, Lily_2, Mac, Plumeria, Protea, Rose, Succulent, Succulent_2, Sunflower, Violet, Violet_2, WaterLily,
    None,
};

enum class GoldValue { None = 0, Three = 1, Six = 2, Eight = 3 };
enum class WeaponType { none = 0, carrot = 1, shield = 2 };
enum class WeaponLevel { level_1 = 0, level_2 = 1, level_3 = 2, level_4 = 3, level_5 = 4 };

// Text forms, as level files and object names use them.
std::string_view ToString(TileType type);
std::optional<TileType> ParseTileType(std::string_view text);
// "name_N" for a face; "None" for TileName::None.
std::string ToString(TileName name);
// Reads "name_N" (N in 1..110) or "None".
std::optional<TileName> ParseTileName(std::string_view text);
std::string_view ToString(GoldValue value);
std::optional<GoldValue> ParseGoldValue(std::string_view text);
std::string_view ToString(WeaponType type);
std::optional<WeaponType> ParseWeaponType(std::string_view text);
// Coins a gold tile adds: 3, 6, 8, or 0 for None.
int GoldCoins(GoldValue value);

}  // namespace tt
