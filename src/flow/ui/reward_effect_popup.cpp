/*
 * Checks the pushed amount, then sends ten coins from the popup's centre to the coin counter, each
 * on its own tween. Every landing reports to one shared counter: the first pays the whole amount
 * and the tenth closes the popup. A burst number ties each coin to the push that made it.
 */
#include "flow/ui/reward_effect_popup.hpp"

#include <array>
#include <string>

#include "flow/game_data.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/easing.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {
namespace {

// Corners 0 and 2 are diagonal opposites, so their midpoint is the centre wherever the pivot sits:
// (100, 200) and (500, 400) give (300, 300).
Vec3 Centre(RectTransform& rect) {
    const std::array<Vec3, 4> corners = rect.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void RewardEffectPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Cleared first, so a reused popup can't pay its previous amount when the parameter is missing
    // or not an int.
    m_amount = 0;
    if (!initParams.empty())
        if (const int* amount = std::any_cast<int>(&initParams.front())) m_amount = *amount;
    if (m_amount <= 0) {
        Log::Error("RewardEffectPopup: pushed without a coin amount; nothing to credit");
        // Closed at once, since no coin will be made whose landing could close it.
        CanvasManager::PopSelf(*this, false);
        return;
    }
    m_credited = false;
    m_landed = 0;
    // A coin left over from burst 1 that lands during burst 2 is still destroyed, but isn't
    // counted.
    const int burst = ++m_burst;
    auto& self = static_cast<RectTransform&>(transform());
    const Vec3 from = Centre(self);
    const Vec3 to = coinBar ? Centre(*coinBar) : from;
    // The coins scatter over a fifth of the popup's width around the centre.
    const std::array<Vec3, 4> corners = self.GetWorldCorners();
    // A width of 1000 gives 200, so a coin scatters up to 200 to either side on both axes.
    const float spread = (corners[2].x - corners[0].x) * 0.2f;
    Ref<RewardEffectPopup> popup(this);
    for (int i = 0; i < kCoins; ++i) {
        GameObject& coin = GameObject::Create("Coin " + std::to_string(i + 1), &transform(), true);
        auto& rect = static_cast<RectTransform&>(coin.transform());
        rect.sizeDelta = {coinSize, coinSize};
        coin.AddComponent<Image>().sprite = coinEffect;
        // Keeps the flying coins from catching clicks meant for what lies beneath.
        coin.GetComponent<Image>()->raycastTarget = false;
        rect.SetPosition(from);
        rect.SetLocalScale(Vec3{0, 0, 0});
        const Vec3 scatter{from.x + Random::Range(-spread, spread), from.y + Random::Range(-spread, spread), from.z};
        Ref<GameObject> coinRef(coin);
        Sequence& flight = DOTween::Sequence();
        // The growth runs inside the 0.5 s scatter, so with the flight of 0.5 to 0.8 s a coin
        // lands after 1.0 to 1.3 s.
        flight.Append(DOScale(rect, 1.0f, 0.3f).SetEase(Ease::OutBack))
            .Join(DOMove(rect, scatter, 0.5f))
            .Append(DOMove(rect, to, Random::Range(0.5f, 0.8f)))
            .AppendCallback([popup, coinRef, burst] {
                if (coinRef) Destroy(*coinRef);
                if (popup && popup->m_burst == burst) popup->Landed();
            });
        // Unscaled time keeps the coins flying while the game's time scale is 0.
        flight.SetUpdate(true).SetTarget(rect);
    }
}

void RewardEffectPopup::Landed() {
    ++m_landed;
    if (!m_credited) {
        m_credited = true;
        if (GameData* data = GameData::Instance()) data->AddCoin(m_amount);
        if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->coinCredit);
    }
    if (m_landed == kCoins) CanvasManager::PopSelf(*this, false);
}

}  // namespace tt
