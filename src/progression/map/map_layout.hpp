#pragma once

#include "platform/math.hpp"

// Where the map puts things, in canvas units of the map's content (origin at its bottom centre,
// y up). The map is a stack of zones; each zone is a column of background strips with its share
// of the level buttons winding up it.
namespace tt::map_layout {

inline constexpr float kZoneHeight = 5483.2f;
inline constexpr int kStripsPerZone = 9;
inline constexpr float kStripHeight = kZoneHeight / kStripsPerZone;
inline constexpr int kLevelsPerZone = 20;
inline constexpr float kLevelSpacing = kZoneHeight / kLevelsPerZone;
// How far the path swings from the centre line, and how fast.
inline constexpr float kPathSwing = 270;
inline constexpr float kPathStep = 0.85f;
// Below a zone's first button, so level 1 is not glued to the bottom of the screen; the zone's
// last button still fits under its top.
inline constexpr float kZoneBottomMargin = 150;
// Below the whole map, so level 1 and its stars stay clear of the bottom bar and the banner
// advert under it.
inline constexpr float kMapStartMargin = 350;
// Above the last zone, so the last level, its balloon and its stars scroll clear below the top
// bar and a phone's cut-out at every screen shape.
inline constexpr float kMapEndMargin = 600;
// The marker floats this far above the centre of its button.
inline constexpr float kMarkerLift = 150;
// A level button's side; its stars hang within its width.
inline constexpr float kButtonSide = 170;
// A chapter's gate, the banner with its name across the road.
inline constexpr Vec2 kGateSize{720, 110};
// What stands on the road (the buttons with their stars, the chapter gates) lies within this
// distance of the map's centre line, whatever the screen's shape: the content keeps its width and
// stands in the middle. What drifts over the map keeps outside it.
inline constexpr float kRoadHalfWidth =
    kPathSwing + kButtonSide / 2 > kGateSize.x / 2 ? kPathSwing + kButtonSide / 2 : kGateSize.x / 2;

int ZoneCount(int levelCount);
// Where zone `zone` begins (the first one at the very bottom of the map, over the margin).
float ZoneBottom(int zone);
// The whole map: the margin below, the zones and the margin above.
float ContentHeight(int levelCount);
// Centre of the button of the 0-based level `index`.
Vec2 ButtonPosition(int index);
// The strip (0 at the bottom, up to kStripsPerZone - 1) that the button at height `y` within its
// zone stands on; a zone whose buttons start higher up is given by extendBottom.
int StripOfButton(float y, float extendBottom = 100);
// The content's y that puts height `y` of the content in the middle of a view `viewHeight` tall;
// never above 0, so the first levels scroll no further than the start of the map.
float FocusOffset(float y, float viewHeight);

}  // namespace tt::map_layout
