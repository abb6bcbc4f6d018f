#include "progression/lives/countdown_manager.hpp"

#include "flow/game_config.hpp"
#include "flow/game_data.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"

namespace tt {

void CountdownManager::Awake() {
    Instance = this;
    LiveCountdown = &Timer(kLiveCountdown);
    SpinCountdown = &Timer(kSpinCountdown);
    UnLimitLive = &Timer(kUnLimitLive);
    Wire();
}

void CountdownManager::OnEnable() {
    if (m_upToDate) return;
    m_upToDate = true;
    BringUpToDate();
}

void CountdownManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

LocalCountDown& CountdownManager::Timer(const char* childName) {
    if (Transform* child = transform().Find(childName)) {
        if (auto* timer = child->gameObject().GetComponent<LocalCountDown>()) return *timer;
    }
    Log::Error("CountdownManager: '", name(), "' has no child '", childName,
               "' with a countdown; one with the default interval is made");
    return GameObject::Create(childName, &transform()).AddComponent<LocalCountDown>();
}

void CountdownManager::Wire() {
    LocalCountDown& live = *LiveCountdown;
    LocalCountDown& spin = *SpinCountdown;
    LocalCountDown& unlimited = *UnLimitLive;

    Listen(live, live.OnRestore, [this](int count) { AddLife(count); });
    Listen(live, live.OnComplete, [this] {
        if (auto* data = GameData::Instance()) data->IsCountDownChangedLife = true;
        AddLife(1);
    });
    Listen(GameData::OnLifeChanged, [this](bool restartFromFull) {
        const auto* data = GameData::Instance();
        if (!data || !LiveCountdown) return;
        if (data->Life() > GameConfig::MaxLife - 1)
            LiveCountdown->StopCountDown();
        else if (!LiveCountdown->IsTicking)
            LiveCountdown->StartCountDown(restartFromFull);
    });
    Listen(spin, spin.OnComplete, [] {
        if (auto* data = GameData::Instance()) data->SetNumOfAdsSpin(1);
    });
    // Only an interval that ended gives the spin back. An unfinished one changes nothing, so the
    // wait goes on from where it was instead of starting afresh at every start of the game.
    Listen(spin, spin.OnRestore, [](int count) {
        if (auto* data = GameData::Instance(); data && count > 0) data->AddNumOfAdsSpin(1);
    });
    Listen(GameData::OnNumAdsSpinChanged, [this] {
        const auto* data = GameData::Instance();
        if (data && SpinCountdown && data->NumOfAdsSpin() <= 0 && !SpinCountdown->IsTicking)
            SpinCountdown->StartCountDown(true);
    });
    Listen(unlimited, unlimited.OnComplete, [] {
        if (auto* data = GameData::Instance()) data->SetIsUnLimitLive(false);
    });
    Listen(unlimited, unlimited.OnRestore, [](int count) {
        if (auto* data = GameData::Instance(); data && count > 0) data->SetIsUnLimitLive(false);
    });
    Listen(GameData::OnUnLimitLiveGranted, [this](int duration) {
        if (!UnLimitLive) return;
        if (UnLimitLive->TimeLeft() < duration) UnLimitLive->SetTimeLeft(duration);
        // A flag with no timer behind it would never end.
        if (!UnLimitLive->IsTicking) {
            UnLimitLive->SetDone(false);
            UnLimitLive->StartCountDown(false);
        }
    });
}

void CountdownManager::BringUpToDate() {
    const auto* data = GameData::Instance();
    if (!data) {
        Log::Error("CountdownManager: no GameData in the scene; the countdowns stay as stored");
        return;
    }
    if (data->Life() > GameConfig::MaxLife - 1) {
        LiveCountdown->StopCountDown();
    } else {
        LiveCountdown->SetDone(false);
        LiveCountdown->UpDateState();
    }
    if (data->NumOfAdsSpin() <= 0) {
        SpinCountdown->SetDone(false);
        SpinCountdown->UpDateState();
    }
    // Unlimited lives that were running when the game closed run on (or end) as well.
    if (data->IsUnLimitLive()) UnLimitLive->UpDateState();
}

void CountdownManager::AddLife(int amount) {
    auto* data = GameData::Instance();
    if (!data) return;
    data->SetLife(data->Life() + amount);
    if (data->Life() < GameConfig::MaxLife) {
        if (LiveCountdown) LiveCountdown->StartCountDown(false);
    } else {
        GameData::OnFullLive.Invoke();
    }
}

// Whatever order the engine tells the timers and this manager, a life timer that is short of lives
// is stored as running, so the next start or resume restores the time away.
void CountdownManager::OnApplicationPause(bool paused) {
    const auto* data = GameData::Instance();
    if (!paused || !data || !LiveCountdown || data->Life() > GameConfig::MaxLife - 1) return;
    LiveCountdown->SetDone(false);
    LiveCountdown->Suspend();
}

int PlayerLives() {
    const auto* data = GameData::Instance();
    return data ? data->Life() : 0;
}

}  // namespace tt
