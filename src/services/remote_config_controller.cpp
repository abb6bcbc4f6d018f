/*
 * Keeps two ad numbers up to date from a remote configuration service. The clamped stored copies
 * apply first; then a dependency check leads to a fetch, and a completed fetch to activation,
 * parsing and range checks. The service's completion calls only queue work in a shared Handoff,
 * and Update runs it, so answers change fields and stored keys on the frame loop. SetService has
 * to come before Start, which otherwise asks for nothing.
 */
#include "services/remote_config_controller.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <string>
#include <utility>

#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/json_parse.hpp"
#include "platform/log.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"

namespace tt {
namespace {

const char* AvailabilityName(RemoteConfigAvailability status) {
    switch (status) {
        case RemoteConfigAvailability::Available: return "available";
        case RemoteConfigAvailability::Missing: return "missing";
        case RemoteConfigAvailability::UpdateRequired: return "in need of an update";
        case RemoteConfigAvailability::Disabled: return "disabled";
        case RemoteConfigAvailability::Other: return "unavailable";
    }
    return "unavailable";
}

std::string TimeText(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    // The text takes 23 characters for a four-digit year, so it fits with its terminator. gmtime_r
    // fills the local struct instead of a static one that threads would share.
    char text[32];
    std::tm parts{};
    gmtime_r(&t, &parts);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

}  // namespace

// Locks because a service thread may add a call while Update is taking the list; calls keep the
// order in which they were posted.
void RemoteConfigController::Handoff::Post(std::function<void(RemoteConfigController&)> call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

void RemoteConfigController::Awake() {
    instance = this;
    // The stored copies are brought into range too: the file may have been edited.
    Ad_show_frequency = std::clamp(PlayerPrefs::GetInt(stored_keys::kAdShowFrequency, kDefaultAdShowFrequency),
                                   kAdShowFrequencyRange.low, kAdShowFrequencyRange.high);
    // A stored 900 becomes 300 and a stored 0 becomes 1.
    Ads_start_at = std::clamp(PlayerPrefs::GetInt(stored_keys::kAdsStartAt, kDefaultAdsStartAt), kAdsStartAtRange.low,
                              kAdsStartAtRange.high);
}

void RemoteConfigController::Start() {
    DontDestroyOnLoad(gameObject());
    if (!m_service) {
        Log::Info("remote values: no service; Ad_show_frequency ", Ad_show_frequency, " and Ads_start_at ", Ads_start_at,
                  " stay");
        return;
    }
    m_service->SetLogLevel(LogLevel::Info);
    // The callback captures a weak reference and no pointer to the controller: once the controller
    // and its Handoff are gone, lock() gives null and the answer is dropped.
    std::weak_ptr<Handoff> handoff = m_handoff;
    m_service->CheckDependencies([handoff](RemoteConfigAvailability status) {
        if (auto to = handoff.lock()) to->Post([status](RemoteConfigController& self) { self.DependenciesChecked(status); });
    });
}

void RemoteConfigController::Update() {
    std::vector<std::function<void(RemoteConfigController&)>> calls;
    {
        // Only the swap happens under the lock. A queued call may start a fetch whose answer is
        // posted through this same non-recursive mutex, so running the calls while holding it
        // could deadlock. Calls posted meanwhile wait for the next Update.
        std::lock_guard lock(m_handoff->mutex);
        calls.swap(m_handoff->calls);
    }
    for (auto& call : calls) call(*this);
}

void RemoteConfigController::OnDestroy() {
    // Another controller's Awake may have taken over instance since; in that case it is left
    // alone.
    if (instance.Get() == this) instance = nullptr;
}

void RemoteConfigController::DependenciesChecked(RemoteConfigAvailability status) {
    dependencyStatus = status;
    if (status == RemoteConfigAvailability::Missing) {
        // No source configured (no remote_config.json, no address): the shipped values hold.
        Log::Info("remote values: none configured; Ad_show_frequency ", Ad_show_frequency, " and Ads_start_at ",
                  Ads_start_at, " stay");
        // Saves the clamped numbers, replacing a stored one that was out of range. The other
        // unavailable states return below without writing.
        PlayerPrefs::SetInt(stored_keys::kAdShowFrequency, Ad_show_frequency);
        PlayerPrefs::SetInt(stored_keys::kAdsStartAt, Ads_start_at);
        return;
    }
    if (status != RemoteConfigAvailability::Available) {
        Log::Warning("remote values: the service is ", AvailabilityName(status), "; Ad_show_frequency ",
                     Ad_show_frequency, " and Ads_start_at ", Ads_start_at, " stay");
        return;
    }
    FetchDataAsync();
}

void RemoteConfigController::FetchDataAsync() {
    if (!m_service) return;
    std::weak_ptr<Handoff> handoff = m_handoff;
    // Zero cache expiration asks for fresh values rather than the copy of an earlier success; the
    // service's minimum interval can still end the fetch as throttled.
    m_service->Fetch(std::chrono::seconds::zero(), [handoff](RemoteTaskResult result) {
        if (auto to = handoff.lock()) to->Post([result](RemoteConfigController& self) { self.FetchComplete(result); });
    });
}

std::optional<int> RemoteConfigController::ParseValue(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so one leading plus is removed here: " +7 "
    // gives 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "3.5" stops at the point and "12abc" at the a, so
    // both give nullopt, as does a number too large for int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Needs a non-null m_service, which FetchComplete checks first. The field is written only after
// both checks pass, and both ends of the range are allowed.
bool RemoteConfigController::ReadValue(std::string_view key, Range range, int& field) const {
    const std::string text = m_service->GetString(key);
    const std::optional<int> value = ParseValue(text);
    if (!value) {
        Log::Warning("remote values: ", key, " is not a decimal integer (\"", TextExcerpt(text, 24), "\"); ", key,
                     " stays ", field);
        return false;
    }
    if (*value < range.low || *value > range.high) {
        Log::Warning("remote values: ", key, " ", *value, " is outside ", range.low, " to ", range.high, "; ", key,
                     " stays ", field);
        return false;
    }
    field = *value;
    return true;
}

void RemoteConfigController::FetchComplete(RemoteTaskResult result) {
    if (!m_service) return;
    // One snapshot, taken before the calls below can change what the service reports, serves both
    // the failure text and the status check.
    const RemoteFetchInfo info = m_service->LastFetch();
    if (result != RemoteTaskResult::Completed) {
        std::string why = result == RemoteTaskResult::Cancelled ? "cancelled" : "failed";
        if (info.failure == RemoteFetchFailure::Throttled)
            why += ": throttled until " + TimeText(info.throttledUntil);
        else if (!info.error.empty())
            why += ": " + info.error;
        Log::Warning("remote values: the fetch ", why, "; Ad_show_frequency ", Ad_show_frequency, " and Ads_start_at ",
                     Ads_start_at, " stay");
    } else {
        // Activation comes before the reads because GetString gives the active values, not those
        // merely fetched. With "3" and "500" the frequency becomes 3 and the start level stays;
        // with a frequency of "0" the start level is not even read.
        m_service->Activate(nullptr);
        // The first bad value ends the reading: what was read before it keeps its new value.
        if (ReadValue(stored_keys::kAdShowFrequency, kAdShowFrequencyRange, Ad_show_frequency))
            ReadValue(stored_keys::kAdsStartAt, kAdsStartAtRange, Ads_start_at);
    }
    // Runs after a failed fetch too. Rejected values never reached the fields, so what is saved is
    // the last accepted pair.
    PlayerPrefs::SetInt(stored_keys::kAdShowFrequency, Ad_show_frequency);
    PlayerPrefs::SetInt(stored_keys::kAdsStartAt, Ads_start_at);

    if (info.status == RemoteFetchStatus::Success) {
        // So that the freshest values are the active ones at the next start.
        m_service->FetchAndActivate(nullptr);
        Log::Info("remote values: fetched at ", TimeText(info.fetchTime), "; Ad_show_frequency ", Ad_show_frequency,
                  ", Ads_start_at ", Ads_start_at);
    } else if (info.status == RemoteFetchStatus::Pending) {
        Log::Info("remote values: a fetch is still pending");
    }
}

}  // namespace tt
