/*
 * Places numbered level buttons along a smooth curve through the waypoints. Gen samples the curve
 * into short straight pieces, then finds each button's point by its share of the summed length, so
 * spacing follows distance and not the waypoints. Buttons are appended to Parent, so call ClearAll
 * before placing them anew.
 */
#include "lib/level_generator.hpp"

#include <algorithm>

#include "platform/log.hpp"

namespace tt {

std::vector<Vec2> CatmullRomPath(const std::vector<Vec2>& waypoints, int resolution) {
    std::vector<Vec2> path;
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return path;
    // Past either end the end waypoint stands in for the missing neighbour, so the first and last
    // segments need no special case.
    const auto at = [&](int i) { return waypoints[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    for (int i = 0; i + 1 < count; ++i) {
        const Vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int step = 0; step < resolution; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(resolution);
            const float t2 = t * t, t3 = t2 * t;
            path.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                           0.5f);
        }
    }
    // The steps stop short of t = 1, which is the next segment's first point, so the last waypoint
    // is added by hand.
    path.push_back(waypoints.back());
    return path;
}

Vec2 PointAtFraction(const std::vector<Vec2>& path, float fraction) {
    if (path.empty()) return {};
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += Distance(path[i - 1], path[i]);
    float remaining = std::clamp(fraction, 0.0f, 1.0f) * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float length = Distance(path[i - 1], path[i]);
        // Repeated points give a length of 0, which is skipped to avoid dividing by it.
        if (remaining <= length && length > 0) return Lerp(path[i - 1], path[i], remaining / length);
        remaining -= length;
    }
    return path.back();
}

void LevelGenerator::Gen() {
    if (waypoints.empty()) {
        Log::Warning("LevelGenerator: the path has no waypoints; no level buttons placed");
        return;
    }
    const std::vector<Vec2> path = CatmullRomPath(waypoints, kPathResolution);
    for (int i = 0; i < Amount; ++i) {
        const float fraction = Amount > 1 ? static_cast<float>(i) / static_cast<float>(Amount - 1) : 0.0f;
        const Vec2 point = PointAtFraction(path, fraction);
        const MapButtonTemplate kind = (i + 1) % 10 == 0 ? MapButtonTemplate::Boss : MapButtonTemplate::Ordinary;
        SpawnItem({point.x, point.y, 0}, kind).TextLevel = std::to_string(i + siblingIndex * Amount + 1);
    }
}

MapButton& LevelGenerator::SpawnItem(Vec3 position, MapButtonTemplate buttonTemplate) {
    Parent.push_back(MapButton{position, buttonTemplate, ""});
    // The reference holds only until a later push_back moves the entries.
    return Parent.back();
}

void LevelGenerator::ClearAll() { Parent.clear(); }

}  // namespace tt
