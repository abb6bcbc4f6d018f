#include "content/screens/lives_screens.hpp"

#include <string>

#include "content/screens/popup_look.hpp"
#include "content/screens/screen_parts.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_config.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "progression/lives/live_popup.hpp"
#include "progression/lives/live_view.hpp"
#include "progression/lives/sub_life_popup.hpp"

namespace tt {
namespace {

using namespace screen_parts;

constexpr const char* kHeart = "❤️";
constexpr const char* kHeartEmpty = "🤍";

// Drawn at 1 / 1.25 of its shown size: the popup's entrance ends at scale 1.25.
constexpr Vec2 kLiveCardSize{760, 620};

GameObject& BuildLivePopup(Transform* parent) {
    GameObject& root = PopupRoot("LivePopup", parent);
    auto& popup = root.AddComponent<LivePopup>();
    popup.UILayer = eUILayer::Popup;
    Text* title = nullptr;
    RectTransform& card = Card(root, kLiveCardSize, "Lives", &title);
    popup._txtTitle = title;
    popup.heartFull = MakeEmojiSprite("Heart", kHeart);
    popup.heartEmpty = MakeEmojiSprite("HeartEmpty", kHeartEmpty);

    RectTransform& notFull = UiElement("NotFull", card, {0.5f, 0.5f}, {0, -60}, {kLiveCardSize.x, 500});
    popup._notFullPanel = &notFull.gameObject();
    for (int i = 0; i < GameConfig::MaxLife; ++i) {
        RectTransform& heart = UiElement(("Heart" + std::to_string(i + 1)).c_str(), notFull, {0.5f, 0.5f},
                                         {(static_cast<float>(i) - 2) * 118, 150}, {104, 104});
        popup._hearts.push_back(&Emoji(heart, kHeart));
    }
    popup._txtLive1 = &AddText(UiElement("Lives", notFull, {0.5f, 0.5f}, {-200, 50}, {120, 70}), "",
                               theme::kHeadingSize, theme::kHeart, true, Text::Alignment::Right);
    AddText(UiElement("Of", notFull, {0.5f, 0.5f}, {-120, 50}, {60, 70}), "/5", theme::kBodySize * 0.8f,
            theme::kInkSoft, true, Text::Alignment::Left);
    AddText(UiElement("Next", notFull, {0.5f, 0.5f}, {40, 50}, {220, 70}), "Next life", theme::kBodySize * 0.8f,
            theme::kInkSoft, false, Text::Alignment::Right);
    popup._txtTime = &AddText(UiElement("Time", notFull, {0.5f, 0.5f}, {250, 50}, {190, 70}), "", theme::kBodySize,
                              theme::kInk, true, Text::Alignment::Left);
    RectTransform& buy = UiElement("Buy", notFull, {0.5f, 0.5f}, {0, -110}, {500, 124});
    popup._buttonBuy = &AddButton(buy, "Refill", true);
    buy.GetChild(0)->gameObject().GetComponent<Text>()->text = "Refill all";
    buy.GetChild(0)->SetLocalPosition({-60, 4, 0});
    RectTransform& price = UiElement("Price", buy, {1, 0.5f}, {-90, 4}, {150, 90});
    RectTransform& coin = UiElement("CoinIcon", price, {0, 0.5f}, {0, 0}, {56, 56});
    coin.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("CoinIcon", Sprite::Shape::Circle, {64, 64}, theme::kCoin, theme::kCoinRim, 5);
    popup._txtCoinValue =
        &AddText(UiElement("Value", price, {0.5f, 0.5f}, {34, 0}, {110, 80}), "250", theme::kBodySize * 0.9f,
                 theme::kButtonText, true, Text::Alignment::Left);
    popup._buttonClose1 = &CloseButton(card);

    RectTransform& full = UiElement("Full", card, {0.5f, 0.5f}, {0, -60}, {kLiveCardSize.x, 500});
    popup._fullPanel = &full.gameObject();
    Emoji(UiElement("BigHeart", full, {0.5f, 0.5f}, {0, 110}, {200, 200}), kHeart);
    popup._txtLive2 = &AddText(UiElement("Lives", full, {0.5f, 0.5f}, {0, 110}, {200, 120}), "",
                               theme::kHeadingSize, theme::kButtonText, true);
    AddText(UiElement("Note", full, {0.5f, 0.5f}, {0, -30}, {680, 80}), "Your lives are full!", theme::kBodySize,
            theme::kInk, true);
    popup._buttonClose2 =
        &AddButton(UiElement("Ok", full, {0.5f, 0.5f}, {0, -150}, theme::kButtonSize), "Play on");
    full.gameObject().SetActive(false);
    return screens::End(root);
}

GameObject& BuildSubLifePopup(Transform* parent) {
    GameObject& root = PopupRoot("SubLifePopup", parent);
    auto& popup = root.AddComponent<SubLifePopup>();
    popup.UILayer = eUILayer::Popup;
    RectTransform& card = Card(root, {620, 380}, "Lives");
    Emoji(UiElement("Heart", card, {0, 0.5f}, {110, -50}, {150, 150}), kHeart);
    popup._txtLive = &AddText(UiElement("Lives", card, {0, 0.5f}, {110, -50}, {150, 100}), "", theme::kHeadingSize,
                              theme::kButtonText, true);
    AddText(UiElement("Next", card, {0.5f, 0.5f}, {70, -10}, {380, 70}), "Next life in", theme::kBodySize * 0.8f,
            theme::kInkSoft, false);
    popup._txtTime = &AddText(UiElement("Time", card, {0.5f, 0.5f}, {70, -85}, {380, 80}), "", theme::kHeadingSize,
                              theme::kInk, true);
    return screens::End(root);
}

}  // namespace

void RegisterLivesScreens() {
    Resources::Register(std::string(GlobalInfo::UILivePopup), BuildLivePopup);
    Resources::Register(std::string(kSubLifePopupPath), BuildSubLifePopup);
}

void AddLivesPill(RectTransform& topBar) {
    // Just under the bar's left end, below the hero, so the bar's own buttons keep their places.
    RectTransform& pill = UiElement("Lives", topBar, {0, 0}, {170, -50}, {300, 88});
    pill.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "LivesPill", Sprite::Shape::RoundedRect, {150, 44}, theme::kBar, theme::kOutline, 1, Color::Clear(), 0.5f);
    // The pill is the add-lives button: it opens the refill popup.
    pill.gameObject().AddComponent<Button>().onClick.AddListener([] { CanvasManager::Push(GlobalInfo::UILivePopup); });
    Emoji(UiElement("Heart", pill, {0, 0.5f}, {48, 0}, {84, 84}), kHeart);
    auto& view = pill.gameObject().AddComponent<LiveView>();
    view._txtLive = &AddText(UiElement("Count", pill, {0, 0.5f}, {48, 2}, {84, 84}), "", theme::kBodySize * 0.8f,
                             theme::kButtonText, true);
    view._txtTime = &AddText(UiElement("Time", pill, {0, 0.5f}, {190, 0}, {190, 80}), "", theme::kBodySize * 0.85f,
                             theme::kInk, true);
}

}  // namespace tt
