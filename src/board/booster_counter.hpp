#pragma once

#include "common/booster_types.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;
class Text;

// One in-level booster button: shows the padlock until the booster is unlocked, then the stored
// count, and a plus sign when none is left.
class BoosterCounter : public Component {
public:
    BOOSTER_TYPE _boosterType = BOOSTER_TYPE::NONE;
    Ref<GameObject> lockObject;
    Ref<Text> _txtAmount;
    Ref<GameObject> textObjectParent;
    Ref<GameObject> plusObject;
    // Presses are accepted; once set it stays set for the button's life.
    bool isUnlock = false;

    void Awake() override { UpdateAmount(); }

    // Redraws the button from the player record and the unlock keys.
    void UpdateAmount();
    void updateBoosterAmount() { UpdateAmount(); }
    // The key "viewOn" + booster holds 1.
    static bool viewIcon(int booster);
    void CheckLockUnlock();
};

}  // namespace tt
