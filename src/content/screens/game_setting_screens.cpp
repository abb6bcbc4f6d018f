// The game's own settings and the question before the game ends.
#include <string>

#include "content/screens/level_screens.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "flow/ui/global_game_quit_popup.hpp"
#include "flow/ui/settings_popup.hpp"
#include "platform/resources.hpp"
#include "platform/ui/canvas.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

// Builds the card and points the popup component's fields at its widgets. No listener is added
// here, so what the close, privacy and contact buttons do is left to SettingsPopup.
GameObject& BuildSettings(Transform* parent) {
    Dialog d("SettingPopup", parent, theme::CardSize::Medium, "Settings");
    auto& popup = d.root.AddComponent<SettingsPopup>();
    popup.UILayer = eUILayer::Popup;
    // Its own drawing group, over the map.
    auto& canvas = d.root.AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "UI";
    canvas.sortingOrder = 5;
    popup.ButtonClose = &d.CloseButton();
    SoundSwitchRows(d, popup.switches);
    popup.buttonPrivacy = &d.Action("Privacy", "Privacy", true);
    popup.buttonContactUs = &d.Action("Contact", "Contact us", true);
    return d.End();
}

GameObject& BuildGameQuit(Transform* parent) {
    Dialog d("GlobalGameQuitPopup", parent, theme::CardSize::Medium, "Quit game?");
    auto& popup = d.root.AddComponent<GlobalGameQuitPopup>();
    popup.UILayer = eUILayer::Popup;
    popup.ButtonClose = &d.CloseButton();
    d.Icon("Bunny", "🐰", 170);
    d.Line("Question", "Your progress is saved.", TextRole::Line);
    // Two of these with the 40 gap take 300 + 40 + 300 = 640 units, so both answers fit in one
    // row. That is why they are made with HouseButton and joined in a StackRow, not with a
    // d.Action each.
    constexpr Vec2 kHalfButton{300, 124};
    popup.buttonQuit = &HouseButton("Quit", d.card, "Quit", false, kHalfButton);
    Button& stay = HouseButton("Stay", d.card, "Stay", true, kHalfButton);
    // The listener captures a Ref and tests it on each click, so a click with no popup behind it
    // does nothing.
    Ref<GlobalGameQuitPopup> quit(popup);
    stay.onClick.AddListener([quit] {
        if (quit) quit->OnButtonCloseClick();
    });
    d.Add(StackRow::WithGap(40).Add(RectOf(popup.buttonQuit->gameObject())).Add(RectOf(stay.gameObject())));
    return d.End();
}

}  // namespace

// Hands over the builder functions uncalled, each under its path, so no popup is built by this
// call itself.
void RegisterGameSettingScreens() {
    Resources::Register(std::string(GlobalInfo::UISettingPopup), BuildSettings);
    Resources::Register(std::string(GlobalInfo::UIGlobalGameQuitPopup), BuildGameQuit);
}

}  // namespace tt
