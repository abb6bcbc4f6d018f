#pragma once

namespace tt {

class GameObject;
class Transform;

// The main menu at "UI/Popup/MainMenu": the level map with a button for every level of the level
// list, the top bar of lives and coins, and the coin pile of a first win.
void RegisterMapScreens();
// The main menu with `levelCount` level buttons, as the prefab builds it for the level list.
GameObject& BuildMainMenu(Transform* parent, int levelCount);

}  // namespace tt
