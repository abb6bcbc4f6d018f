/*
 * Builds the lucky-spin popup: a wheel painted pixel by pixel, the prizes laid on it, the spin
 * buttons and a hidden reward card. One slot list drives everything, since its length sets the
 * number of wedges and its order sets where each prize sits, clockwise from the top. The builder
 * fills the SpinPopup component with the configuration, the speed and references to the parts it
 * works with. The wheel, hub and pointer share one layout slot, but only the wheel carries the
 * prizes, so they turn with it while the hub and pointer stay still.
 */
#include "content/screens/spin_screen.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "progression/spin/spin_popup.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

constexpr float kWheelSize = 760;
constexpr int kWheelPixels = 512;
// Degrees a second: the two warm-up turns take 0.8 s, the ten turns onto the slot about 4.2 s.
constexpr float kWheelSpeed = 900;
constexpr const char* kNoWinGlyph = "💨";

// Packs a colour as RGBA with red in the top byte: (1, 0.5, 0, 1) becomes 0xFF8000FF. Clamping
// comes first, because a channel above 1 would spill into the bits of its neighbour.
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
    // There must be at least one slot: the step divides by the count and the wedge index is taken
    // modulo it.
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(slots);
    for (int y = 0; y < kWheelPixels; ++y) {
        for (int x = 0; x < kWheelPixels; ++x) {
            // Half a pixel is added to measure from pixel centres, which keeps the face symmetric
            // about its middle at 256.
            const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
            const float distance = std::hypot(dx, dy);
            // Clockwise from the top, in 0..2pi.
            float angle = std::atan2(dx, -dy);
            if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
            // Adding half a step puts the middle of wedge 0 at the top instead of its edge. With 8
            // slots a wedge spans 45 degrees, so a pixel at 30 degrees shifts to 52.5 and falls in
            // wedge 1.
            const float shifted = std::fmod(angle + step / 2, 2 * std::numbers::pi_v<float>);
            // The modulo catches a quotient that rounds up to the slot count.
            const int wedge = static_cast<int>(shifted / step) % slots;
            Color c = theme::kWheelWedges[wedge % 4];
            // The four colours repeat around the wheel. With 5 or 9 slots the last wedge would get
            // colour 0, the same as wedge 0 beside it, so it takes colour 1 instead.
            if (slots % 4 == 1 && wedge == slots - 1) c = theme::kWheelWedges[1];
            // The angle to the nearest wedge edge times the distance from the centre gives an arc
            // length in pixels, so the lines keep an even width from hub to rim. At 200 pixels
            // out, 0.01 radians is 2 pixels, which blends two thirds of the way to the wedge
            // colour.
            const float fromLine = std::min(std::fmod(shifted, step), step - std::fmod(shifted, step)) * distance;
            if (fromLine < 3) c = Lerp(theme::kWheelLine, c, fromLine / 3);
            // The rim is applied after the lines so that it covers their outer ends.
            if (distance > rim) c = theme::kWheelRim;
            // Opacity falls from 1 to 0 across one pixel: with a radius of 255 it is 1 at 254.5,
            // 0.5 at 255 and 0 at 255.5.
            c.a = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            sprite->pixels.push_back(Pack(c));
        }
    }
    return sprite;
}

GameObject& BuildSpinPopup(Transform* parent) {
    Dialog d("SpinPopup", parent, theme::CardSize::Full, "Lucky spin");
    auto& popup = d.root.AddComponent<SpinPopup>();
    popup.UILayer = eUILayer::Popup;
    popup.Speed = kWheelSpeed;
    popup._spinConfig = LuckySpinSlots();
    const int slots = static_cast<int>(popup._spinConfig.Items.size());

    d.CoinBalance();
    popup.ButtonClose = &d.CloseButton();

    RectTransform& wheel = UiElement("Wheel", d.card, {kWheelSize, kWheelSize});
    Image& face = wheel.gameObject().AddComponent<Image>();
    face.sprite = WheelFace(slots);
    face.raycastTarget = false;
    popup._objRotate = &wheel;
    // This step is in degrees and must match the wedge angle that WheelFace derives from the slot
    // count, or the prizes drift off their wedges.
    const float step = popup._spinConfig.SlotAngle();
    for (int i = 0; i < slots; ++i) {
        const SpinItemInfo& item = popup._spinConfig.Items[static_cast<std::size_t>(i)];
        // Sine gives x and cosine gives y, so angles run clockwise from the top. With a 45 degree
        // step, slot 2 lies at 90 degrees, 760 * 0.32 = 243.2 to the right of the centre.
        const float a = static_cast<float>(i) * step * std::numbers::pi_v<float> / 180;
        // Upright when the slot is at the pointer: turned as far clockwise as the slot lies.
        RectTransform& prize = UiElement(("Slot" + std::to_string(i)).c_str(), wheel, {0.5f, 0.5f},
                                         Vec2{std::sin(a), std::cos(a)} * (kWheelSize * 0.32f), {170, 200});
        prize.SetLocalEulerAngles({0, 0, -static_cast<float>(i) * step});
        StackColumn rows(0);
        rows.Add(RectOf(Icon("Icon", prize, item.Icon, 110).gameObject()));
        const std::string label = item.Type == SpinItemType::Live ? "Oops" : std::to_string(item.RewardValue);
        rows.Add(RectOf(Label("Value", prize, label, TextRole::Line, {170, 70}, theme::kInk, true).gameObject()));
        rows.Place(rows.Height() / 2);
    }
    // The pointer stands over the wheel's top edge; the hub covers its middle.
    const int wheelSlot = d.Add(wheel, 40);
    RectTransform& hub = UiElement("Hub", d.card, {130, 130});
    hub.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("WheelHub", Sprite::Shape::Circle, {64, 64}, theme::kCard, theme::kWheelRim, 5);
    d.rows.Attach(hub, wheelSlot);
    // The offset is 380 + 10 = 390 above the wheel's centre, so the 120-unit pointer reaches 50
    // units over the wheel's edge.
    d.rows.Attach(RectOf(Icon("Pointer", d.card, "🔻", 120).gameObject()), wheelSlot, {0, kWheelSize / 2 + 10});

    popup._buttonSpin = &d.Action("Spin", "Spin", false);
    popup._txtFreeSpins = popup._buttonSpin->transform().GetChild(0)->gameObject().GetComponent<Text>();
    popup._buttonAdsSpin = &d.Action("VideoSpin", "Video spin", true, {560, 110});
    popup._txtAdsSpin = popup._buttonAdsSpin->transform().GetChild(0)->gameObject().GetComponent<Text>();
    popup._txtAdsSpin->fontSize = theme::TextSize(TextRole::Line);

    // The prize, on a card of its own over the wheel.
    StackColumn prizeRows(theme::kGap);
    // The reward card is a child of the root, not of the dialog's card, so it takes no row in the
    // dialog's own layout.
    RectTransform& reward = AddCard("Reward", d.root.transform(), theme::CardSize::Narrow, "");
    popup._txtRewardTitle = &Label("Title", reward, "You won!", TextRole::Heading, {600, 100}, theme::kInk, true);
    prizeRows.Add(RectOf(popup._txtRewardTitle->gameObject()));
    popup._imgReward = &Icon("Icon", reward, "🪙", 160);
    popup._txtRewardValue =
        &Label("Value", reward, "", TextRole::Title, {220, 120}, theme::kInk, true, Text::Alignment::Left);
    prizeRows.Add(StackRow::WithGap(theme::kGap)
                      .Add(RectOf(popup._imgReward->gameObject()))
                      .Add(RectOf(popup._txtRewardValue->gameObject())));
    popup._buttonClaim = &HouseButton("Claim", reward, "Claim", true);
    popup._txtClaim = popup._buttonClaim->transform().GetChild(0)->gameObject().GetComponent<Text>();
    prizeRows.Add(RectOf(popup._buttonClaim->gameObject()));
    FinishCard(reward, prizeRows, false);
    popup._objRewardPanel = &reward.gameObject();
    // Hidden from the start; the popup keeps the panel's reference so that it can be shown later.
    reward.gameObject().SetActive(false);
    return d.End();
}

}  // namespace

// The list order is the clockwise order on the wheel, with the two empty slots at 2 and 5. The
// weights add up to 125, so a weight is not a percentage: drawn in proportion, the empty slots
// would come up 30 times in 125, or 24 %, and the 250 coins 2 in 125, or 1.6 %.
SpinConfig LuckySpinSlots() {
    auto coin = [](int weight, int value) { return SpinItemInfo{weight, value, SpinItemType::Coin, Boosters::None, "🪙"}; };
    auto none = [](int weight) { return SpinItemInfo{weight, 0, SpinItemType::Live, Boosters::None, kNoWinGlyph}; };
    return SpinConfig{{coin(30, 20), coin(20, 50), none(15), coin(10, 100), coin(25, 30), none(15), coin(2, 250),
                       coin(8, 75)}};
}

void RegisterSpinScreen() { Resources::Register(std::string(GlobalInfo::UISpinPopup), BuildSpinPopup); }

}  // namespace tt
