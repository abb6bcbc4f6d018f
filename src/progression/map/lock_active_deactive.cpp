/*
 * Shows or hides one map cover by the saved progress and plays the clearing of a cloud. Enabling
 * adds the cover to the level manager's list, through which showMap and unlockMap can be called
 * from outside. showMap settles the cover at once, while unlockMap, once cloudShow is set, runs
 * the Clearing coroutine, which ends in Cleared. m_clearing marks a running show and holds off
 * both calls; if the object is disabled meanwhile, m_cutShort leaves the hiding to the next
 * Update.
 */
#include "progression/map/lock_active_deactive.hpp"

#include <algorithm>

#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "flow/level_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {
namespace {

constexpr const char* kIsShow = "isShow";

int MaxLevelPlayed() {
    const auto* data = GameData::Instance();
    return data ? data->MaxLevelPlayed() : 0;
}

}  // namespace

void LockActiveDeactive::OnEnable() {
    auto* levels = LevelManager::Instance.Get();
    if (!levels) return;
    auto& covers = levels->mapLockObjects;
    // OnEnable runs at each activation, so the address check keeps a single entry. OnDisable
    // leaves that entry in place, so a hidden cover can still be reached through the list and
    // shown again by showMap.
    if (std::none_of(covers.begin(), covers.end(), [this](const Ref<GameObject>& o) { return o.Get() == &gameObject(); }))
        covers.push_back(&gameObject());
}

void LockActiveDeactive::Start() { showMap(); }

void LockActiveDeactive::Update() {
    if (m_cutShort) {
        // Back on the map after a clearing cut short: its cover goes, as it would have.
        m_cutShort = false;
        gameObject().SetActive(false);
        return;
    }
    // Once cloudShow is set the clearing owns the animator's bool; going on here would gather the
    // clouds again while they part.
    if (cloudShow || !m_renderer) return;
    Animator* animator = CloudAnimator();
    if (!animator) return;
    const bool onScreen = IsOnScreen();
    if (animator->GetBool(kIsShow) != onScreen) animator->SetBool(kIsShow, onScreen);
}

Animator* LockActiveDeactive::CloudAnimator() const { return clouds ? clouds->GetComponent<Animator>() : nullptr; }

bool LockActiveDeactive::IsOnScreen() const {
    if (!m_renderer || !m_renderer->gameObject().activeInHierarchy()) return false;
    auto* screen = dynamic_cast<RectTransform*>(&m_renderer->root());
    if (!screen) return false;
    const auto area = m_renderer->GetWorldCorners();
    // The comparisons are strict, so a cover that merely touches the view's edge counts as off
    // screen.
    const auto view = screen->GetWorldCorners();
    // Corners 0 and 2 are the bottom-left and the top-right.
    return area[0].x < view[2].x && area[2].x > view[0].x && area[0].y < view[2].y && area[2].y > view[0].y;
}

void LockActiveDeactive::showMap() {
    if (m_clearing) return;
    const int reached = MaxLevelPlayed();
    if (can_CloudShow) {
        const bool cleared = PlayerPrefs::GetInt(stored_keys::Cloud(cloudindex)) != 0;
        // With cloudAt 61, a player who has reached 61 sees the cloud until its key is stored; at
        // 62 it is hidden even without the key.
        gameObject().SetActive(!cleared && reached <= cloudAt);
    } else if (reached >= unlockAt) {
        gameObject().SetActive(false);
    }
}

void LockActiveDeactive::unlockMap() {
    if (!cloudShow || m_clearing) return;
    if (PlayerPrefs::GetInt(stored_keys::Cloud(cloudindex)) != 0) {
        gameObject().SetActive(false);
        return;
    }
    // Not where the player can see it: cleared with no show.
    if (!gameObject().activeInHierarchy()) {
        Cleared();
        return;
    }
    m_clearing = true;
    StartCoroutine(Clearing(Ref<LockActiveDeactive>(this)));
}

void LockActiveDeactive::OnDisable() {
    // The map left mid-show (a level started): the cloud has been seen to part, so it stays
    // cleared; the skin offer of its milestone is not pushed over the level.
    if (!m_clearing) return;
    m_clearing = false;
    m_cutShort = true;
    PlayerPrefs::SetInt(stored_keys::Cloud(cloudindex), 1);
}

void LockActiveDeactive::Cleared() {
    PlayerPrefs::SetInt(stored_keys::Cloud(cloudindex), 1);
    // Reset before the object is switched off: that runs OnDisable, which would otherwise take
    // this for a show cut short.
    m_clearing = false;
    gameObject().SetActive(false);
    if (auto* levels = LevelManager::Instance.Get()) levels->NewSkinUnlock();
}

Coroutine LockActiveDeactive::Clearing(Ref<LockActiveDeactive> self) {
    if (Animator* animator = self->CloudAnimator(); animator && animator->GetBool(kIsShow))
        animator->SetBool(kIsShow, false);
    co_await WaitForSecondsRealtime(kPartSeconds);
    // The cover may be destroyed during either wait, so self is tested after both.
    if (!self) co_return;
    if (self->lockImg && self->unlockSprite) self->lockImg->sprite = self->unlockSprite;
    if (self->textData) self->textData->SetActive(false);
    co_await WaitForSecondsRealtime(kOpenSeconds);
    if (self) self->Cleared();
}

}  // namespace tt
