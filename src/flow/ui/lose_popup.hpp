#pragma once

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class Text;

// The level is lost: replay it (no life is spent on a replay) or go back to the map.
class LosePopup : public LevelPopup {
public:
    static constexpr float kRestartDelay = 0.1f;

    Ref<Text> _txtTime;
    Ref<Text> _txtLive;
    Ref<Button> ButtonClose;
    Ref<Button> _buttonReplay;
    Ref<Text> _txtLevel;
    Ref<GameObject> lifeGroup;
    // Shown instead of a replay while the player has no life.
    Ref<Text> _txtNoLives;
    bool _isInited = false;

    void Awake() override;
    void Start() override { _isInited = true; }
    void OnEnable() override;
    // The lives block shows only when the push hands over parameters.
    void Init(const InitParams& initParams) override;
    // Escape goes back to the map, as the back button does.
    void HandleSafeChoice() override { OnButtonBackClick(); }

    void ButtonReplayClick();
    void OnButtonBackClick();
    // After a replay has started: the board recounts its tiles and their covering and holds taps
    // until its entry has ended.
    static void CallOnlyForRestartLevel();

private:
    void ShowLives();
};

}  // namespace tt
