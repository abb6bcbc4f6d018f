/*
 * Turns hits on the hero into a shorter bar, a fading cut and messages to the mini-games. A hit
 * lowers the health counter, whose damage event lets the cut take the old length before SetHealth
 * applies the new one; Update then fades the cut frame by frame. SetHealth also reports the marks
 * to the mini-games. The hero_bars functions pick out the level's bars and show or hit them
 * together.
 */
#include "story/health_bar.hpp"

#include <algorithm>

#include "flow/game_manager.hpp"
#include "flow/mini_game.hpp"
#include "platform/game_object.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui/image.hpp"

namespace tt {

void HealthBar::Damage(int amount) {
    healthAmount = std::max(0, healthAmount - amount);
    OnDamaged.Invoke();
}

void HealthBar::Heal(int amount) {
    healthAmount = std::min(healthAmountMax, healthAmount + amount);
    OnHealed.Invoke();
}

float HealthBar::GetHealthNormalized() const {
    return healthAmountMax > 0 ? static_cast<float>(healthAmount) / static_cast<float>(healthAmountMax) : 0.0f;
}

void HealthBarCut::Awake() {
    if (damagedBarImage) {
        damagedColor = damagedBarImage->color;
        damagedColor.a = 0;
        damagedBarImage->color = damagedColor;
    }
    // The bar owns its health, so the handlers never outlive what they listen to.
    healthSystem.OnDamaged.AddListener([this] { Damaged(); });
    healthSystem.OnHealed.AddListener([this] { SetHealth(healthSystem.GetHealthNormalized()); });
}

void HealthBarCut::OnEnable() {
    healthSystem.healthAmount = healthSystem.healthAmountMax = kFullHealth;
    damagedColor.a = 0;
    if (damagedBarImage) damagedBarImage->color = damagedColor;
    // SetHealth(1) matches none of the marks, so the green has to be put back here.
    if (barImage) barImage->color = green;
    SetHealth(1);
}

void HealthBarCut::Damaged() {
    // Only an invisible cut takes the bar's length, and it must do so before SetHealth shortens
    // the bar. Hits in quick succession share one cut: 100 to 90 to 80 leaves it reaching from 1.0
    // down to 0.8.
    if (damagedColor.a <= 0 && damagedBarImage && barImage) damagedBarImage->fillAmount = barImage->fillAmount;
    damagedColor.a = 1;
    if (damagedBarImage) damagedBarImage->color = damagedColor;
    damagedHealthFadeTimer = DAMAGED_HEALTH_FADE_TIMER_MAX;
    SetHealth(healthSystem.GetHealthNormalized());
}

void HealthBarCut::Update() {
    if (damagedColor.a <= 0) return;
    damagedHealthFadeTimer -= Time::DeltaTime();
    // Damaged refills the timer at each hit; once it is below zero the alpha falls from 1 to 0 in
    // 0.2 s (1 / 5).
    if (damagedHealthFadeTimer >= 0) return;
    damagedColor.a -= kCutFadePerSecond * Time::DeltaTime();
    if (damagedBarImage) damagedBarImage->color = damagedColor;
}

void HealthBarCut::SetHealth(float healthNormalized) {
    if (barImage) barImage->fillAmount = healthNormalized;
    if (isTempBar) return;
    // Exact marks: hits of 10, 5 and 2 pass through them, the catapult's 7 never does.
    int stage = 0;
    if (healthNormalized == 0.7f) {
        if (barImage) barImage->color = yellow;
        stage = 1;
    } else if (healthNormalized == 0.4f) {
        if (barImage) barImage->color = red;
        stage = 2;
    } else if (healthNormalized == 0.0f) {
        // Damage stops at 0, so uneven hits end here too: fourteen 7s leave 2, the fifteenth
        // leaves 0.
        stage = 3;
    }
    if (stage == 0) return;
    // An empty bar sends the threshold call first, then LoseAnimation. Another hit at 0 sends both
    // again, so a game has to ignore the repeat, as BeatTheThieves does with levelFailed.
    for (MiniGame* game : mini_games::FindAll(mini_game_order::kHealthThreshold)) game->HeroHealthThreshold(stage);
    if (stage == 3)
        for (MiniGame* game : mini_games::FindAll(mini_game_order::kHealthEmpty)) game->LoseAnimation();
}

namespace hero_bars {

std::vector<Ref<HealthBarCut>> Find() {
    std::vector<Ref<HealthBarCut>> bars;
    const auto* gm = GameManager::instance.Get();
    if (!gm || !gm->topPanelForSpecialLevel) return bars;
    for (HealthBarCut* bar : gm->topPanelForSpecialLevel->GetComponentsInChildren<HealthBarCut>(true))
        if (!bar->isTempBar) bars.emplace_back(*bar);
    return bars;
}

void Show(const std::vector<Ref<HealthBarCut>>& bars, bool shown) {
    for (const Ref<HealthBarCut>& bar : bars)
        if (bar) bar->gameObject().SetActive(shown);
}

void HitEvery(const std::vector<Ref<HealthBarCut>>& bars, void (HealthBarCut::*hit)()) {
    for (const Ref<HealthBarCut>& bar : std::vector<Ref<HealthBarCut>>(bars))
        if (bar) (bar.Get()->*hit)();
}

}  // namespace hero_bars
}  // namespace tt
