#pragma once

#include "common/booster_types.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameManager;
class GameObject;
class Text;

// One in-level booster button: shows the padlock until the booster is unlocked, then the stored
// count, and a plus sign when none is left. A press uses the booster through the board
// controller, which spends it when the effect ends; with none left it offers three for sale.
class BoosterCounter : public Component {
public:
    // The button pressed last.
    static inline Ref<BoosterCounter> _curBooster;

    BOOSTER_TYPE _boosterType = BOOSTER_TYPE::NONE;
    Ref<GameObject> lockObject;
    Ref<Text> _txtAmount;
    Ref<GameObject> textObjectParent;
    Ref<GameObject> plusObject;
    // The level that unlocks the booster, shown under the padlock.
    Ref<Text> lockLevel;
    // The bar's short line that says why a locked button does not respond, and its card.
    Ref<Text> lockLine;
    Ref<GameObject> lockLineCard;
    // The scene's game manager, taken when the button starts.
    Ref<GameManager> board;
    // Presses are accepted; once set it stays set for the button's life.
    bool isUnlock = false;

    void Awake() override;
    void Start() override;

    // Redraws the button from the player record and the unlock keys.
    void UpdateAmount();
    void updateBoosterAmount() { UpdateAmount(); }
    // The key "viewOn" + booster holds 1.
    static bool viewIcon(int booster);
    void CheckLockUnlock();

    // The press: ignored while locked; a press that finds a booster of another button pending
    // only clears it.
    void OnBoosterClick();
    // Carries out a press that passed the checks.
    void ClickDone();
    // Offers this booster for sale.
    void ShowBuyPopup();
    // The level whose lesson unlocks this booster.
    int UnlockLevel() const;
    // Says on the bar's line why the press does nothing yet, for a few seconds.
    void ExplainLock();

    static constexpr float kLockLineSeconds = 2.5f;

    static const char* BoosterName(BOOSTER_TYPE type);

private:
    void SetPressable(bool pressable);
    Ref<Button> m_button;
};

}  // namespace tt
