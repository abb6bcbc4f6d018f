/*
 * Counts health down with each carrot and turns the drop below 1 into one win, whose sequence
 * hides the tiger before the popup.
 */
#include "story/minigames/tiger_health.hpp"

#include "platform/game_object.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> TigerHealth::AimCarrot() {
    CarrotFlight flight;
    flight.moveTo = referenceObj;
    flight.trail = false;
    return flight;
}

void TigerHealth::CarrotHit(const CarrotFlight&) {
    health -= healthDeduct;
    // With 9 health and 1 a hit, the ninth carrot leaves 0 and wins.
    if (health < 1 && !m_won) {
        m_won = true;
        story::SetGameState(GameState::Win);
    }
}

void TigerHealth::AnimationStart() { StartCoroutine(WinSequence()); }

Coroutine TigerHealth::WinSequence() {
    if (tiger) tiger->SetActive(false);
    co_await WaitForSeconds(kWinPopupDelay);
    story::PushWinPopup();
}

}  // namespace tt
