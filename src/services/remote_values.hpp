#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/remote_config.hpp"

namespace tt {

// Where a remote-values document comes from: read on the service's worker thread.
class RemoteDocumentSource {
public:
    virtual ~RemoteDocumentSource() = default;
    // The document's text, or nullopt with `error` set to a short reason. Gives up soon after
    // `stopping` turns true.
    virtual std::optional<std::string> Read(const std::atomic<bool>& stopping, std::string& error) = 0;
    // Where the values come from, for the development log (never a secret).
    virtual std::string Describe() const = 0;
    virtual RemoteConfigAvailability Availability() const { return RemoteConfigAvailability::Available; }
};

// The remote-configuration service over a JSON document: an object whose members are the
// values, each a text or a number ({"Ad_show_frequency": "3", "Ads_start_at": 10}); a member of
// another kind is kept as its JSON text. Work runs in order on one worker thread, which is also
// where completion calls run. Fetches that would reach the source closer together than the
// minimum interval fail as throttled; a fetch whose cache expiration has not passed since the
// last success completes from that copy. Activation takes effect at once. A fetch that fails
// leaves both the fetched and the active values as they were.
class RemoteValues : public IRemoteConfig {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit RemoteValues(std::unique_ptr<RemoteDocumentSource> source, Clock clock = {});
    // Stops the worker: the work in hand gives up, queued work is dropped unreported.
    ~RemoteValues() override;
    RemoteValues(const RemoteValues&) = delete;
    RemoteValues& operator=(const RemoteValues&) = delete;

    void SetLogLevel(LogLevel level) override { m_logLevel = level; }
    void CheckDependencies(std::function<void(RemoteConfigAvailability)> done) override;
    void SetMinimumFetchInterval(std::chrono::seconds interval) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(RemoteTaskResult)> done) override;
    void Activate(std::function<void(bool activated)> done) override;
    void FetchAndActivate(std::function<void(RemoteTaskResult)> done) override;
    std::string GetString(std::string_view key) const override;
    RemoteFetchInfo LastFetch() const override;

    static constexpr std::chrono::seconds kDefaultMinimumFetchInterval{3600};

private:
    void Post(std::function<void()> job);
    void RunWorker();
    // On the worker.
    RemoteTaskResult FetchNow(std::chrono::seconds cacheExpiration);
    bool ActivateNow();
    void Failed(RemoteFetchFailure failure, std::string error);

    std::unique_ptr<RemoteDocumentSource> m_source;
    Clock m_clock;
    std::atomic<LogLevel> m_logLevel{LogLevel::Warning};

    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_fetched, m_active;
    bool m_fetchedIsNew = false;
    bool m_fetchedOnce = false;
    RemoteFetchInfo m_last;
    std::chrono::seconds m_minimumInterval = kDefaultMinimumFetchInterval;
    std::optional<std::chrono::system_clock::time_point> m_lastAttempt;

    std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::atomic<bool> m_stopping{false};
    std::thread m_worker;
};

}  // namespace tt
