#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

// How the house ad provider behaves. Loads take `loadDelay` seconds; a load then fails with a
// network error with probability `failureRate`, and otherwise finds an ad with probability `fill`
// ("no fill" when it does not). Tests and play scripts set failureRate 1 to make every load fail.
struct LocalAdBehaviour {
    float loadDelay = 1.5f;
    float failureRate = 0;
    float fill = 1;
    // Seconds before a full-screen card can be closed.
    float closeAfter = 3;
    // Length of a rewarded card's countdown; it pays only when it reaches zero.
    float rewardSeconds = 8;
    // Seconds between two banner loads while the banner refreshes itself.
    float bannerRefresh = 30;
    // What one impression earns, in US dollars (house promotions earn nothing).
    double revenue = 0;
};

// Everything the ad controller needs from outside: the mediation service's application key, the
// three ad units, and the platform name reported with each impression's revenue.
struct AdSettings {
    std::string sdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string adPlatform;
    LocalAdBehaviour local;

    // True when the three unit identifiers are set; without them no ad is asked for.
    bool HasAdUnits() const {
        return !interstitialAdUnitId.empty() && !rewardedAdUnitId.empty() && !bannerAdUnitId.empty();
    }
};

// Where the remote values come from: a JSON file in the data folder, or a URL fetched over HTTP.
struct RemoteConfigSettings {
    std::string url;
    float timeoutSeconds = 5;
    std::size_t maxBytes = 64 * 1024;
    // Fetches from the network closer together than this are refused as throttled.
    int minimumFetchIntervalSeconds = 3600;
};

struct ServiceSettings {
    AdSettings ads;
    RemoteConfigSettings remoteConfig;
};

// The services file: shipped with the game in the assets folder, and optionally in the data
// folder, whose fields win.
inline constexpr std::string_view kServicesFileName = "services.json";

// Reads the "ads" and "remoteConfig" sections of each services file in turn (a later file's
// fields replace an earlier one's), then lets the environment
// override single values: TILETRAIL_AD_SDK_KEY, TILETRAIL_AD_INTERSTITIAL_UNIT,
// TILETRAIL_AD_REWARDED_UNIT, TILETRAIL_AD_BANNER_UNIT, TILETRAIL_AD_PLATFORM and
// TILETRAIL_REMOTE_CONFIG_URL. A missing file is skipped.
// Bad values (a key or unit id of the wrong form, a number out of range, a URL that is not
// http or https) are refused with `error` naming the file and the field, never quoting a key.
// `environment` looks a variable up; empty means none is set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
std::optional<ServiceSettings> LoadServiceSettings(const std::vector<std::filesystem::path>& files,
                                                   const EnvironmentLookup& environment, std::string& error);

// The process environment, for LoadServiceSettings.
std::optional<std::string> ProcessEnvironment(std::string_view name);

}  // namespace tt
