#pragma once

#include <filesystem>
#include <memory>

#include "services/ad_settings.hpp"
#include "services/remote_values.hpp"

namespace tt {

// The remote values of a desktop build: a JSON file in the data folder, read afresh on each
// fetch. A missing file is a failed fetch like a lost connection.
std::unique_ptr<RemoteDocumentSource> MakeFileRemoteSource(std::filesystem::path file, std::size_t maxBytes);

// The remote values served over HTTP(S) from `settings.url` (libcurl): GET only, no redirects,
// answers past settings.maxBytes or slower than settings.timeoutSeconds are failures, and a
// status other than 200 is one too.
std::unique_ptr<RemoteDocumentSource> MakeHttpRemoteSource(const RemoteConfigSettings& settings);

// The file in the data folder that the desktop build reads its remote values from.
inline constexpr std::string_view kRemoteConfigFileName = "remote_config.json";

// The service the settings ask for: HTTP when they name a URL, else the file in `dataFolder`.
std::shared_ptr<IRemoteConfig> MakeRemoteConfig(const RemoteConfigSettings& settings,
                                                const std::filesystem::path& dataFolder);

}  // namespace tt
