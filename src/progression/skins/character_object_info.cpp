/*
 * Drives one outfit entry of the Hero tab, from a tap to buying or wearing the outfit. A tap
 * records the entry in the shared CharacterSelection, whose RefreshAll then runs StartRefreshData
 * on the entries; the one on the preview goes on to show what can be done with its outfit. Buying
 * and wearing write through GameData first, and the preview is then rebuilt from the stored
 * choice. The entry on the preview has to be recorded before a refresh, since OnPreview compares
 * against it.
 */
#include "progression/skins/character_object_info.hpp"

#include <string>

#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "flow/sound_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "progression/skins/character_selection.hpp"
#include "services/analytics_events.hpp"

namespace tt {

void CharacterObjectInfo::Start() {
    // Wired once, however often the tab is shown: one tap runs one action.
    Ref<CharacterObjectInfo> self(this);
    if (auto* button = GetComponent<Button>())
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    if (buyButton)
        buyButton->onClick.AddListener([self] {
            if (self) self->BuyCharacterSkin();
        });
    if (selectButton)
        selectButton->onClick.AddListener([self] {
            if (self) self->buttonSelect();
        });
}

bool CharacterObjectInfo::isCurrentCharacterLocked() const { return GameData::IsCharacterUnlocked(index); }
bool CharacterObjectInfo::isCurrentCharacterPurchased() const { return GameData::IsCharacterPurchased(index); }
bool CharacterObjectInfo::isCurrentCharacterSelected() const {
    return PlayerPrefs::GetString(stored_keys::kCharacterName) == skinName;
}

bool CharacterObjectInfo::OnPreview() const {
    return _characterSelection && _characterSelection->previousSelectedObject.Get() == this;
}

// Clears the buttons of every entry, not just this one's, so those of the entry previewed before
// go away too. Both callers have passed OnPreview, so the selection is set by then.
void CharacterObjectInfo::HideAllActions() const {
    if (!_characterSelection) return;
    for (const Ref<CharacterObjectInfo>& entry : _characterSelection->allAttires) {
        if (!entry) continue;
        if (entry->buyButton) entry->buyButton->gameObject().SetActive(false);
        if (entry->selectButton) entry->selectButton->gameObject().SetActive(false);
    }
    if (SELECTEDObject) SELECTEDObject->SetActive(false);
    if (LOCKEDObject) LOCKEDObject->SetActive(false);
}

void CharacterObjectInfo::OnClick() {
    auto* selection = _characterSelection.Get();
    if (!selection) return;
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    // Tells the delayed reselect in CharacterSelection::OnEnable that the player has chosen, so it
    // leaves this preview alone.
    ++selection->m_taps;
    selection->PreviewCurrentCharacter(skinName);
    if (selection->bunnyname) selection->bunnyname->text = skinName_show;
    // Must come before RefreshAll: OnPreview reads it to decide which entry shows its actions.
    selection->previousSelectedObject = this;
    selection->currentSkin = skinName;
    // The price is looked up as child 1, so a button with fewer than two children is left as it
    // is.
    if (buyButton && buyButton->transform().childCount() > 1)
        if (auto* price = buyButton->transform().GetChild(1)->gameObject().GetComponent<Text>())
            price->text = std::to_string(characterCost);
    selection->RefreshAll();
}

void CharacterObjectInfo::buttonSelect() {
    // Only an owned outfit offers this button; a stale press on another changes nothing.
    if (!_characterSelection || !isCurrentCharacterPurchased()) return;
    SetCurrentCharacter(skinName);
}

void CharacterObjectInfo::BuyCharacterSkin() {
    auto* data = GameData::Instance();
    // Goes on when the outfit is unlocked: isCurrentCharacterLocked() returns GameData's
    // IsCharacterUnlocked.
    if (!data || !isCurrentCharacterLocked()) return;
    // Coins equal to the cost are enough: with a cost of 500, 499 coins lead to the shop tab and
    // 500 go on to the purchase.
    if (data->Coin() < characterCost) {
        if (auto* bar = MapBottomController::Instance.Get()) {
            bar->currentSelectedIndex = MapBottomController::kShopTab;
            bar->SelectMe();
        }
        return;
    }
    // A refused purchase ends here, before the sound and before the outfit is put on.
    if (!data->PurchaseCharacter(index, characterCost)) return;
    if (SoundController::I) SoundExt::PlaySound(SoundController::I->coinCredit);
    SetCurrentCharacter(skinName);
}

void CharacterObjectInfo::SetCurrentCharacter(const std::string& characterName) {
    // Stored first, because SetCharacterToLastSelected reads the choice back from GameData.
    GameData::SetCharacterSelect(characterName);
    if (auto* analytics = AnalyticsEvents::instance.Get()) analytics->CheckCharacterUnlocked(characterName);
    SetCharacterToLastSelected();
}

// Works from the stored choice, not from this entry, so any entry may be asked. If no entry
// carries the stored outfit, previousSelectedObject becomes null: the name stays as it was and no
// entry shows actions.
void CharacterObjectInfo::SetCharacterToLastSelected() {
    auto* selection = _characterSelection.Get();
    if (!selection) return;
    selection->currentSkin = GameData::SelectedCharacter();
    selection->previousSelectedObject = selection->EntryOf(selection->currentSkin);
    if (auto* worn = selection->previousSelectedObject.Get())
        if (selection->bunnyname) selection->bunnyname->text = worn->skinName_show;
    selection->SetSkin();
    selection->RefreshAll();
}

void CharacterObjectInfo::SetUnlock() {
    if (lockObject) lockObject->SetActive(false);
    if (bunnyPreviewImage) bunnyPreviewImage->color = whiteColor;
}

void CharacterObjectInfo::SetLock() {
    if (lockObject) lockObject->SetActive(true);
    if (bunnyPreviewImage) bunnyPreviewImage->color = grayColor;
    // The locked note and its hint are shared, so an entry off the preview stops here and does not
    // overwrite them.
    if (!OnPreview()) return;
    HideAllActions();
    if (lockedHint) lockedHint->text = howToGet;
    if (LOCKEDObject) LOCKEDObject->SetActive(true);
}

void CharacterObjectInfo::StartRefreshData() {
    isUnlocked = isCurrentCharacterLocked();
    isPurchased = isCurrentCharacterPurchased();
    isThisCharacterSelectedInGame = isCurrentCharacterSelected();
    const bool shown = OnPreview();
    if (isUnlocked)
        SetUnlock();
    else
        SetLock();
    if (insideObjectSelected) insideObjectSelected->SetActive(isThisCharacterSelectedInGame);
    // Worn is tested before owned, so an outfit that is both gets GreenBorder.
    SpritePtr look = noBorder;
    if (isThisCharacterSelectedInGame)
        look = GreenBorder;
    else if (isPurchased)
        look = BlueBorder;
    if (frame) frame->sprite = look;
    // A locked entry is finished, as SetLock has shown its note already; an entry off the preview
    // must leave the shared widgets alone.
    if (!isUnlocked || !shown) return;
    HideAllActions();
    if (isThisCharacterSelectedInGame) {
        if (SELECTEDObject) SELECTEDObject->SetActive(true);
        if (_characterSelection && _characterSelection->bunnyname) _characterSelection->bunnyname->text = skinName_show;
    } else if (isPurchased) {
        if (selectButton) selectButton->gameObject().SetActive(true);
    } else if (buyButton) {
        buyButton->gameObject().SetActive(true);
    }
}

}  // namespace tt
