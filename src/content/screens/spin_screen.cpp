#include "content/screens/spin_screen.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "content/screens/popup_look.hpp"
#include "content/screens/screen_parts.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "progression/spin/spin_popup.hpp"

namespace tt {
namespace {

using namespace screen_parts;

constexpr float kWheelSize = 760;
constexpr int kWheelPixels = 512;
// Degrees a second: the two warm-up turns take 0.8 s, the ten turns onto the slot about 4.2 s.
constexpr float kWheelSpeed = 900;
constexpr const char* kNoWinGlyph = "💨";

std::uint32_t Pack(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// The wheel's face: one coloured wedge per slot, slot i centred i steps clockwise from the top (so
// turning the wheel i steps counter-clockwise brings it under the pointer), light lines between
// the wedges and a wooden rim, with soft edges.
SpritePtr WheelFace(int slots) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "WheelFace" + std::to_string(slots);
    sprite->art = Sprite::Art::Pixels;
    sprite->size = {kWheelPixels, kWheelPixels};
    sprite->pixels.reserve(kWheelPixels * kWheelPixels);
    const float centre = kWheelPixels / 2.0f, radius = centre - 1, rim = radius * 0.93f;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(slots);
    for (int y = 0; y < kWheelPixels; ++y) {
        for (int x = 0; x < kWheelPixels; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
            const float distance = std::hypot(dx, dy);
            // Clockwise from the top, in 0..2pi.
            float angle = std::atan2(dx, -dy);
            if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
            const float shifted = std::fmod(angle + step / 2, 2 * std::numbers::pi_v<float>);
            const int wedge = static_cast<int>(shifted / step) % slots;
            Color c = theme::kWheelWedges[wedge % 4];
            if (slots % 4 == 1 && wedge == slots - 1) c = theme::kWheelWedges[1];
            const float fromLine = std::min(std::fmod(shifted, step), step - std::fmod(shifted, step)) * distance;
            if (fromLine < 3) c = Lerp(theme::kWheelLine, c, fromLine / 3);
            if (distance > rim) c = theme::kWheelRim;
            c.a = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            sprite->pixels.push_back(Pack(c));
        }
    }
    return sprite;
}

GameObject& BuildSpinPopup(Transform* parent) {
    GameObject& root = PopupRoot("SpinPopup", parent);
    auto& popup = root.AddComponent<SpinPopup>();
    popup.UILayer = eUILayer::Popup;
    popup.Speed = kWheelSpeed;
    popup._spinConfig = LuckySpinSlots();
    const int slots = static_cast<int>(popup._spinConfig.Items.size());

    RectTransform& card = Card(root, {980, 1500}, "Lucky spin");
    CoinBalance(card, {0, -230});
    popup.ButtonClose = &CloseButton(card);

    RectTransform& wheel = UiElement("Wheel", card, {0.5f, 0.5f}, {0, 60}, {kWheelSize, kWheelSize});
    Image& face = wheel.gameObject().AddComponent<Image>();
    face.sprite = WheelFace(slots);
    face.raycastTarget = false;
    popup._objRotate = &wheel;
    const float step = popup._spinConfig.SlotAngle();
    for (int i = 0; i < slots; ++i) {
        const SpinItemInfo& item = popup._spinConfig.Items[static_cast<std::size_t>(i)];
        const float a = static_cast<float>(i) * step * std::numbers::pi_v<float> / 180;
        // Upright when the slot is at the pointer: turned as far clockwise as the slot lies.
        RectTransform& prize = UiElement(("Slot" + std::to_string(i)).c_str(), wheel, {0.5f, 0.5f},
                                         {std::sin(a) * kWheelSize * 0.32f, std::cos(a) * kWheelSize * 0.32f},
                                         {170, 200});
        prize.SetLocalEulerAngles({0, 0, -static_cast<float>(i) * step});
        Emoji(UiElement("Icon", prize, {0.5f, 0.5f}, {0, 30}, {110, 110}), item.Icon);
        const std::string label = item.Type == SpinItemType::Live ? "Oops" : std::to_string(item.RewardValue);
        AddText(UiElement("Value", prize, {0.5f, 0.5f}, {0, -55}, {170, 70}), label, theme::kBodySize * 0.9f,
                theme::kInk, true);
    }
    RectTransform& hub = UiElement("Hub", card, {0.5f, 0.5f}, {0, 60}, {130, 130});
    hub.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("WheelHub", Sprite::Shape::Circle, {64, 64}, theme::kCard, theme::kWheelRim, 5);
    Emoji(UiElement("Pointer", card, {0.5f, 0.5f}, {0, 60 + kWheelSize / 2 + 10}, {120, 120}), "🔻");

    RectTransform& spin = UiElement("Spin", card, {0.5f, 0}, {0, 250}, theme::kButtonSize);
    popup._buttonSpin = &AddButton(spin, "Spin");
    popup._txtFreeSpins = spin.GetChild(0)->gameObject().GetComponent<Text>();
    RectTransform& video = UiElement("VideoSpin", card, {0.5f, 0}, {0, 100}, {560, 110});
    popup._buttonAdsSpin = &AddButton(video, "Video spin", true);
    popup._txtAdsSpin = video.GetChild(0)->gameObject().GetComponent<Text>();
    popup._txtAdsSpin->fontSize = theme::kBodySize * 0.85f;

    RectTransform& reward = UiElement("Reward", root.transform(), {0.5f, 0.5f}, {0, 0}, {760, 640});
    reward.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("RewardCard", Sprite::Shape::RoundedRect, {190, 160}, theme::kCard, theme::kCoinRim, 3,
                        theme::kCardShade, theme::kCardRadius);
    popup._txtRewardTitle = &AddText(UiElement("Title", reward, {0.5f, 1}, {0, -80}, {600, 100}), "You won!",
                                     theme::kHeadingSize, theme::kInk, true);
    popup._imgReward = &Emoji(UiElement("Icon", reward, {0.5f, 0.5f}, {-70, 30}, {160, 160}), "🪙");
    popup._txtRewardValue = &AddText(UiElement("Value", reward, {0.5f, 0.5f}, {90, 30}, {220, 120}), "",
                                     theme::kTitleSize, theme::kInk, true, Text::Alignment::Left);
    RectTransform& claim = UiElement("Claim", reward, {0.5f, 0}, {0, 110}, theme::kButtonSize);
    popup._buttonClaim = &AddButton(claim, "Claim", true);
    popup._txtClaim = claim.GetChild(0)->gameObject().GetComponent<Text>();
    popup._objRewardPanel = &reward.gameObject();
    reward.gameObject().SetActive(false);
    return screens::End(root);
}

}  // namespace

SpinConfig LuckySpinSlots() {
    auto coin = [](int weight, int value) { return SpinItemInfo{weight, value, SpinItemType::Coin, Boosters::None, "🪙"}; };
    auto none = [](int weight) { return SpinItemInfo{weight, 0, SpinItemType::Live, Boosters::None, kNoWinGlyph}; };
    return SpinConfig{{coin(30, 20), coin(20, 50), none(15), coin(10, 100), coin(25, 30), none(15), coin(2, 250),
                       coin(8, 75)}};
}

void RegisterSpinScreen() { Resources::Register(std::string(GlobalInfo::UISpinPopup), BuildSpinPopup); }

}  // namespace tt
