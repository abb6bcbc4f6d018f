/*
 * Shows the coin balance from GameData and animates changes to it, with m_shown as the number both
 * paths share.
 */
#include "progression/shop/coin_count_text.hpp"

#include <cmath>
#include <string>

#include "common/short_count.hpp"
#include "flow/game_data.hpp"
#include "platform/tween.hpp"

namespace tt {

int CoinCountText::CurrentBalance() {
    const auto* data = GameData::Instance();
    return data ? data->Coin() : 0;
}

void CoinCountText::Awake() {
    Listen(GameData::OnCoinChanged, [this] { CountTo(CurrentBalance()); });
}

void CoinCountText::OnEnable() {
    DOTween::Kill(*this);
    Show(CurrentBalance());
}

void CoinCountText::Show(int value) {
    m_shown = value;
    if (label) label->text = ShortCount(value);
}

// A new count starts from the number on screen: interrupted at 130 on the way from 100 to 150, it
// goes on from 130. SetTarget is what lets Kill find the running tween.
void CoinCountText::CountTo(int value) {
    DOTween::Kill(*this);
    const float from = static_cast<float>(m_shown);
    DOTween::To([from] { return from; }, [this](const float& v) { Show(static_cast<int>(std::lround(v))); },
                static_cast<float>(value), kCountSeconds)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(*this);
}

}  // namespace tt
