#pragma once

#include <memory>
#include <string_view>

#include "services/ad_settings.hpp"

namespace tt {

class Component;
class IAdMediation;

// The house ad provider with its cards and banner drawn by the game: a full-screen promotion of
// one of the game's own features on the top UI layer ("AlwaysOnTop/AdCard"; its close button
// "AlwaysOnTop/AdCard/Panel/Close" appears after a few seconds; a rewarded card counts down to its
// reward), and a white strip along the bottom edge ("AlwaysOnTop/AdBanner"), as tall as the
// bottom bars move up for it. Delayed work runs on `host`.
inline constexpr std::string_view kAdCardPath = "Ads/AdCard";
std::shared_ptr<IAdMediation> MakeLocalAdProvider(Component& host, const LocalAdBehaviour& behaviour);

}  // namespace tt
