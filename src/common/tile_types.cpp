/*
 * Turns the tile, gold and weapon enums into text and back, and gives a gold tile's coins. The
 * fixed kinds look their names up in tables by enum number, while faces are built and read as
 * numbers one above their stored value. A text that does not parse as a face gives an empty
 * optional, not an error.
 */
#include "common/tile_types.hpp"

#include "common/enum_names.hpp"

#include <array>
#include <charconv>

namespace tt {
namespace {

// ToString uses the enum's number as the index, so the order here must follow TileType: gold is 7
// and stands eighth. A number past the end makes at() throw.
constexpr std::array<std::string_view, kTileTypeCount> kTileTypeNames = {
    "normal", "frozen", "half", "magic", "bubble", "empty", "question",
    "gold", "stone", "formation", "deFormation", "enemy", "special_magic"};
constexpr std::array<std::string_view, 4> kGoldNames = {"None", "Three", "Six", "Eight"};
constexpr std::array<std::string_view, 3> kWeaponNames = {"none", "carrot", "shield"};

}  // namespace

std::string_view ToString(TileType type) { return kTileTypeNames.at(static_cast<std::size_t>(type)); }
std::optional<TileType> ParseTileType(std::string_view text) { return EnumFromName<TileType>(kTileTypeNames, text); }

std::string ToString(TileName name) {
    if (name == TileName::None) return "None";
    return "name_" + std::to_string(TileNumber(name));
}

std::optional<TileName> ParseTileName(std::string_view text) {
    if (text == "None") return TileName::None;
    constexpr std::string_view prefix = "name_";
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = text.substr(prefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The end check turns down "name_12x", and the range check "name_0" and "name_111". Leading
    // zeros pass: "name_007" gives face 7.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1 || number > kTileNameCount)
        return std::nullopt;
    return TileNameFromNumber(number);
}

std::string_view ToString(GoldValue value) { return kGoldNames.at(static_cast<std::size_t>(value)); }
std::optional<GoldValue> ParseGoldValue(std::string_view text) { return EnumFromName<GoldValue>(kGoldNames, text); }
std::string_view ToString(WeaponType type) { return kWeaponNames.at(static_cast<std::size_t>(type)); }
std::optional<WeaponType> ParseWeaponType(std::string_view text) { return EnumFromName<WeaponType>(kWeaponNames, text); }

int GoldCoins(GoldValue value) {
    switch (value) {
        case GoldValue::Three: return 3;
        case GoldValue::Six: return 6;
        case GoldValue::Eight: return 8;
        case GoldValue::None: return 0;
    }
    return 0;
}

}  // namespace tt
