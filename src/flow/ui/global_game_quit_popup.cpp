/*
 * Asks for confirmation before the program ends. GameQuitRequest turns a user's quit request into
 * this popup, and the popup's quit button saves the settings and then requests the real quit.
 */
#include "flow/ui/global_game_quit_popup.hpp"

#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/world.hpp"

namespace tt {

void GlobalGameQuitPopup::Awake() {
    OnClick(ButtonClose, *this, &GlobalGameQuitPopup::OnButtonCloseClick);
    OnClick(buttonQuit, *this, &GlobalGameQuitPopup::ButtonQuitClick);
}

void GlobalGameQuitPopup::OnEnable() {
    LevelPopup::OnEnable();
    PlayStandardEntrance();
}

void GlobalGameQuitPopup::ButtonQuitClick() {
    if (!Act()) return;
    Click();
    // Everything reaches the disk before the program ends.
    PlayerPrefs::Save();
    World::Current().RequestQuit();
}

void GlobalGameQuitPopup::OnButtonCloseClick() {
    if (!Act()) return;
    CloseClick();
    CanvasManager::PopSelf(*this, false);
}

// True means the question has taken over the request; false lets the quit go ahead. The validity
// check comes first because instance() would otherwise create a manager.
bool GameQuitRequest::OnQuitRequestedByUser() {
    if (!CanvasManager::IsInstanceValid()) return false;
    if (CanvasManager::IsSpecificUIShown(GlobalInfo::UIGlobalGameQuitPopup)) return true;
    return CanvasManager::Push(GlobalInfo::UIGlobalGameQuitPopup) != nullptr;
}

}  // namespace tt
