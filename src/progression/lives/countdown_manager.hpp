#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "progression/lives/local_count_down.hpp"

namespace tt {

// The game's three countdowns and what their ends do to the player record: the next life, the
// next free ad spin of the wheel, and the end of unlimited lives. The timers are the children
// "LiveCountdown", "SpinCountdown" and "UnLimitLive" of this object, whose names are their stored
// keys' prefixes; it finds them, wires them and brings them up to date when it is created, before
// any screen or level start changes a life (on its first enable, once its listeners are on).
class CountdownManager : public Component {
public:
    static inline Ref<CountdownManager> Instance;

    static constexpr const char* kLiveCountdown = "LiveCountdown";
    static constexpr const char* kSpinCountdown = "SpinCountdown";
    static constexpr const char* kUnLimitLive = "UnLimitLive";

    Ref<LocalCountDown> LiveCountdown;
    Ref<LocalCountDown> SpinCountdown;
    Ref<LocalCountDown> UnLimitLive;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Lives += amount (clamped to 0..5 by the record); the life timer runs on while lives are short
    // and "full" is announced when they are not.
    void AddLife(int amount);

private:
    LocalCountDown& Timer(const char* childName);
    void Wire();
    void BringUpToDate();

    bool m_upToDate = false;
};

// The player's lives now; 0 with no saved record in the scene.
int PlayerLives();

}  // namespace tt
