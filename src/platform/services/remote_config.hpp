#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/log.hpp"

namespace tt {

// The outside remote-configuration service. Its completion callbacks may run on the service's
// own worker thread: a caller hands what it learns over to the main loop before touching game
// state.

enum class RemoteConfigAvailability { Available, Missing, UpdateRequired, Disabled, Other };

enum class RemoteTaskResult { Completed, Cancelled, Failed };

enum class RemoteFetchStatus { NoFetchYet, Success, Failure, Pending };

enum class RemoteFetchFailure { None, Throttled, Error, Other };

struct RemoteFetchInfo {
    RemoteFetchStatus status = RemoteFetchStatus::NoFetchYet;
    RemoteFetchFailure failure = RemoteFetchFailure::None;
    std::chrono::system_clock::time_point fetchTime;       // of the last successful fetch
    std::chrono::system_clock::time_point throttledUntil;  // when failure is Throttled
    std::string error;  // when failure is Error: a short reason that never quotes the answer at length
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    virtual void SetLogLevel(LogLevel level) = 0;
    // Checks (and repairs where it can) what the service needs to run.
    virtual void CheckDependencies(std::function<void(RemoteConfigAvailability)> done) = 0;
    // Fetches closer together than this are throttled.
    virtual void SetMinimumFetchInterval(std::chrono::seconds interval) = 0;

    // Fetched values take effect only once activated. cacheExpiration zero always fetches anew.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(RemoteTaskResult)> done) = 0;
    // done may be empty when the caller does not wait; it gets whether anything new was activated.
    virtual void Activate(std::function<void(bool activated)> done) = 0;
    virtual void FetchAndActivate(std::function<void(RemoteTaskResult)> done) = 0;

    // The active value of a key as text; empty when the key is unknown.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual RemoteFetchInfo LastFetch() const = 0;
};

}  // namespace tt
