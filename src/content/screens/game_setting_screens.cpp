// The game's own settings and the question before the game ends.
#include <string>

#include "content/screens/level_screens.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "flow/ui/global_game_quit_popup.hpp"
#include "flow/ui/settings_popup.hpp"
#include "platform/resources.hpp"
#include "platform/ui/canvas.hpp"

namespace tt {
namespace {

using namespace screens;

// Lays out the settings card and passes its controls to SettingsPopup through its fields. No
// listener is attached here, so a control that isn't stored in its field has no link to the popup.
GameObject& BuildSettings(Transform* parent) {
    GameObject& root = BeginRoot("SettingPopup", parent, false);
    auto& popup = root.AddComponent<SettingsPopup>();
    popup.UILayer = eUILayer::Popup;
    // Its own drawing group, over the map.
    auto& canvas = root.AddComponent<Canvas>();
    // The layer and order set below belong to this canvas, so the popup is sorted by them and not
    // by its place under the parent.
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "UI";
    canvas.sortingOrder = 5;
    RectTransform& panel = AddPanel(root, {820, 860}, "Settings");
    popup.ButtonClose = &AddCloseButton(panel);
    // Each switch shares its x with its label, which stands 120 lower; move the two together.
    popup.switches.soundBtn = &AddSwitch("Sound", panel, {-150, 170}, "🔊");
    popup.switches.musicBtn = &AddSwitch("Music", panel, {150, 170}, "🎵");
    AddLine("SoundLabel", panel, {-150, 50}, {240, 50}, "Sound", 36, theme::kInkSoft, true);
    AddLine("MusicLabel", panel, {150, 50}, {240, 50}, "Music", 36, theme::kInkSoft, true);
    popup.buttonPrivacy = &AddAction("Privacy", panel, {0, -100}, "Privacy", true);
    popup.buttonContactUs = &AddAction("Contact", panel, {0, -250}, "Contact us", true);
    return End(root);
}

GameObject& BuildGameQuit(Transform* parent) {
    GameObject& root = BeginRoot("GlobalGameQuitPopup", parent, false);
    auto& popup = root.AddComponent<GlobalGameQuitPopup>();
    popup.UILayer = eUILayer::Popup;
    RectTransform& panel = AddPanel(root, {820, 700}, "Quit game?");
    popup.ButtonClose = &AddCloseButton(panel);
    AddIcon("Bunny", panel, {0.5f, 0.5f}, {0, 110}, 170, "🐰");
    AddLine("Question", panel, {0, -20}, {760, 60}, "Your progress is saved.", 40, theme::kInk);
    // Quit and Stay are 300 wide and centred at -170 and 170, which leaves 40 between them.
    popup.buttonQuit = &AddAction("Quit", panel, {-170, -180}, "Quit", false, {300, 124});
    // Stay has no field in the popup, so its press is wired here to the popup's close handler. The
    // Ref is tested first, in case the popup is gone by then.
    Ref<GlobalGameQuitPopup> quit(popup);
    AddAction("Stay", panel, {170, -180}, "Stay", true, {300, 124}).onClick.AddListener([quit] {
        if (quit) quit->OnButtonCloseClick();
    });
    return End(root);
}

}  // namespace

// Stores the two builders under their paths; a builder runs later, with the parent its screen is
// to go under.
void RegisterGameSettingScreens() {
    Resources::Register(std::string(GlobalInfo::UISettingPopup), BuildSettings);
    Resources::Register(std::string(GlobalInfo::UIGlobalGameQuitPopup), BuildGameQuit);
}

}  // namespace tt
