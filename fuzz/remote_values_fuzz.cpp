// A remote-values document as a server might answer it: fetched, activated and read back.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "services/remote_values.hpp"

namespace {

// Answers every read with the fuzzer's bytes.
class BytesSource : public tt::RemoteDocumentSource {
public:
    explicit BytesSource(std::string text) : m_text(std::move(text)) {}
    std::optional<std::string> Read(const std::atomic<bool>&, std::string&) override { return m_text; }
    std::string Describe() const override { return "fuzz input"; }

private:
    std::string m_text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tt::RemoteValues values(std::make_unique<BytesSource>(std::string(reinterpret_cast<const char*>(data), size)));
    values.SetMinimumFetchInterval(std::chrono::seconds(0));
    std::promise<void> fetched;
    values.FetchAndActivate([&fetched](tt::RemoteTaskResult) { fetched.set_value(); });
    fetched.get_future().wait();
    (void)values.GetString("Ad_show_frequency");
    (void)values.GetString("Ads_start_at");
    return 0;
}
