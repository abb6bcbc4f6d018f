#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;
class LevelIndicator;
class LevelItem;
class RectTransform;
class ScrollRect;

// The level map: a tall scrolled column of level buttons over zones of background strips, the
// balloon on the level to play next, and its flight when the map comes back with a new level
// open.
class StoryMenu : public Component {
public:
    static inline Ref<StoryMenu> Instance;
    // A refresh of every button, asked for by whatever changed the saved progress.
    static inline bool IsNeedUpdate = false;
    // The length of a smooth scroll to a level.
    static constexpr float kFocusSeconds = 1;

    Ref<ScrollRect> Scroll;
    Ref<RectTransform> Content;
    Ref<LevelIndicator> Indicator;
    // Every button, in level order, and the zones holding them, bottom first.
    std::vector<Ref<LevelItem>> LevelItems;
    std::vector<Ref<GameObject>> Zones;

    void Awake() override { Instance = this; }
    void Start() override;
    void OnEnable() override;
    void Update() override;
    // Only the zones in view (and a little around it) are kept on: a map of hundreds of levels
    // costs a frame what two zones cost.
    void LateUpdate() override;

    // The last open level of the run of open levels from level 1: the level to play next.
    int GetMaxLevelUnlocked() const;
    void FocusLevel(int levelIndex);
    // Scrolls so that button `levelIndex` (the last one when beyond) stands mid-screen.
    void FocusMaxLevel(int levelIndex, bool smooth);
    // The content's y that FocusMaxLevel scrolls to.
    float FocusTarget(int levelIndex) const;
    // The marker's flight to the level to play next, when that is not where the marker sits.
    void RunUnlockLevelAnim();
    void RefreshAll();

private:
    LevelItem* Item(int levelIndex) const;
    int ClampIndex(int levelIndex) const;
    Coroutine UnlockLevelAnim(Ref<StoryMenu> self, int levelIndex);
    bool m_started = false;
};

}  // namespace tt
