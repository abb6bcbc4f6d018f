/*
 * Picks the document source by whether settings.url is empty, gives it to a new RemoteValues and
 * sets the minimum fetch interval before the caller gets the service, so the limit holds from the
 * first fetch on.
 */
#include <chrono>

#include "services/remote_sources.hpp"

namespace tt {

std::shared_ptr<IRemoteConfig> MakeRemoteConfig(const RemoteConfigSettings& settings,
                                                const std::filesystem::path& dataFolder) {
    auto source = settings.url.empty() ? MakeFileRemoteSource(dataFolder / kRemoteConfigFileName, settings.maxBytes)
                                       : MakeHttpRemoteSource(settings);
    auto service = std::make_shared<RemoteValues>(std::move(source));
    service->SetMinimumFetchInterval(std::chrono::seconds(settings.minimumFetchIntervalSeconds));
    return service;
}

}  // namespace tt
