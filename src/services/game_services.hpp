#pragma once

#include <memory>

#include "platform/services/remote_config.hpp"
#include "services/ad_settings.hpp"

namespace tt {

// The outside services the game scene connects to, as the program configured them.
struct GameServices {
    // The ad units and the house provider's behaviour; without unit ids no ad is shown.
    AdSettings ads;
    // Where the remote values come from; none: the cached values stay in force.
    std::shared_ptr<IRemoteConfig> remoteConfig;
};

}  // namespace tt
