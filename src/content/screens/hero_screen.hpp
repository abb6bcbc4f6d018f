#pragma once

namespace tt {

class GameObject;

// The main menu's Hero tab under `root`: the rabbit's large preview with the outfit on it and
// what can be done with it, over an entry for every outfit. Built hidden.
GameObject& BuildHeroScreen(GameObject& root);

// The offer of a new outfit, "UI/Popup/NewSkinUnlockPopup".
void RegisterNewSkinPopup();

}  // namespace tt
