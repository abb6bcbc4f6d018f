/*
 * Fetches the remote document over HTTP with libcurl, blocking the calling thread until the
 * transfer ends, times out or is stopped. Making a source runs the global set-up through
 * CurlReady, and Availability reports whether that worked and a URL is set. Read then uses a fresh
 * handle for each call, while Collect and Progress, called by libcurl during the transfer, share a
 * Transfer on Read's stack. Failures become one message that starts with the redacted address.
 */
#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "services/remote_sources.hpp"

namespace tt {
namespace {

// libcurl's global set-up is not thread-safe: done once, from the thread that makes the first
// source (the main one), before any worker uses it.
bool CurlReady() {
    // The static's initialiser runs once, even with several threads, and its result is kept: after
    // a failure later sources see false without a new try. Cleanup is registered only when set-up
    // succeeded.
    static const bool ready = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
        std::atexit(curl_global_cleanup);
        return true;
    }();
    return ready;
}

// The address without its query or credentials, for the log: a URL may carry a token.
std::string Redacted(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = out.find("://");
    const std::size_t at = out.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    const std::size_t slash = out.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (at != std::string::npos && (slash == std::string::npos || at < slash) && scheme != std::string::npos)
        out.erase(scheme + 3, at + 1 - (scheme + 3));
    return out;
}

// `stopping` must be set before the transfer starts, since Progress reads through it unchecked.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

// Returning fewer bytes than were offered makes libcurl abort. With a limit of 65536, 60000 bytes
// held and 6000 arriving make 66000, so the piece is refused; a body of exactly the limit is
// accepted.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero result aborts the transfer. libcurl also calls this while no data arrives, so a
// stalled connection can still be stopped.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

class HttpRemoteSource : public RemoteDocumentSource {
public:
    explicit HttpRemoteSource(RemoteConfigSettings settings) : m_settings(std::move(settings)), m_ready(CurlReady()) {}

    RemoteConfigAvailability Availability() const override {
        return m_ready && !m_settings.url.empty() ? RemoteConfigAvailability::Available
                                                  : RemoteConfigAvailability::Missing;
    }
    std::string Describe() const override { return Redacted(m_settings.url); }

    std::optional<std::string> Read(const std::atomic<bool>& stopping, std::string& error) override {
        CURL* curl = curl_easy_init();
        if (!curl) {
            error = "the HTTP client could not start";
            return std::nullopt;
        }
        Transfer transfer{.maxBytes = m_settings.maxBytes, .stopping = &stopping};
        // 2.5 seconds become 2500 ms. libcurl takes 0 as "no time limit", which the lower bound in
        // ReadRemote keeps out of file settings.
        const long timeoutMs = static_cast<long>(m_settings.timeoutSeconds * 1000);
        curl_easy_setopt(curl, CURLOPT_URL, m_settings.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed; its 3xx status is refused below like any other than 200.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for timeouts, which is needed when transfers run on
        // worker threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Refuses early when the server announces its size; Collect covers answers whose size is
        // not known beforehand.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_settings.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Progress reporting is off by default, and without this line Progress would not be
        // called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tiletrail");

        const CURLcode code = curl_easy_perform(curl);
        // Stays 0 when no response arrived. It has to be read before the cleanup frees the handle.
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);

        const std::string where = Describe();
        // Tested first because an abort by Collect reaches `code` as a general write error, which
        // would hide the real reason.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            error = where + ": the answer is larger than " + std::to_string(m_settings.maxBytes) + " bytes";
            return std::nullopt;
        }
        if (code == CURLE_OPERATION_TIMEDOUT) {
            error = where + ": no answer within " + std::to_string(timeoutMs) + " ms";
            return std::nullopt;
        }
        // A transfer stopped through Progress ends here too, as an error and not as an empty
        // document.
        if (code != CURLE_OK) {
            error = where + ": " + curl_easy_strerror(code);
            return std::nullopt;
        }
        if (status != 200) {
            error = where + ": HTTP status " + std::to_string(status);
            return std::nullopt;
        }
        return std::move(transfer.body);
    }

private:
    RemoteConfigSettings m_settings;
    bool m_ready;
};

}  // namespace

// The source keeps its own copy of the settings, so the caller's may change or go away afterwards.
std::unique_ptr<RemoteDocumentSource> MakeHttpRemoteSource(const RemoteConfigSettings& settings) {
    return std::make_unique<HttpRemoteSource>(settings);
}

}  // namespace tt
