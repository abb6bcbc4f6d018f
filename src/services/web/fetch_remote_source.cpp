// The remote values of the web build: the same HTTP(S) source as the desktop's libcurl one, through
// the browser's fetch. Read() runs on the service's worker thread and fetch belongs to the page's
// main thread, so the request is started there and the worker waits for its answer; a request the
// worker stopped waiting for is dropped when the page ends it.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "services/remote_sources.hpp"

namespace tt {
namespace {

enum FetchOutcome { kAnswered = 0, kTimedOut = 1, kTooLarge = 2, kFailed = 3 };

struct PendingFetch {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int outcome = kFailed;
    int status = 0;
    std::string body;
};

std::mutex g_pendingMutex;
std::map<int, std::shared_ptr<PendingFetch>> g_pending;
int g_nextId = 1;

std::shared_ptr<PendingFetch> Pending(int id) {
    std::lock_guard lock(g_pendingMutex);
    const auto it = g_pending.find(id);
    return it == g_pending.end() ? nullptr : it->second;
}

// On the main thread. No cookies or credentials go along and redirects are refused, as the
// desktop source follows none.
EM_JS(void, StartFetch, (int id, const char* url, int maxBytes, int timeoutMs), {
    const address = UTF8ToString(url);
    const controller = new AbortController();
    const timer = setTimeout(function() { controller.abort(); }, timeoutMs);
    const finish = function(outcome, status, bytes) {
        clearTimeout(timer);
        const at = bytes ? _tiletrail_fetch_buffer(id, bytes.length) : 0;
        if (at) HEAPU8.set(bytes, at);
        _tiletrail_fetch_done(id, outcome, status);
    };
    fetch(address, {credentials: 'omit', redirect: 'error', cache: 'no-store', signal: controller.signal})
        .then(function(response) {
            const length = Number(response.headers.get('Content-Length') || 0);
            if (length > maxBytes) { controller.abort(); finish(2, response.status, null); return; }
            return response.arrayBuffer().then(function(buffer) {
                if (buffer.byteLength > maxBytes) finish(2, response.status, null);
                else finish(0, response.status, new Uint8Array(buffer));
            });
        })
        .catch(function(error) { finish(controller.signal.aborted ? 1 : 3, 0, null); });
});

void StartOnMainThread(int id, const char* url, int maxBytes, int timeoutMs) {
    StartFetch(id, url, maxBytes, timeoutMs);
    delete[] url;
}

class FetchRemoteSource : public RemoteDocumentSource {
public:
    explicit FetchRemoteSource(RemoteConfigSettings settings) : m_settings(std::move(settings)) {}

    RemoteConfigAvailability Availability() const override {
        return m_settings.url.empty() ? RemoteConfigAvailability::Missing : RemoteConfigAvailability::Available;
    }
    std::string Describe() const override { return m_settings.url.substr(0, m_settings.url.find_first_of("?#")); }

    std::optional<std::string> Read(const std::atomic<bool>& stopping, std::string& error) override {
        auto pending = std::make_shared<PendingFetch>();
        int id = 0;
        {
            std::lock_guard lock(g_pendingMutex);
            id = g_nextId++;
            g_pending[id] = pending;
        }
        const int timeoutMs = static_cast<int>(m_settings.timeoutSeconds * 1000);
        char* url = new char[m_settings.url.size() + 1];
        m_settings.url.copy(url, m_settings.url.size());
        url[m_settings.url.size()] = '\0';
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VIIII, StartOnMainThread, id, url,
                                                    static_cast<int>(m_settings.maxBytes), timeoutMs);
        // The page's own timer ends the request; this wait only outlasts it a little.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs + 1000);
        std::unique_lock lock(pending->mutex);
        while (!pending->finished && !stopping && std::chrono::steady_clock::now() < deadline)
            pending->done.wait_for(lock, std::chrono::milliseconds(100));
        const bool finished = pending->finished;
        lock.unlock();
        const std::string where = Describe();
        if (!finished || pending->outcome == kTimedOut) {
            error = where + ": no answer within " + std::to_string(timeoutMs) + " ms";
            return std::nullopt;
        }
        if (pending->outcome == kTooLarge) {
            error = where + ": the answer is larger than " + std::to_string(m_settings.maxBytes) + " bytes";
            return std::nullopt;
        }
        if (pending->outcome != kAnswered) {
            error = where + ": the browser could not fetch it (offline, refused, or not allowed across sites)";
            return std::nullopt;
        }
        if (pending->status != 200) {
            error = where + ": HTTP status " + std::to_string(pending->status);
            return std::nullopt;
        }
        return std::move(pending->body);
    }

private:
    RemoteConfigSettings m_settings;
};

}  // namespace

std::unique_ptr<RemoteDocumentSource> MakeHttpRemoteSource(const RemoteConfigSettings& settings) {
    return std::make_unique<FetchRemoteSource>(settings);
}

}  // namespace tt

extern "C" {

// Room for the answer of fetch `id`, for the page to copy it into; null when nobody waits for it.
EMSCRIPTEN_KEEPALIVE char* tiletrail_fetch_buffer(int id, int bytes) {
    const auto pending = tt::Pending(id);
    if (!pending || bytes < 0) return nullptr;
    std::lock_guard lock(pending->mutex);
    pending->body.resize(static_cast<std::size_t>(bytes));
    return pending->body.data();
}

// The page's answer to fetch `id`. The page ends every request (its timer aborts a slow one), so
// the request leaves the registry here, on the main thread, after its answer has been copied.
EMSCRIPTEN_KEEPALIVE void tiletrail_fetch_done(int id, int outcome, int status) {
    std::shared_ptr<tt::PendingFetch> pending;
    {
        std::lock_guard lock(tt::g_pendingMutex);
        const auto it = tt::g_pending.find(id);
        if (it == tt::g_pending.end()) return;
        pending = std::move(it->second);
        tt::g_pending.erase(it);
    }
    {
        std::lock_guard lock(pending->mutex);
        pending->finished = true;
        pending->outcome = outcome;
        pending->status = status;
    }
    pending->done.notify_all();
}

}  // extern "C"
