/*
 * Shows the offered level and starts it, turning a press of play into a spent life and a loaded
 * board. Opening clears the booster choices held on the GameManager, and BoosterSelect then
 * changes them there, so ShowState redraws from that shared state and the popup keeps no copy.
 * ButtonPlayClick refuses in order, for an unreadable level and then for no lives, before it
 * changes any data. Only after those checks does it spend the life, run the callback, pop the
 * menus and load the level.
 */
#include "flow/ui/start_popup.hpp"

#include <string>

#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tt {

void StartPopup::Awake() {
    Ref<StartPopup> self(this);
    OnClick(ButtonClose, *this, &StartPopup::ButtonCloseClick);
    OnClick(ButtonPlay, *this, &StartPopup::ButtonPlayClick);
    // Switches count from 0 and PreLevelBooster from 1, hence i + 1: index 1 selects Hat. A press
    // does nothing once the popup is gone.
    for (int i = 0; i < static_cast<int>(boosterToggles.size()); ++i)
        if (boosterToggles[static_cast<std::size_t>(i)])
            boosterToggles[static_cast<std::size_t>(i)]->onClick.AddListener([self, i] {
                if (self) self->BoosterSelect(i + 1);
            });
    // Keeps the life count and the no-lives text right when lives change while the popup is open.
    Listen(GameData::OnLifeChanged, [self](bool) {
        if (self) self->ShowState();
    });
}

void StartPopup::OnEnable() {
    LevelPopup::OnEnable();
    const auto* data = GameData::Instance();
    if (TxtLevel) TxtLevel->text = "Level " + std::to_string(data ? data->CurLevelView() : 1);
    // Every start chooses its pre-level boosters afresh.
    if (auto* gm = GameManager::instance.Get()) {
        gm->bombBoosterActive = false;
        gm->oneTypeRemoveBoosterActive = false;
        gm->selectedBoosterType = Boosters::None;
    }
    // Comes after the reset above, so the highlights start switched off.
    ShowState();
    PlayStandardEntrance();
}

// The cast matches only a std::function<void()> exactly; a bare lambda in the parameters is
// ignored and the callback stays as it was.
void StartPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (!initParams.empty())
        if (const auto* callback = std::any_cast<std::function<void()>>(&initParams.front()))
            _callbackOnPressPlay = *callback;
}

void StartPopup::ShowState() {
    const auto* data = GameData::Instance();
    const int lives = data ? data->Life() : 0;
    if (_txtLives) _txtLives->text = std::to_string(lives);
    // With no lives Play stays pressable: it opens the lives popup and its refill.
    if (ButtonPlay) ButtonPlay->interactable = true;
    if (_txtNoLives) _txtNoLives->gameObject().SetActive(lives <= 0);
    const auto* gm = GameManager::instance.Get();
    // Same order as boosterToggles, since the loop below pairs them by index. Without a game
    // manager nothing is highlighted.
    const std::array<bool, 3> chosen{gm && gm->bombBoosterActive, gm && gm->selectedBoosterType == Boosters::Hat,
                                     gm && gm->oneTypeRemoveBoosterActive};
    for (std::size_t i = 0; i < boosterToggles.size(); ++i)
        if (boosterToggles[i])
            if (Transform* highlight = boosterToggles[i]->transform().ChildAtPath({0}))
                highlight->gameObject().SetActive(chosen[i]);
}

void StartPopup::BoosterSelect(int booster) {
    auto* gm = GameManager::instance.Get();
    if (!gm || !CanAct()) return;
    Click();
    switch (booster) {
        case Bomb: gm->bombBoosterActive = !gm->bombBoosterActive; break;
        case Hat:
            // The hat is a board mode; another mode already chosen keeps it off.
            if (gm->selectedBoosterType == Boosters::None)
                gm->selectedBoosterType = Boosters::Hat;
            else if (gm->selectedBoosterType == Boosters::Hat)
                gm->selectedBoosterType = Boosters::None;
            break;
        case RemoveOneType: gm->oneTypeRemoveBoosterActive = !gm->oneTypeRemoveBoosterActive; break;
        default: return;
    }
    ShowState();
}

void StartPopup::ButtonPlayClick() {
    if (!CanAct()) return;
    Click();
    GameData* data = GameData::Instance();
    auto* lm = LevelManager::Instance.Get();
    if (!data || !lm) return;
    // The player's number counts from 1, while ReadyLevel and LoadLevel take it less one: level 5
    // is loaded as 4.
    const int number = data->CurLevelView();
    // A level that cannot be read costs nothing: the notice card says so over the map.
    if (!lm->ReadyLevel(number - 1)) {
        if (Act()) CanvasManager::PopSelf(*this, false);
        return;
    }
    if (data->Life() <= 0) {
        // No life is spent and no level starts; the popup stays unless the lives popup takes over.
        if (CanvasManager::Push(GlobalInfo::UILivePopup) && Act()) CanvasManager::PopSelf(*this, false);
        return;
    }
    // From here on the popup is being left, so a refusal must come before the life is spent.
    if (!Act()) return;
    LogStart();
    // The check above leaves at least one life here, so the last one goes from 1 to 0 and never
    // below.
    data->SetLife(data->Life() - 1);
    if (SoundController::I) SoundController::I->StopBackgroundMusic();
    if (_callbackOnPressPlay) {
        // The member is emptied before the call, so the callback cannot be run a second time from
        // within itself. A moved-from std::function has no guaranteed value, hence the explicit
        // nullptr.
        auto callback = std::move(_callbackOnPressPlay);
        _callbackOnPressPlay = nullptr;
        callback();
    }
    CanvasManager::PopAllLayer(eUILayer::Menu);
    CanvasManager::PopSelf(*this, false);

    if (auto* gm = GameManager::instance.Get()) {
        if (gm->BG) DOScale(gm->BG->transform(), Vec3{1.1f, 1.1f, 1}, 0.001f);
        const int chapter = GameManager::ChapterOfLevel(number, -1);
        // With no chapter found (-1), the chapter number and the background picture stay as they
        // were.
        if (chapter >= 0) {
            gm->chapterNo = chapter;
            if (gm->BG && chapter < static_cast<int>(gm->chapterBG_before.size()))
                gm->BG->sprite = gm->chapterBG_before[static_cast<std::size_t>(chapter)];
        }
    }
    // A win's first completion sets this flag; clearing it keeps that credit from carrying over
    // into the new level.
    lm->creditCoin = false;
    data->SetCurLevelIndex(number);
    lm->LoadLevel(data->CurLevelIndex() - 1);
}

void StartPopup::ButtonCloseClick() {
    if (!Act()) return;
    CloseClick();
    CanvasManager::PopSelf(*this, false);
    // With no map under it this is the first screen: leaving it asks whether to quit the game.
    if (CanvasManager::OpenedMenus(eUILayer::Menu).empty()) CanvasManager::Push(GlobalInfo::UIGlobalGameQuitPopup);
}

std::string_view StartPopup::Path() const { return GlobalInfo::UIStartPopup; }

// Path is virtual, so a derived popup brings itself back rather than this one.
void StartPopup::OnLivePopupClose() { CanvasManager::Push(Path()); }

}  // namespace tt
