#include "platform/render/sorting_layer.hpp"

#include <array>
#include <set>
#include <string>

#include "platform/log.hpp"

namespace tt {

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kLayers{"Default", "UI", "Tutorial"};
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    // Every frame asks again, so a misspelt layer would flood the log otherwise.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Warning("unknown sorting layer '", name, "': drawn on \"Default\"");
    return 0;
}

}  // namespace tt
