#pragma once

#include <string_view>

#include "platform/ui/rect_transform.hpp"

namespace tt {

// The short lives notice; no flow opens it yet, the map's main menu will.
inline constexpr std::string_view kSubLifePopupPath = "UI/Popup/SubLifePopup";

// The life refill popup at "UI/Popup/LivePopup" and the lives notice.
void RegisterLivesScreens();

}  // namespace tt
