/*
 * Registers one card layout under two screen paths, as the win screen and as the out-of-space
 * screen. The flag won, fixed at registration, is copied into each popup built and decides the
 * button, the line and what follows a press. Init writes the line when the popup is shown; Act
 * closes the card and hands over to LevelRoad, which goes on or retries.
 */
#include "content/plain_result_popups.hpp"

#include <string>

#include "progression/level_road.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "services/win_interstitial.hpp"

namespace tt {
namespace {

// A Menu-layer screen, so it closes any popup; the dimmed backdrop takes the presses that would
// otherwise reach the board.
class PlainResultPopup : public BaseUIMenu {
public:
    bool won = false;
    Ref<Text> line;

    void Init(const InitParams& initParams) override {
        (void)initParams;
        const auto* levels = LevelManager::Instance.Get();
        // levelNum counts from 0 and the text from 1, so levelNum 4 reads "Level 5 cleared".
        // Without a level manager the number is 0.
        const int number = levels ? levels->levelNum + 1 : 0;
        if (line) line->text = won ? "Level " + std::to_string(number) + " cleared" : "The tray is full";
        PlayStandardEntrance();
    }

    // The order matters: the interstitial is asked for first, and only after a win, then the card
    // is popped, and only then does the road move on. Without a LevelRoad the card still closes
    // and nothing else happens.
    void Act() {
        if (won) ShowWinInterstitialIfDue();
        CanvasManager::PopSelf(*this, false);
        auto* road = LevelRoad::instance.Get();
        if (!road) return;
        if (won)
            road->ContinueAfterWin();
        else
            road->Retry();
    }
};

void RegisterResultPopup(std::string_view path, std::string_view title, bool won) {
    // Names the object after the last part of the path: "a/b/Card" gives "Card". A path without a
    // slash is used whole, because npos + 1 wraps to 0.
    const std::string name(path.substr(path.find_last_of('/') + 1));
    // The factory runs later than this function, so it captures its own strings and not the views
    // passed in.
    const std::string heading(title);
    Resources::Register(std::string(path), [name, heading, won](Transform* parent) -> GameObject& {
        GameObject& root = GameObject::Create(name, parent, true);
        RectOf(root).StretchToParent();
        root.AddComponent<Image>().color = theme::kDim;
        auto& popup = root.AddComponent<PlainResultPopup>();
        popup.UILayer = eUILayer::Menu;
        // Must be set before Init runs, since Init picks the line by it.
        popup.won = won;

        RectTransform& panel = UiElement("Panel", root.transform(), {0.5f, 0.55f}, {0, 0}, {860, 560});
        panel.gameObject().AddComponent<Image>().sprite =
            MakeShapeSprite("ResultCard", Sprite::Shape::RoundedRect, {215, 140}, theme::kCard, theme::kOutline, 2,
                            theme::kCardShade, theme::kCardRadius);
        AddText(UiElement("Title", panel, {0.5f, 0.5f}, {0, 150}, {800, 130}), heading, theme::kTitleSize, theme::kInk,
                true);
        popup.line = &AddText(UiElement("Line", panel, {0.5f, 0.5f}, {0, 30}, {800, 80}), "", theme::kBodySize,
                              theme::kInk, false);
        Button& button = AddButton(UiElement(won ? "Continue" : "TryAgain", panel, {0.5f, 0.5f}, {0, -150},
                                             theme::kButtonSize),
                                   won ? "Continue" : "Try again");
        Ref<PlainResultPopup> self(popup);
        button.onClick.AddListener([self] {
            if (self) self->Act();
        });
        return root;
    });
}

}  // namespace

void RegisterPlainResultPopups() {
    RegisterResultPopup(GlobalInfo::UIWinPopup, kWinTitle, true);
    RegisterResultPopup(GlobalInfo::UIOutOfSpacePopup, kOutOfSpaceTitle, false);
}

}  // namespace tt
