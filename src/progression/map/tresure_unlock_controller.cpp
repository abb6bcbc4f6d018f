/*
 * Plays the treasure reveal as one coroutine, started on enabling once the object is stretched
 * over its parent and given its own sorting. Reveal shows the treasure of the current level if its
 * key is not stored yet, waits out the animation, updates the map covers, and after a short delay
 * offers the skin and destroys the object. Stored keys keep the treasure and the offer from
 * repeating. The treasure and the offer go by the current level, the covers by the highest one
 * reached.
 */
#include "progression/map/tresure_unlock_controller.hpp"

#include <string_view>

#include "common/skins.hpp"
#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/level_hooks.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

void Show(const Ref<SkeletonAnimation>& view, const char* animation) {
    // Switching the object on also matters to ShownLength, which finds the treasure to wait for by
    // its active flag.
    if (!view) return;
    view->gameObject().SetActive(true);
    view->SetAnimation(0, animation, false);
}

// Marked as made only once its popup is up, as the level manager's offers are.
void Offer(const skins::Skin& skin, std::string_view guardKey) {
    if (!CanvasManager::IsInstanceValid()) return;
    if (CanvasManager::Push(GlobalInfo::UINewSkinUnlockPopup, {skin})) PlayerPrefs::SetInt(guardKey, 1);
}

}  // namespace

void TresureUnlockController::OnEnable() {
    // The level manager puts the reveal where it stands itself; on the menu it covers the screen.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        // Laid out once first, so that the position given is taken in before it is undone.
        rect->ForceUpdateRectTransforms();
        rect->StretchToParent();
        rect->ForceUpdateRectTransforms();
    }
    if (auto* canvas = gameObject().GetComponent<Canvas>()) {
        // Lets this canvas sort by its own layer instead of taking its parent's place in the
        // order.
        canvas->overrideSorting = true;
        canvas->sortingLayerName = "UI";
    }
    StartCoroutine(Reveal(Ref<TresureUnlockController>(this)));
}

float TresureUnlockController::ShownLength() const {
    const std::pair<const Ref<SkeletonAnimation>*, const char*> views[] = {
        {&templeOfToza, kTempleOfTozaAnimation},
        {&arabianAdventure, kArabianAdventureAnimation},
        {&chineseMapCityGoldenDragon, kChineseAnimation},
        {&treasureOfPharos, kPharosAnimation},
    };
    for (const auto& [view, animation] : views)
        if (*view && (*view)->gameObject().activeSelf()) return (*view)->ClipDuration(animation);
    return 0;
}

Coroutine TresureUnlockController::Reveal(Ref<TresureUnlockController> self) {
    const auto* data = GameData::Instance();
    const int level = data ? data->CurLevelIndex() : 0;
    // The keys are written as the animation starts, so a reveal left midway does not play again.
    // When the key is already there nothing is switched on here.
    if (level == 61 && !PlayerPrefs::HasKey(stored_keys::kTresure1)) {
        Show(self->templeOfToza, kTempleOfTozaAnimation);
        PlayerPrefs::SetInt(stored_keys::kTresure1, 1);
        PlayerPrefs::SetInt(stored_keys::kTresureTempleOfToza, 1);
    } else if (level == 121 && !PlayerPrefs::HasKey(stored_keys::kTresure2)) {
        Show(self->arabianAdventure, kArabianAdventureAnimation);
        PlayerPrefs::SetInt(stored_keys::kTresure2, 1);
        PlayerPrefs::SetInt(stored_keys::kArebianAdventure, 1);
    }
    if (const float length = self->ShownLength(); length > 0) co_await WaitForSecondsRealtime(length);
    if (!self) co_return;

    const int reached = data ? data->MaxLevelPlayed() : 0;
    // Only an exact match clears a cloud with a show: a player at level 61 who has already reached
    // 80 gets 0, and every cover just goes through showMap.
    const int clearing = reached == 61 ? 2 : reached == 121 ? 3 : 0;
    if (auto* levels = LevelManager::Instance.Get())
        for (const Ref<GameObject>& object : levels->mapLockObjects) {
            MapLock* cover = object ? object->GetComponent<MapLock>() : nullptr;
            if (!cover) continue;
            if (clearing != 0 && cover->cloudindex == clearing) {
                // Must come before unlockMap, which returns at once while cloudShow is false.
                cover->cloudShow = true;
                cover->unlockMap();
            } else {
                cover->showMap();
            }
        }
    // This wait is shorter than a LockActiveDeactive cloud's clearing of 1 + 2 seconds, so the
    // offer is made while such a cloud still parts.
    co_await WaitForSecondsRealtime(kOfferDelay);
    if (!self) co_return;

    // Offer stores the key only when its popup was pushed, so a failed push leaves the offer open
    // for a later reveal.
    if (!PlayerPrefs::HasKey(stored_keys::kSkin3) && level == 61) Offer(skins::kOfferOfTemple, stored_keys::kSkin3);
    if (!PlayerPrefs::HasKey(stored_keys::kSkin4) && level == 121) Offer(skins::kOfferOfArabia, stored_keys::kSkin4);
    Destroy(self->gameObject());
}

}  // namespace tt
