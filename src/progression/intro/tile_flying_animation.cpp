/*
 * Gathers a fan of tiles into one point and later sends them back to their places. Awake stores
 * each child's resting place and shrinks it, transparent, into initialPosition. StartFlyAniamtion
 * starts the Fly coroutine once, which reads those stored places and ends by calling onLanded.
 */
#include "progression/intro/tile_flying_animation.hpp"

#include "platform/coroutine.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {
namespace {

constexpr float kCollapse = 0.1f;
constexpr float kFadeIn = 0.2f;
constexpr float kGrow = 0.3f;
constexpr float kMoveOut = 0.5f;
constexpr float kNextTile = 0.1f;
constexpr float kRestAfterLast = 1.0f;
constexpr float kTigerFade = 0.3f;

}  // namespace

void TileFlyingAnimation::Awake() {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform& tile = *parent->GetChild(i);
        // A UI tile has its place from the layout, which has not run before the first frame.
        if (auto* rect = dynamic_cast<RectTransform*>(&tile)) rect->ForceUpdateRectTransforms();
        // The place is stored before the tweens below begin, or the tile would fly back to the
        // gathering point.
        tiles.push_back({&tile, tile.localPosition()});
        if (auto* group = tile.gameObject().GetComponent<CanvasGroup>()) group->alpha = 0;
        DOLocalMove(tile, initialPosition, kCollapse);
        DOScale(tile, 0.0f, kCollapse);
    }
}

void TileFlyingAnimation::StartFlyAniamtion() {
    if (m_started) return;
    m_started = true;
    StartCoroutine(Fly());
}

Coroutine TileFlyingAnimation::Fly() {
    for (const FlyAnimation& fly : tiles) {
        if (!fly.tileObject) continue;
        Transform& tile = *fly.tileObject;
        if (auto* group = tile.gameObject().GetComponent<CanvasGroup>()) DOFade(*group, 1.0f, kFadeIn);
        DOScale(tile, 1.0f, kGrow);
        DOLocalMove(tile, fly.tilePosition, kMoveOut);
        // Tiles overlap in flight: each sets off 0.1 seconds after the one before, while a move
        // takes 0.5.
        co_await WaitForSeconds(kNextTile);
    }
    // The last tile lands about 0.6 seconds before this rest is over.
    co_await WaitForSeconds(kRestAfterLast);
    if (smallTiger) DOFade(*smallTiger, 0.0f, kTigerFade);
    co_await WaitForSeconds(kTigerFade);
    if (onLanded) onLanded();
}

}  // namespace tt
