#include "progression/skins/new_skin_unlock_popup.hpp"

#include <any>

#include "common/skins.hpp"
#include "flow/game_data.hpp"
#include "flow/game_helper.hpp"
#include "flow/global_info.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tt {
// No drawing group of its own: on the Popup layer it stands over the map already, and the house
// advert that may open with it (AlwaysOnTop) must stay over it.
void NewSkinUnlockPopup::Awake() { instance = this; }

void NewSkinUnlockPopup::Start() {
    Ref<NewSkinUnlockPopup> self(this);
    if (getBtn)
        getBtn->onClick.AddListener([self] {
            if (self && self->CanAct()) self->GetAttire();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseClick();
        });
}

void NewSkinUnlockPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (getBtn) getBtn->gameObject().SetActive(true);
    if (selectedObject) selectedObject->SetActive(false);
    PlayEntrance({0.95f, 1.1f, 1.1f}, 1.05f, 0.9f, 1.0f);
    for (const std::any& param : initParams)
        if (const auto* skin = std::any_cast<skins::Skin>(&param)) {
            attire_info = {skin->index, skin->id, skin->cost, skin->displayName};
            // The price the offer was made at, on the get button.
            if (getBtn && getBtn->transform().childCount() > 1)
                if (auto* price = getBtn->transform().GetChild(1)->gameObject().GetComponent<Text>())
                    price->text = std::to_string(skin->cost);
            UpdateInfo(skin->id, skin->index);
            return;
        }
    Log::Error("new-skin popup: opened without an outfit to offer");
}

void NewSkinUnlockPopup::UpdateInfo(const std::string& characterName, int index) {
    GameData::SetCharacterUnlocked(index, characterName);
    if (attire_img) GameHelper::SetSkin(*attire_img, characterName);
    if (attireName) attireName->text = attire_info.attireName_show;
}

void NewSkinUnlockPopup::GetAttire() {
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I->clickOnClose, 0.1f);
    auto* data = GameData::Instance();
    if (!data) return;
    if (data->Coin() < attire_info.attireCost) {
        // Pushed after it on the same layer, the shop opens over it.
        CanvasManager::Push(GlobalInfo::UIInGameShopPopup);
        return;
    }
    if (!data->PurchaseCharacter(attire_info.attireIndex, attire_info.attireCost)) return;
    if (getBtn) getBtn->gameObject().SetActive(false);
    if (selectedObject) selectedObject->SetActive(true);
}

void NewSkinUnlockPopup::OnCloseClick() {
    if (!Act()) return;
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I->clickOnClose, 0.1f);
    CanvasManager::PopSelf(*this, false);
}

}  // namespace tt
