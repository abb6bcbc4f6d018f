#pragma once

#include <string>
#include <vector>

#include "platform/math.hpp"

namespace tt {

// The points of a Catmull-Rom curve through the waypoints (ends clamped), `resolution` points per
// segment plus the last waypoint.
std::vector<Vec2> CatmullRomPath(const std::vector<Vec2>& waypoints, int resolution);
// The point at a fraction (0 ... 1) of the path's length.
Vec2 PointAtFraction(const std::vector<Vec2>& path, float fraction);

enum class MapButtonTemplate { Ordinary, Boss };

// A level button placed on the map.
struct MapButton {
    Vec3 position;  // z is 0, as the button's anchored z is set
    MapButtonTemplate buttonTemplate = MapButtonTemplate::Ordinary;
    std::string TextLevel;  // the text of the button's "TextLevel" child
};

// Lays out level buttons along a path for the map author. Pure logic: the buttons it creates are
// the entries of Parent.
class LevelGenerator {
public:
    static constexpr int kPathResolution = 10;

    std::vector<Vec2> waypoints;    // of the path component on the generator's object
    int siblingIndex = 0;           // the generator's index among its siblings
    int Amount = 40;
    std::vector<MapButton> Parent;  // the buttons under Parent

    // Amount buttons evenly along the path, every tenth from the boss template, numbered
    // i + siblingIndex * Amount + 1. With no waypoints there is no path and nothing is placed.
    void Gen();
    MapButton& SpawnItem(Vec3 position, MapButtonTemplate buttonTemplate);
    void ClearAll();
};

}  // namespace tt
