/*
 * Builds one ServiceSettings from three layers: the struct defaults, each services file in order,
 * then environment variables. ReadServicesFile parses a file and hands its sections to ReadAds and
 * ReadRemote, which write through SectionReader into the same settings object, so a field absent
 * from one layer keeps the value of the layer before. Numbers are checked as each file is read;
 * the key, unit ids and URL are checked once, after the environment has been applied. The first
 * failure ends the load with no settings and a message in `error`, which must be empty on entry.
 */
#include "services/ad_settings.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_reader.hpp"
#include "platform/json_parse.hpp"

namespace tt {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kLongestServicesFile = 64 * 1024;
constexpr std::size_t kSdkKeyLength = 86;
constexpr std::size_t kAdUnitIdLength = 16;
constexpr std::size_t kLongestUrl = 2048;
constexpr float kLongestDelay = 3600;

// The literal ranges keep the test independent of the locale, which isalnum would not.
bool IsSdkKey(std::string_view key) {
    return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

// Capital A to F fail here: an id in upper case is refused, not converted.
bool IsAdUnitId(std::string_view id) {
    return id.size() == kAdUnitIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The scheme must be in lower case. The cast in the last test matters where char is signed: a byte
// such as 0xC3 would be -61 there and count as a control character, while as 195 it passes.
bool IsHttpUrl(std::string_view url) {
    if (url.size() > kLongestUrl) return false;
    const bool scheme = url.starts_with("http://") || url.starts_with("https://");
    // Control characters and spaces would let a configured URL carry more than one request line.
    return scheme && std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Reads the fields a section knows; anything of the wrong type is refused with its path.
class SectionReader {
public:
    // Keeps references to the section and to `error`, so a reader must not outlive either. `where`
    // goes before the field's name in messages: "services.json: ads.local" and "fill" give
    // "services.json: ads.local.fill".
    SectionReader(const Json& root, std::string where, std::string& error)
        : m_root(root), m_where(std::move(where)), m_error(error) {}

    // An absent field succeeds and leaves `out` alone, which lets a later file replace single
    // fields. An empty text counts as present and clears the earlier value.
    bool Text(const char* field, std::string& out) {
        // operator[] on a const Json requires the key to exist, so contains has to come first.
        if (!m_root.contains(field)) return true;
        const Json& value = m_root[field];
        if (!value.is_string()) return Fail(field, "is not a text");
        out = value.get<std::string>();
        return true;
    }
    // The three Number arguments must deduce to one type, which is why callers write 0.0f for a
    // float, 0.0 for a double and std::size_t{16} for maxBytes. Both limits are themselves
    // allowed.
    template <class Number>
    bool Range(const char* field, Number& out, Number low, Number high) {
        if (!m_root.contains(field)) return true;
        const Json& value = m_root[field];
        if (!value.is_number()) return Fail(field, "is not a number");
        const double number = value.get<double>();
        // Written as a negated "inside" test so that a NaN would fail it too. It must precede the
        // cast, because converting a double that does not fit an integer type is undefined.
        if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high)))
            return Fail(field, "must be between " + std::to_string(low) + " and " + std::to_string(high));
        // An integer field loses its fraction here: 90.7 becomes 90.
        out = static_cast<Number>(number);
        return true;
    }
    bool Fail(const char* field, const std::string& why) {
        m_error = m_where + "." + field + " " + why;
        return false;
    }

private:
    const Json& m_root;
    std::string m_where;
    std::string& m_error;
};

// Returns nullptr for an absent section, a pointer with `error` untouched for an object, and a
// pointer with `error` set for any other type. Callers therefore test `error` before reading
// through the pointer, which points into `root`.
const Json* Section(const Json& root, const char* name, const std::string& file, std::string& error) {
    if (!root.contains(name)) return nullptr;
    const Json& section = root[name];
    if (!section.is_object()) error = file + ": " + name + " is not an object";
    return &section;
}

bool ReadAds(const Json& ads, const std::string& where, AdSettings& out, std::string& error) {
    SectionReader read(ads, where + "ads", error);
    if (!read.Text("sdkKey", out.sdkKey) || !read.Text("interstitialAdUnitId", out.interstitialAdUnitId) ||
        !read.Text("rewardedAdUnitId", out.rewardedAdUnitId) || !read.Text("bannerAdUnitId", out.bannerAdUnitId) ||
        !read.Text("adPlatform", out.adPlatform))
        return false;
    if (!ads.contains("local")) return true;
    if (!ads["local"].is_object()) return read.Fail("local", "is not an object");
    SectionReader local(ads["local"], where + "ads.local", error);
    LocalAdBehaviour& b = out.local;
    // The chain stops at the first bad field, so `error` describes that one. Fields read before it
    // stay written in `out`, but LoadServiceSettings drops the whole settings object on failure.
    return local.Range("loadDelay", b.loadDelay, 0.0f, kLongestDelay) &&
           local.Range("failureRate", b.failureRate, 0.0f, 1.0f) && local.Range("fill", b.fill, 0.0f, 1.0f) &&
           local.Range("closeAfter", b.closeAfter, 0.0f, kLongestDelay) &&
           local.Range("rewardSeconds", b.rewardSeconds, 0.0f, kLongestDelay) &&
           local.Range("bannerRefresh", b.bannerRefresh, 1.0f, kLongestDelay) &&
           local.Range("revenue", b.revenue, 0.0, 1000.0);
}

// The upper limits work out as 1048576 for maxBytes and 604800 seconds, seven days, for the fetch
// interval.
bool ReadRemote(const Json& remote, const std::string& where, RemoteConfigSettings& out, std::string& error) {
    SectionReader read(remote, where + "remoteConfig", error);
    return read.Text("url", out.url) && read.Range("timeoutSeconds", out.timeoutSeconds, 0.1f, 120.0f) &&
           read.Range("maxBytes", out.maxBytes, std::size_t{16}, std::size_t{1} << 20) &&
           read.Range("minimumFetchIntervalSeconds", out.minimumFetchIntervalSeconds, 0, 7 * 24 * 3600);
}

// A variable set to an empty text also replaces the value, so it can blank a unit id or the URL
// that a file supplied.
void Override(const EnvironmentLookup& environment, std::string_view name, std::string& value) {
    if (!environment) return;
    if (std::optional<std::string> set = environment(name)) value = *set;
}

bool ReadServicesFile(const std::filesystem::path& file, ServiceSettings& settings, std::string& error) {
    const std::string name = file.string();
    std::error_code ec;
    // This form of exists reports through `ec` instead of throwing.
    if (!std::filesystem::exists(file, ec)) return true;
    std::string readError;
    const std::optional<std::string> text = ReadRegularFile(file, kLongestServicesFile, readError);
    if (!text) {
        error = name + ": " + readError;
        return false;
    }
    std::string parseError;
    const std::optional<Json> root = ParseJson(*text, parseError);
    if (!root) {
        error = name + ": " + parseError;
        return false;
    }
    if (!root->is_object()) {
        error = name + ": not a JSON object";
        return false;
    }
    const std::string where = name + ": ";
    if (const Json* ads = Section(*root, "ads", name, error)) {
        if (!error.empty() || !ReadAds(*ads, where, settings.ads, error)) return false;
    }
    if (const Json* remote = Section(*root, "remoteConfig", name, error)) {
        if (!error.empty() || !ReadRemote(*remote, where, settings.remoteConfig, error)) return false;
    }
    return true;
}

}  // namespace

// getenv needs a terminated string, which a string_view does not promise, hence the copy of the
// name. The result is copied too, since a later change to the environment may overwrite it.
std::optional<std::string> ProcessEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<ServiceSettings> LoadServiceSettings(const std::vector<std::filesystem::path>& files,
                                                   const EnvironmentLookup& environment, std::string& error) {
    ServiceSettings settings;
    for (const auto& file : files)
        if (!ReadServicesFile(file, settings, error)) return std::nullopt;
    const std::string name = files.empty() ? std::string("the services settings") : files.back().string();

    AdSettings& ads = settings.ads;
    Override(environment, "TILETRAIL_AD_SDK_KEY", ads.sdkKey);
    Override(environment, "TILETRAIL_AD_INTERSTITIAL_UNIT", ads.interstitialAdUnitId);
    Override(environment, "TILETRAIL_AD_REWARDED_UNIT", ads.rewardedAdUnitId);
    Override(environment, "TILETRAIL_AD_BANNER_UNIT", ads.bannerAdUnitId);
    Override(environment, "TILETRAIL_AD_PLATFORM", ads.adPlatform);
    Override(environment, "TILETRAIL_REMOTE_CONFIG_URL", settings.remoteConfig.url);

    // The key is a credential: its form is checked, its text is never repeated.
    if (!ads.sdkKey.empty() && !IsSdkKey(ads.sdkKey)) {
        error = name + ": ads.sdkKey (or TILETRAIL_AD_SDK_KEY) must be 86 letters, digits or underscores; it has " +
                std::to_string(ads.sdkKey.size()) + " characters";
        return std::nullopt;
    }
    // An empty id passes the loop below: it means "not configured", and HasAdUnits then answers
    // false.
    const std::pair<const char*, const std::string*> units[] = {{"interstitialAdUnitId", &ads.interstitialAdUnitId},
                                                                {"rewardedAdUnitId", &ads.rewardedAdUnitId},
                                                                {"bannerAdUnitId", &ads.bannerAdUnitId}};
    for (const auto& [field, id] : units) {
        if (!id->empty() && !IsAdUnitId(*id)) {
            error = name + ": ads." + field + " must be 16 lower-case hexadecimal digits, not \"" + TextExcerpt(*id, 24) +
                    "\"";
            return std::nullopt;
        }
    }
    if (!settings.remoteConfig.url.empty() && !IsHttpUrl(settings.remoteConfig.url)) {
        error = name + ": remoteConfig.url (or TILETRAIL_REMOTE_CONFIG_URL) must be an http:// or https:// address "
                "without spaces";
        return std::nullopt;
    }
    return settings;
}

}  // namespace tt
