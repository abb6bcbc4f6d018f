/*
 * Serves remote values from a document that one worker thread reads. Checks and fetches are queued
 * and run there one at a time, in order; Activate and the getters work on the caller's thread. A
 * fetch fills m_fetched, and GetString sees the result only after activation copies it to
 * m_active. m_queueMutex guards the queue, m_mutex the values and the fetch record, and neither is
 * held while the source reads or a done callback runs.
 */
#include "services/remote_values.hpp"

#include <utility>

#include "platform/json_parse.hpp"
#include "platform/log.hpp"

namespace tt {

RemoteValues::RemoteValues(std::unique_ptr<RemoteDocumentSource> source, Clock clock)
    : m_source(std::move(source)), m_clock(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }) {
    // Started in the body, when the members are set up, since the worker uses them at once.
    m_worker = std::thread([this] { RunWorker(); });
}

RemoteValues::~RemoteValues() {
    {
        std::lock_guard lock(m_queueMutex);
        // Set under the lock, so the worker cannot miss it between testing the condition and going
        // to sleep. Queued jobs are dropped without their done calls. The join below waits for the
        // running job, so a done callback on the worker must not destroy this object.
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void RemoteValues::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopping) return;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void RemoteValues::RunWorker() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_queueMutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so other threads can queue jobs during a slow read.
        job();
    }
}

void RemoteValues::CheckDependencies(std::function<void(RemoteConfigAvailability)> done) {
    Post([this, done = std::move(done)] {
        if (done) done(m_source->Availability());
    });
}

void RemoteValues::SetMinimumFetchInterval(std::chrono::seconds interval) {
    std::lock_guard lock(m_mutex);
    m_minimumInterval = interval;
}

void RemoteValues::Fetch(std::chrono::seconds cacheExpiration, std::function<void(RemoteTaskResult)> done) {
    Post([this, cacheExpiration, done = std::move(done)] {
        const RemoteTaskResult result = FetchNow(cacheExpiration);
        if (done) done(result);
    });
}

void RemoteValues::FetchAndActivate(std::function<void(RemoteTaskResult)> done) {
    Post([this, done = std::move(done)] {
        std::chrono::seconds expiration;
        {
            std::lock_guard lock(m_mutex);
            // Copied out because FetchNow takes m_mutex itself.
            expiration = m_minimumInterval;
        }
        const RemoteTaskResult result = FetchNow(expiration);
        if (result == RemoteTaskResult::Completed) ActivateNow();
        if (done) done(result);
    });
}

void RemoteValues::Activate(std::function<void(bool activated)> done) {
    const bool activated = ActivateNow();
    if (done) done(activated);
}

bool RemoteValues::ActivateNow() {
    std::lock_guard lock(m_mutex);
    if (!m_fetchedIsNew) return false;
    m_active = m_fetched;
    m_fetchedIsNew = false;
    return true;
}

std::string RemoteValues::GetString(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_active.find(key);
    return it == m_active.end() ? std::string() : it->second;
}

RemoteFetchInfo RemoteValues::LastFetch() const {
    std::lock_guard lock(m_mutex);
    return m_last;
}

void RemoteValues::Failed(RemoteFetchFailure failure, std::string error) {
    std::lock_guard lock(m_mutex);
    // fetchTime and the values fetched before stay, so a failure loses nothing already read.
    m_last.status = RemoteFetchStatus::Failure;
    m_last.failure = failure;
    m_last.error = std::move(error);
}

RemoteTaskResult RemoteValues::FetchNow(std::chrono::seconds cacheExpiration) {
    using namespace std::chrono;
    const system_clock::time_point now = m_clock();
    {
        std::lock_guard lock(m_mutex);
        // With an expiration of 60 s and a fetch at 12:00:00, a call at 12:00:59 completes without
        // reading and one at 12:01:00 goes on. Zero skips this check.
        if (cacheExpiration > seconds::zero() && m_fetchedOnce && m_last.fetchTime + cacheExpiration > now) {
            m_last.status = RemoteFetchStatus::Success;
            m_last.failure = RemoteFetchFailure::None;
            return RemoteTaskResult::Completed;
        }
        // Counted from the last attempt, failed ones included. A refused call does not move
        // m_lastAttempt, so asking again does not lengthen the wait.
        if (m_lastAttempt && *m_lastAttempt + m_minimumInterval > now) {
            m_last.status = RemoteFetchStatus::Failure;
            m_last.failure = RemoteFetchFailure::Throttled;
            m_last.throttledUntil = *m_lastAttempt + m_minimumInterval;
            m_last.error.clear();
            return RemoteTaskResult::Failed;
        }
        m_lastAttempt = now;
        // The lock ends after this, so LastFetch can report Pending while the source reads.
        m_last.status = RemoteFetchStatus::Pending;
    }
    if (m_logLevel.load() == LogLevel::Info) Log::Info("remote values: fetching from ", m_source->Describe());

    std::string error;
    const std::optional<std::string> text = m_source->Read(m_stopping, error);
    // When the service is shutting down, whatever the source returned is discarded.
    if (m_stopping) return RemoteTaskResult::Cancelled;
    if (!text) {
        Failed(RemoteFetchFailure::Error, error);
        return RemoteTaskResult::Failed;
    }
    const std::optional<nlohmann::ordered_json> document = ParseJson(*text, error);
    if (!document) {
        Failed(RemoteFetchFailure::Error, "the answer is " + error);
        return RemoteTaskResult::Failed;
    }
    if (!document->is_object()) {
        Failed(RemoteFetchFailure::Error, "the answer is not a JSON object but " + JsonExcerpt(*document, 40));
        return RemoteTaskResult::Failed;
    }
    std::map<std::string, std::string, std::less<>> values;
    // Strings lose their quotes and other values keep their JSON text, so 3 and "3" both become
    // the text 3.
    for (const auto& [key, value] : document->items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();

    std::lock_guard lock(m_mutex);
    // The whole set is replaced: a key missing from the new document is gone after the next
    // activation.
    m_fetched = std::move(values);
    m_fetchedIsNew = true;
    m_fetchedOnce = true;
    m_last.status = RemoteFetchStatus::Success;
    m_last.failure = RemoteFetchFailure::None;
    m_last.fetchTime = now;
    m_last.error.clear();
    return RemoteTaskResult::Completed;
}

}  // namespace tt
