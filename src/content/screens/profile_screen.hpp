#pragma once

namespace tt {

class GameObject;
class RectTransform;

// The main menu's Profile tab under `root`: the gallery of the tiles met, the trail's progress and
// the treasures found, laid out in the safe area above what `bottomBar` covers (the bar and its
// chosen tab, `barReach` canvas units above the bar's bottom edge). Built hidden.
GameObject& BuildProfileScreen(GameObject& root, RectTransform& bottomBar, float barReach);

// The information popup of a gallery tile.
void RegisterTileInfoPopup();

}  // namespace tt
