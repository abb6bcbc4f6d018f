/*
 * Moves a marker between level buttons and keeps it and its glow at the current target. Focus
 * places it at once; FlyTo only records the target and callback, and Update then does the moving
 * frame by frame. Landing clears the moving state, puts the glow back and runs the callback.
 * Clicks on the marker are passed to the target while it is at rest.
 */
#include "progression/map/level_indicator.hpp"

#include <utility>

#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"
#include "progression/map/level_item.hpp"
#include "progression/map/map_layout.hpp"

namespace tt {
namespace {
// Gives null for an object without a RectTransform, which the callers check.
RectTransform* RectOf(Component& c) { return dynamic_cast<RectTransform*>(&c.transform()); }
const RectTransform* RectOf(const Component& c) { return dynamic_cast<const RectTransform*>(&c.transform()); }
}  // namespace

// The target's anchored position is used unconverted, so the marker and the buttons must share a
// parent space and anchoring.
Vec2 LevelIndicator::PlaceOver(const LevelItem& target) {
    const RectTransform* rect = RectOf(target);
    const Vec2 at = rect ? rect->anchoredPosition : Vec2{};
    return {at.x, at.y + map_layout::kMarkerLift};
}

void LevelIndicator::Start() {
    if (auto* button = gameObject().GetComponent<Button>()) {
        Ref<LevelIndicator> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnBalloonClick();
        });
    }
}

void LevelIndicator::Focus(LevelItem& target) {
    Target = &target;
    IsMoving = false;
    // A flight cut short by Focus drops its callback without running it.
    m_arrived = nullptr;
    if (auto* rect = RectOf(*this)) rect->anchoredPosition = PlaceOver(target);
    PlaceEffect();
}

void LevelIndicator::FlyTo(LevelItem& target, std::function<void()> arrived) {
    Target = &target;
    IsMoving = true;
    m_arrived = std::move(arrived);
    // The glow stays hidden in flight; PlaceEffect shows it again at the landing.
    if (Effect) Effect->gameObject().SetActive(false);
}

void LevelIndicator::Update() {
    auto* rect = RectOf(*this);
    if (!Target || !rect) return;
    const Vec2 goal = PlaceOver(*Target);
    if (!IsMoving) {
        rect->anchoredPosition = goal;
        return;
    }
    const Vec2 to = goal - rect->anchoredPosition;
    const float step = kFlightSpeed * world().time().deltaTime;
    const float left = to.Length();
    // At 60 frames a second a step is 15 units, so with 100 left the marker covers 15/100 of the
    // way. A remainder no longer than a step lands exactly on the goal, without overshooting, and
    // the small limit avoids dividing by almost nothing.
    if (left > step && left > 0.01f) {
        rect->anchoredPosition = rect->anchoredPosition + to * (step / left);
        return;
    }
    rect->anchoredPosition = goal;
    IsMoving = false;
    PlaceEffect();
    // The callback is taken out before it runs, so it can call FlyTo with a new one that is not
    // then wiped.
    if (auto arrived = std::exchange(m_arrived, nullptr)) arrived();
}

void LevelIndicator::OnBalloonClick() {
    if (Target && !IsMoving) Target->LevelBtnClick();
}

void LevelIndicator::PlaceEffect() {
    if (!Effect || !Target) return;
    // Just before the button among its siblings, so the glow lights it from behind.
    Transform& button = Target->transform();
    Effect->SetParent(button.parent(), false);
    int index = button.GetSiblingIndex();
    // Taking the glow out from before the button moves the button down by one. With the glow at 2
    // and the button at 5, the glow goes to 4 and the button ends at 5; with the glow at 8 it goes
    // to 5 and pushes the button to 6.
    if (Effect->GetSiblingIndex() < index) --index;
    Effect->SetSiblingIndex(index);
    if (const auto* rect = RectOf(*Target)) Effect->anchoredPosition = rect->anchoredPosition;
    Effect->gameObject().SetActive(true);
}

}  // namespace tt
