#pragma once

#include <string>
#include <vector>

#include "board/tile_geometry.hpp"
#include "common/tile_types.hpp"
#include "platform/math.hpp"

namespace tt {

class GameObject;
class Transform;

// Everything a level needs to say about one tile. The geometry defaults are TileGeometry's.
struct TileDescription {
    std::string name;
    // Position in the tile container; z is the layer's depth (TileGeometry::LayerZ).
    Vec3 localPosition{};
    // Layer number, read only when faces are distributed by layer.
    int layerNo = 0;
    TileType type = TileType::normal;
    TileName face = TileNameFromNumber(1);
    GoldValue gold = GoldValue::None;
    WeaponType weapon = WeaponType::none;
    WeaponLevel weaponLevel = WeaponLevel::level_1;
    Color col = Color::White();
    bool faceUp = true;
    bool clickable = true;
    // Probe points relative to the tile's centre; none tests the centre circle alone.
    std::vector<Vec2> probePoints{TileGeometry::kProbePoints.begin(), TileGeometry::kProbePoints.end()};
    float bigRadius = TileGeometry::kBigRadius;
    float smallRadius = TileGeometry::kSmallRadius;
    Vec2 colliderSize{TileGeometry::kColliderWidth, TileGeometry::kColliderHeight};
    bool tutorialMarker = false;
    // Sorting layer of the face; lesson tiles are on "Tutorial".
    std::string sortingLayer = "Default";
};

// Builds a tile's object tree as the last child of `container` and returns its root. The tile
// wakes once the tree is complete, so it finds its board controller, face and bubble overlay.
GameObject& BuildTile(const TileDescription& description, Transform& container);

}  // namespace tt
