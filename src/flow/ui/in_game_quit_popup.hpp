#pragma once

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Button;
class Image;

// "Quit the level?": the heart breaks (the life spent on the level is lost) and the player goes
// back to the map; close returns to the level.
class InGameQuitPopup : public LevelPopup {
public:
    static inline Ref<InGameQuitPopup> instance;
    static constexpr float kHeartBreakSeconds = 0.9f;

    Ref<Button> _buttonQuit;
    Ref<Button> ButtonClose;
    // The heart, whole until quit is pressed; then it shakes and breaks.
    Ref<Image> heart;
    SpritePtr heartStart;
    SpritePtr heartBroken;

    void Awake() override;
    void OnEnable() override;
    void HandleSafeChoice() override { OnButtonCloseClick(); }

    void ButtonQuitClick();
    void OnButtonCloseClick();
    // When the heart has broken: back to the map.
    void GameQuit();
};

}  // namespace tt
