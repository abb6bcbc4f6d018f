#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Button;
class CharacterSelection;
class GameObject;
class Image;
class Text;

// One outfit on the Hero tab. Tapped, it goes on the preview, locked or not; under the preview
// it offers what can be done with it: buy it (unlocked by its offer, not owned), wear it (owned),
// or it says it is worn, or locked and how it is unlocked.
class CharacterObjectInfo : public Component {
public:
    std::string skinName;
    std::string skinName_show;
    int index = 0;
    int characterCost = 0;
    // What unlocks it, said while it is locked.
    std::string howToGet;

    Ref<Image> bunnyPreviewImage;
    Ref<GameObject> lockObject;
    Color grayColor = Color::White();
    Color whiteColor = Color::White();
    // The entry's frame and its three looks: plain, owned, worn.
    Ref<Image> frame;
    SpritePtr noBorder, BlueBorder, GreenBorder;
    // The mark inside the entry of the outfit worn.
    Ref<GameObject> insideObjectSelected;
    Ref<CharacterSelection> _characterSelection;

    // The entry's actions under the preview; its child 1 is the price.
    Ref<Button> buyButton;
    Ref<Button> selectButton;
    // Shared by the entries: "worn" and "locked", with the locked entry's way to unlock it.
    Ref<GameObject> SELECTEDObject;
    Ref<GameObject> LOCKEDObject;
    Ref<Text> lockedHint;

    bool isUnlocked = false;
    bool isPurchased = false;
    bool isThisCharacterSelectedInGame = false;

    void Start() override;

    void OnClick();
    void buttonSelect();
    void BuyCharacterSkin();
    // Wears that outfit (stored, the heroes re-dressed) and says so to analytics.
    void SetCurrentCharacter(const std::string& skinName);
    // The outfit worn back on the preview.
    void SetCharacterToLastSelected();
    void StartRefreshData();

    // Its outfit unlocked (the key's name speaks of locking), owned, worn.
    bool isCurrentCharacterLocked() const;
    bool isCurrentCharacterPurchased() const;
    bool isCurrentCharacterSelected() const;

private:
    void SetUnlock();
    void SetLock();
    // This entry is the one on the preview: its actions show.
    bool OnPreview() const;
    void HideAllActions() const;
};

}  // namespace tt
