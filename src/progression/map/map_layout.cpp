/*
 * Computes map positions from level and zone numbers alone, with no state, so buttons, zones and
 * scrolling agree on one geometry.
 */
#include "progression/map/map_layout.hpp"

#include <algorithm>
#include <cmath>

namespace tt::map_layout {

// Rounds up, with at least one zone: 20 levels give 1, 21 give 2, 0 gives 1.
int ZoneCount(int levelCount) { return std::max(1, (levelCount + kLevelsPerZone - 1) / kLevelsPerZone); }

float ZoneBottom(int zone) { return zone <= 0 ? 0 : kMapStartMargin + static_cast<float>(zone) * kZoneHeight; }

float ContentHeight(int levelCount) {
    return kMapStartMargin + static_cast<float>(ZoneCount(levelCount)) * kZoneHeight + kMapEndMargin;
}

// Index 20 is the first button of zone 1, at 350 + 5483.2 + 150 = 5983.2.
Vec2 ButtonPosition(int index) {
    const int zone = index / kLevelsPerZone;
    const int inZone = index % kLevelsPerZone;
    const float y = kMapStartMargin + static_cast<float>(zone) * kZoneHeight + kZoneBottomMargin +
                    static_cast<float>(inZone) * kLevelSpacing;
    return {kPathSwing * std::sin(static_cast<float>(index) * kPathStep), y};
}

int StripOfButton(float y, float extendBottom) {
    // Strips are measured from half a strip below the zone's base, where the zone's art begins.
    const float strip = (y + kStripHeight / 2 + 200 - extendBottom) / kStripHeight;
    return std::clamp(static_cast<int>(strip), 0, kStripsPerZone - 1);
}

// In a view 2000 tall, height 3000 gives -2000, while 500 gives 0.
float FocusOffset(float y, float viewHeight) { return std::min(0.0f, viewHeight / 2 - y); }

}  // namespace tt::map_layout
