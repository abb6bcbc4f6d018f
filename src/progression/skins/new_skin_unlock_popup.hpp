#pragma once

#include <string>

#include "flow/ui/base_ui_menu.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class SkeletonAnimation;
class Text;

// The outfit an offer is about.
struct AttireInfo {
    int attireIndex = 0;
    std::string attireName;  // the outfit's id
    int attireCost = 0;
    std::string attireName_show;
};

// The offer of a new outfit on the map ("UI/Popup/NewSkinUnlockPopup"), pushed with the
// skins::Skin it offers: opening it unlocks the outfit for good, so that it can be bought here or
// later on the Hero tab. Get buys it and puts it on, or opens the coin shop when the coins are short.
class NewSkinUnlockPopup : public BaseUIMenu {
public:
    static inline Ref<NewSkinUnlockPopup> instance;

    Ref<Button> closeBtn;
    // Its child 1 is the price.
    Ref<Button> getBtn;
    // Shown once the outfit is bought.
    Ref<GameObject> selectedObject;
    // The hero in the outfit offered: a view with every outfit as a skin.
    Ref<SkeletonAnimation> attire_img;
    Ref<Text> attireName;
    AttireInfo attire_info;

    void Awake() override;
    void Start() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { OnCloseClick(); }

    // Unlocks the outfit and shows the hero in it, and its name.
    void UpdateInfo(const std::string& characterName, int index);
    void GetAttire();
    void OnCloseClick();
};

}  // namespace tt
