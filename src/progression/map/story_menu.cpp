/*
 * Runs the level map: sets up the buttons, scrolls to the level to play next, moves the marker
 * there and switches zones on and off with the scroll. Start does the first setup without
 * animation; later enablings refresh the buttons and may start the marker's flight.
 * GetMaxLevelUnlocked picks the level for both paths, and FocusTarget turns its button's position
 * into a scroll offset. Other code can ask for a refresh through the static IsNeedUpdate, which
 * Update serves on its next run.
 */
#include "progression/map/story_menu.hpp"

#include <algorithm>

#include "flow/game_data.hpp"
#include "platform/game_object.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "progression/map/level_indicator.hpp"
#include "progression/map/level_item.hpp"
#include "progression/map/map_layout.hpp"

namespace tt {

void StoryMenu::Start() {
    for (std::size_t i = 0; i < LevelItems.size(); ++i)
        if (LevelItems[i]) LevelItems[i]->SetInfo(static_cast<int>(i));
    const int next = GetMaxLevelUnlocked();
    FocusLevel(next);
    FocusMaxLevel(next, false);
    m_started = true;
}

void StoryMenu::OnEnable() {
    // The first showing is set up by Start; every later one brings the buttons up to date and
    // flies the marker on when a level has opened meanwhile.
    if (!m_started) return;
    RefreshAll();
    RunUnlockLevelAnim();
}

void StoryMenu::Update() {
    if (!IsNeedUpdate) return;
    // Lowered before the refresh, so a request raised during it is kept for the next frame.
    IsNeedUpdate = false;
    RefreshAll();
}

void StoryMenu::LateUpdate() {
    RectTransform* view = Scroll ? Scroll->viewRect() : nullptr;
    if (!Content || !view) return;
    // Content units kept on beyond each edge of the view, so a glide never shows a zone late.
    constexpr float kMargin = 600;
    // The content moves down as the map scrolls up, so its negated y is the height at the view's
    // bottom edge. At y -6000 with a view 2000 tall the range is 5400 to 8600: zone 0 (up to
    // 5833.2) and zone 1 stay on, zone 2 (from 11316.4) goes off.
    const float low = -Content->anchoredPosition.y - kMargin;
    const float high = -Content->anchoredPosition.y + view->rect().height + kMargin;
    for (std::size_t zone = 0; zone < Zones.size(); ++zone) {
        if (!Zones[zone]) continue;
        const int z = static_cast<int>(zone);
        const bool inView = map_layout::ZoneBottom(z + 1) > low && map_layout::ZoneBottom(z) < high;
        if (Zones[zone]->activeSelf() != inView) Zones[zone]->SetActive(inView);
    }
}

void StoryMenu::RefreshAll() {
    for (const Ref<LevelItem>& item : LevelItems)
        if (item) item->UpdateInfo();
}

int StoryMenu::GetMaxLevelUnlocked() const {
    const auto* data = GameData::Instance();
    if (LevelItems.empty()) return 0;
    int last = 0;
    const int count = data ? std::min<int>(static_cast<int>(LevelItems.size()), static_cast<int>(data->Data.Levels.size())) : 0;
    // Stops at the first closed level: with indices 0 to 2 open, 3 closed and 4 open, the result
    // is 2. Without game data count is 0, and so is the result.
    for (int i = 0; i < count && LevelIsOpen(data, i); ++i) last = i;
    return last;
}

int StoryMenu::ClampIndex(int levelIndex) const {
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
    // order. Index 0 is still not valid then, so Item tests for an empty list first.
    return std::clamp(levelIndex, 0, std::max(0, static_cast<int>(LevelItems.size()) - 1));
}

LevelItem* StoryMenu::Item(int levelIndex) const {
    if (LevelItems.empty()) return nullptr;
    return LevelItems[static_cast<std::size_t>(ClampIndex(levelIndex))].Get();
}

void StoryMenu::FocusLevel(int levelIndex) {
    if (LevelItem* item = Item(levelIndex); item && Indicator) Indicator->Focus(*item);
}

float StoryMenu::FocusTarget(int levelIndex) const {
    const LevelItem* item = Item(levelIndex);
    const auto* rect = item ? dynamic_cast<const RectTransform*>(&item->transform()) : nullptr;
    RectTransform* view = Scroll ? Scroll->viewRect() : nullptr;
    if (!rect || !view) return 0;
    return map_layout::FocusOffset(rect->anchoredPosition.y, view->rect().height);
}

void StoryMenu::FocusMaxLevel(int levelIndex, bool smooth) {
    if (!Content) return;
    // Ends any scroll still running, which would otherwise pull the content away from the target
    // set below.
    if (Scroll) Scroll->StopMovement();
    const Vec2 target{Content->anchoredPosition.x, FocusTarget(levelIndex)};
    if (smooth) {
        DOAnchorPos(*Content, target, kFocusSeconds).SetEase(Ease::InOutSine);
    } else {
        Content->anchoredPosition = target;
        Content->ForceUpdateRectTransforms();
    }
}

void StoryMenu::RunUnlockLevelAnim() {
    if (!Indicator || LevelItems.empty()) return;
    const int next = GetMaxLevelUnlocked();
    if (Indicator->Target && Indicator->Target->LevelIndex == next) return;
    StartCoroutine(UnlockLevelAnim(Ref<StoryMenu>(this), next));
}

Coroutine StoryMenu::UnlockLevelAnim(Ref<StoryMenu> self, int levelIndex) {
    co_await NextFrame();
    // The menu or its marker may have gone during the frame's wait, so both are looked up afresh.
    if (!self || !self->Indicator) co_return;
    LevelItem* item = self->Item(levelIndex);
    if (!item) co_return;
    self->FocusMaxLevel(levelIndex, true);
    Ref<LevelItem> target(item);
    // The flight can outlast the menu or the button, so the callback holds references and tests
    // both before it refreshes the button and seats the marker on it.
    self->Indicator->FlyTo(*item, [self, target] {
        if (self && target) {
            target->UpdateInfo();
            self->FocusLevel(target->LevelIndex);
        }
    });
}

}  // namespace tt
