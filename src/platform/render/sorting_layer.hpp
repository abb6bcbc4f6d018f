#pragma once

#include <string_view>

namespace tt {

// The sorting layers, back to front: "Default", "UI", "Tutorial".
class SortingLayer {
public:
    // The draw rank of a layer name. An unknown name is reported once and ranks as "Default".
    static int GetLayerValueFromName(std::string_view name);
};

}  // namespace tt
