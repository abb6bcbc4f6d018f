/*
 * Keeps one chosen tab of the bottom bar and makes the highlight, the tab screens, the top panel
 * and the shop popup agree with it. A click writes currentSelectedIndex and then calls SelectMe,
 * which opens the shop if needed and passes on to SetNewIndex; a caller that picks a tab must keep
 * that order. Update watches for the shop popup closing. Level events show or hide the bar's
 * children, and banner events shift the bar.
 */
#include "progression/menu/map_bottom_controller.hpp"

#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progression/map/story_menu.hpp"
#include "services/ad_manager.hpp"

namespace tt {

void BottomButtonIdentifier::Start() {
    if (auto* button = gameObject().GetComponent<Button>()) {
        Ref<BottomButtonIdentifier> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ButtonClick();
        });
    }
}

void BottomButtonIdentifier::ButtonClick() {
    auto* bar = MapBottomController::Instance.Get();
    if (!bar) return;
    bar->currentSelectedIndex = thisIndex;
    bar->SelectMe();
}

void MapBottomController::OnEnable() {
    Listen(LevelManager::OnMapState, [this] { BottomPart(true); });
    Listen(LevelManager::OnEnterGame, [this] { BottomPart(false); });
    Listen(AdManager::OnBannerPresenceChanged, [this](bool present) { BottomBarPositionChange(present); });
    // The event tells of later changes; a banner already present has to be asked for here.
    BottomBarPositionChange(AdManager::instance && AdManager::instance->BannerPresent());
    // Every showing opens on the map.
    currentSelectedIndex = kMapTab;
    SetNewIndex();
}

void MapBottomController::Update() {
    // The shop is a popup over the map: closed, the bar goes back to the map.
    if (currentSelectedIndex == kShopTab && !CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup)) {
        currentSelectedIndex = kMapTab;
        SetNewIndex();
    }
}

void MapBottomController::SelectMe() {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    // The push comes before SetNewIndex, and a failed one falls back to the map; otherwise the
    // shop would be chosen with no popup, which Update takes as closed.
    if (currentSelectedIndex == kShopTab && !CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup) &&
        !CanvasManager::Push(GlobalInfo::UIShopPopup))
        currentSelectedIndex = kMapTab;
    SetNewIndex();
}

void MapBottomController::SetNewIndex(bool isMapScreenMoving, int level) {
    // Highlight uses the index unchecked on arrays of kTabCount entries, so a bad value is
    // replaced first: 7 becomes 2, the map.
    if (currentSelectedIndex < 0 || currentSelectedIndex >= kTabCount) currentSelectedIndex = kMapTab;
    Highlight(isActiveAndEnabled());
    for (int tab = 0; tab < kTabCount; ++tab)
        if (tabScreens[static_cast<std::size_t>(tab)])
            tabScreens[static_cast<std::size_t>(tab)]->SetActive(tab == currentSelectedIndex);
    if (topPanel) topPanel->SetActive(currentSelectedIndex == kMapTab);
    // The shop popup closes when another tab is chosen.
    if (currentSelectedIndex != kShopTab && CanvasManager::IsInstanceValid() &&
        CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup))
        CanvasManager::Pop(GlobalInfo::UIShopPopup);
    if (isMapScreenMoving)
        if (auto* map = StoryMenu::Instance.Get()) map->FocusMaxLevel(level, true);
}

void MapBottomController::Highlight(bool animated) {
    const auto tab = static_cast<std::size_t>(currentSelectedIndex);
    if (selectedPopupName) selectedPopupName->text = buttonTitles[tab];
    if (selectedPopupImage) selectedPopupImage->sprite = buttonIcons[tab];
    // Positions in allButtons must match the tab numbers; the chosen tab's own button is hidden
    // while the highlight stands in for it.
    for (std::size_t i = 0; i < allButtons.size(); ++i)
        if (allButtons[i]) allButtons[i]->gameObject().SetActive(static_cast<int>(i) != currentSelectedIndex);
    if (!purpleButton) return;
    const Vec2 target{anchorPositions[tab], purpleButton->anchoredPosition.y};
    if (animated)
        DOAnchorPos(*purpleButton, target, kHighlightSeconds);
    else
        purpleButton->anchoredPosition = target;
}

void MapBottomController::BottomPart(bool state) {
    // Showing turns on every direct child, including a chosen tab's button among them, so
    // Highlight then hides that button again, without a slide.
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(state);
    if (state) Highlight(false);
}

void MapBottomController::BottomBarPositionChange(bool bannerShown) {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform()))
        rect->anchoredPosition = {0, bannerShown ? AdManager::kBannerBarShift : 0};
}

}  // namespace tt
