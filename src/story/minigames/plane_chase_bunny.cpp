/*
 * Runs a chase between two planes. PlaneChaseBunny counts carrot stages towards the tiger's crash,
 * while its countdown and the hero's health bar lead to the bunny's; PropellerAnimation bobs the
 * planes and spins the propeller, and ShootPlane fires volleys that cut the bar. The helpers reach
 * the chase through PlaneChaseBunny::instance and read its flags, so levelPassed ends the
 * countdown, the bobbing and new volleys together.
 */
#include "story/minigames/plane_chase_bunny.hpp"

#include <tuple>

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/story_flow.hpp"

namespace tt {

void PlaneChaseBunny::Awake() {
    instance = this;
    healthBar = hero_bars::Find();
    hero_bars::Show(healthBar, true);
}

void PlaneChaseBunny::SpecialLevelStart() {
    m_started = true;
    // Cleared before the planes are started below, because Bob refuses to move while it is set.
    levelPassed = false;
    if (background)
        if (auto* animator = background->GetComponent<Animator>()) animator->SetEnabled(true);
    for (const Ref<GameObject>& plane : planes)
        if (plane)
            if (auto* propeller = plane->GetComponent<PropellerAnimation>()) propeller->TigerAndBunnyAnimationStart();
}

void PlaneChaseBunny::Update() {
    if (!m_started || levelPassed) return;
    // Once the time is up, LoseAnimation is called on each frame until levelPassed is set; its own
    // guard makes the repeats do nothing.
    if (timeToBeatTiger > 0)
        timeToBeatTiger -= Time::DeltaTime();
    else
        LoseAnimation();
}

// An index outside the list leaves the plane's current picture in place.
void PlaneChaseBunny::ShowCrash(SpriteRenderer* plane, const std::vector<SpritePtr>& frames, int index) {
    if (plane && index >= 0 && index < static_cast<int>(frames.size())) plane->sprite = frames[static_cast<std::size_t>(index)];
}

void PlaneChaseBunny::NextStage() {
    if (tigerPlaneCount >= kLastStage) return;
    tigerPlaneCount += 1;
    ShowCrash(tigerPlane.Get(), tigerplaneCrash, tigerPlaneCount);
    if (tigerPlaneCount == kStagesByCarrots) StartCoroutine(FallsOnItsOwn());
}

// Adds a stage that no carrot brought, so it has to call CarrotCounted itself to have the win
// tested.
Coroutine PlaneChaseBunny::FallsOnItsOwn() {
    co_await WaitForSeconds(kAutoStageWait);
    tigerPlaneCount += 1;
    ShowCrash(tigerPlane.Get(), tigerplaneCrash, tigerPlaneCount);
    CarrotCounted();
}

void PlaneChaseBunny::CarrotCounted() {
    if (tigerPlaneCount == kLastStage && !levelFailed && WinOnce()) DeclareWin();
}

Coroutine PlaneChaseBunny::WinSequence() {
    while (tigerPlane) {
        co_await WaitForSeconds(kCrashFrameSeconds);
        // The plane can be gone after the wait, so it is tested again before it is used.
        if (!tigerPlane) break;
        if (temp2 == kLastCrashFrame && tigerPlane->transform().childCount() > 0)
            tigerPlane->transform().GetChild(0)->gameObject().SetActive(false);
        ShowCrash(tigerPlane.Get(), tigerplaneCrash, temp2);
        temp2 += 1;
        if (temp2 > kLastCrashFrame) {
            tigerPlane->gameObject().SetActive(false);
            break;
        }
    }
    co_await WaitForSeconds(0.5f);
    story::PlaySound(&SoundController::happyBunny);
    // From here the countdown stands still, and a plane that finishes its bob starts no other.
    levelPassed = true;
    co_await WaitForSeconds(1.0f);
    story::EndWithWinPopup();
}

void PlaneChaseBunny::HeroHealthThreshold(int stage) {
    if (stage == 1 || stage == 2) StartCoroutine(BunnyPlaneCrash(stage));
}

Coroutine PlaneChaseBunny::BunnyPlaneCrash(int bunnyplaneCount) {
    co_await WaitForSeconds(0.1f);
    // Tested after the wait: a loss in the meantime has begun its own crash pictures, which a late
    // damage picture must not overwrite.
    if (!levelFailed) ShowCrash(bunnyPlane.Get(), bunnyplaneCrash, bunnyplaneCount);
}

void PlaneChaseBunny::LoseAnimation() {
    // The countdown and the empty bar can both end the chase; it crashes once.
    if (m_losing || Won()) return;
    m_losing = true;
    // Set before the crash plays, so CarrotCounted can no longer win and FireLaser starts no new
    // volley.
    levelFailed = true;
    StartCoroutine(LoseSequence());
}

Coroutine PlaneChaseBunny::LoseSequence() {
    co_await WaitForSeconds(0.1f);
    for (;;) {
        co_await WaitForSeconds(kCrashFrameSeconds);
        if (!bunnyPlane) co_return;
        if (temp == kLastCrashFrame && bunnyPlane->transform().childCount() > 0)
            bunnyPlane->transform().GetChild(0)->gameObject().SetActive(false);
        ShowCrash(bunnyPlane.Get(), bunnyplaneCrash, temp);
        // Holds the frame just shown, so the loop ends only after kLastCrashFrame has had its
        // turn.
        const int before = temp;
        temp += 1;
        if (before >= kLastCrashFrame) break;
    }
    co_await WaitForSeconds(0.5f);
    if (bunnyPlane) bunnyPlane->gameObject().SetActive(false);
    if (levelPassed) co_return;
    // Here the flag means that the chase is over, not that it was won.
    levelPassed = true;
    co_await WaitForSeconds(1.0f);
    story::SetGameState(GameState::GameOver);
}

void PropellerAnimation::Start() {
    // Spin indexes the list and takes a remainder by its size, so it must not start on an empty
    // one.
    if (name() == "propeller" && !animatedImages.empty()) StartCoroutine(Spin());
}

Coroutine PropellerAnimation::Spin() {
    auto* image = GetComponent<SpriteRenderer>();
    for (std::size_t i = 0;; i = (i + 1) % animatedImages.size()) {
        co_await WaitForSeconds(kSpinFrameSeconds);
        if (image) image->sprite = animatedImages[i];
    }
}

// The object's name picks the first move, and the two planes set off in opposite directions.
void PropellerAnimation::TigerAndBunnyAnimationStart() {
    if (name() == "bunnyPlane")
        MoveUp();
    else if (name() == "tigerPlane")
        MoveDown();
}

void PropellerAnimation::MoveUp() { Bob(kBob, false); }
void PropellerAnimation::MoveDown() { Bob(-kBob, true); }

// Moves one leg and lets its end start the opposite one, so the plane returns by the same
// distance. The chase is checked only as a leg begins; one under way still finishes.
void PropellerAnimation::Bob(float dy, bool upNext) {
    if (const auto* chase = PlaneChaseBunny::instance.Get(); !chase || chase->levelPassed) return;
    // The tween's callback may run after this component is gone, so it holds a Ref it can test
    // instead of a bare this.
    Ref<PropellerAnimation> self(this);
    DOMoveY(transform(), transform().position().y + dy, kBobSeconds).SetEase(Ease::Linear).OnComplete([self, upNext] {
        if (!self) return;
        if (upNext)
            self->MoveUp();
        else
            self->MoveDown();
    });
}

void ShootPlane::Start() {
    // Where a bullet leaves its gun: the first bullet's place at rest, in the gun's own space.
    if (bulletObject1 && bulletObject1->childCount() > 0) startPosition1 = bulletObject1->GetChild(0)->localPosition();
    if (bulletObject2 && bulletObject2->childCount() > 0) startPosition2 = bulletObject2->GetChild(0)->localPosition();
    InvokeRepeating("FireLaser", [this] { FireLaser(); }, kFirstShot, kPeriod);
}

void ShootPlane::FireLaser() {
    const auto* chase = PlaneChaseBunny::instance.Get();
    // The repeating timer runs on after the chase, so each tick has to check whether shooting is
    // still allowed.
    if (!chase || chase->isLevelComplete || chase->levelPassed || chase->levelFailed) return;
    if (!bulletObject1 || !bulletObject2) return;
    bulletObject1->gameObject().SetActive(true);
    bulletObject2->gameObject().SetActive(true);
    StartCoroutine(Volley());
}

Coroutine ShootPlane::Volley() {
    // The first gun's bullets set the length of the volley; a second gun with fewer is skipped for
    // the rest.
    const int bullets = bulletObject1 ? bulletObject1->childCount() : 0;
    for (int i = 0; i < bullets; ++i) {
        co_await WaitForSeconds(kBulletGap);
        for (auto [gun, from, to] : {std::tuple{bulletObject1, startPosition1, targetPos1}, std::tuple{bulletObject2, startPosition2, targetPos2}}) {
            if (!gun || i >= gun->childCount() || !to) continue;
            Transform& bullet = *gun->GetChild(i);
            // Bullets are reused from volley to volley: each is switched on again after
            // bulletTrigger hid it, and put back at its gun before it flies.
            bullet.gameObject().SetActive(true);
            bullet.SetLocalPosition(from);
            DOLocalMove(bullet, to->localPosition(), kBulletSeconds);
        }
    }
    // The bar is cut once per volley, right after the last bullet leaves, whether or not a bullet
    // touched the hero.
    if (auto* chase = PlaneChaseBunny::instance.Get()) hero_bars::HitEvery(chase->healthBar, &HealthBarCut::ApplyDamage_planeLEvel);
}

// Touching the hero only hides the bullet; the damage is dealt in Volley.
void bulletTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (other.name() == "Player") gameObject().SetActive(false);
}

}  // namespace tt
