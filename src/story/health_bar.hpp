#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/ui/ui_event.hpp"

namespace tt {

class Image;

// The health of one bar: never below 0, never above its maximum.
class HealthBar {
public:
    UiEvent<> OnDamaged;
    UiEvent<> OnHealed;
    int healthAmount = 0;
    int healthAmountMax = 0;

    explicit HealthBar(int amount) : healthAmount(amount), healthAmountMax(amount) {}
    void Damage(int amount);
    void Heal(int amount);
    float GetHealthNormalized() const;
};

// The hero's health bar of the villain story levels. It turns yellow at exactly 70 % and red at
// exactly 40 %, tells the mini-game at those marks and starts the lose animations when empty; the
// part just lost shows as a cut that fades half a second after the latest hit.
class HealthBarCut : public Component {
public:
    static constexpr float DAMAGED_HEALTH_FADE_TIMER_MAX = 0.5f;
    static constexpr int kFullHealth = 100;
    // Alpha lost by the cut per second once its timer has run out.
    static constexpr float kCutFadePerSecond = 5;

    Ref<Image> barImage;
    Ref<Image> damagedBarImage;
    Color damagedColor;
    float damagedHealthFadeTimer = 0;
    HealthBar healthSystem{kFullHealth};
    Color green, yellow, red;
    // A copy on show only: it never changes colour nor tells the game anything.
    bool isTempBar = false;

    void Awake() override;
    // Full and green every time it is shown: each story level starts with a fresh bar.
    void OnEnable() override;
    void Update() override;

    // The hits of the villains.
    void ApplyDamage() { healthSystem.Damage(10); }
    void ApplyDamage_planeLEvel() { healthSystem.Damage(5); }
    void ApplyDamage_CatapultLevel() { healthSystem.Damage(7); }
    void ApplyDamage_ThievesLevel() { healthSystem.Damage(2); }

    void SetHealth(float healthNormalized);

private:
    void Damaged();
};

// The hero bars of the level on show (in the special top panel), for a villain game to hit.
namespace hero_bars {
std::vector<Ref<HealthBarCut>> Find();
// The bars appear for the games with a villain only.
void Show(const std::vector<Ref<HealthBarCut>>& bars, bool shown);
// One hit on every bar (a copy of the list: a hit can end the level).
void HitEvery(const std::vector<Ref<HealthBarCut>>& bars, void (HealthBarCut::*hit)());
}  // namespace hero_bars

}  // namespace tt
