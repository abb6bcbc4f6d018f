#pragma once

#include <array>
#include <functional>

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class Text;

// "Level N": play spends a life and starts the level, with the pre-level boosters chosen here
// (bomb, hat, remove-one-type); close goes back to the map. With no life left play is not
// possible and the popup says so.
class StartPopup : public LevelPopup {
public:
    // The pre-level boosters in the order of their switches.
    enum PreLevelBooster { Bomb = 1, Hat = 2, RemoveOneType = 3 };

    Ref<Button> ButtonClose;
    Ref<Text> TxtLevel;
    Ref<Button> ButtonPlay;
    Ref<Text> _txtLives;
    Ref<Text> _txtNoLives;
    // The switches of the bomb, the hat and the remove-one-type booster; child 0 of each is its
    // highlight, shown while it is chosen.
    std::array<Ref<Button>, 3> boosterToggles;
    // Runs once when play is pressed, then is cleared.
    std::function<void()> _callbackOnPressPlay;

    void Awake() override;
    void OnEnable() override;
    // The first push parameter, when it is a std::function<void()>, becomes the play callback.
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { ButtonCloseClick(); }

    virtual void UpdateUI() {}
    void ButtonPlayClick();
    void ButtonCloseClick();
    void OnLivePopupClose();
    // Switches one pre-level booster on or off.
    void BoosterSelect(int booster);

protected:
    virtual void LogStart() {}
    virtual std::string_view Path() const;

private:
    void ShowState();
};

}  // namespace tt
