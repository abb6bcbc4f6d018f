#pragma once

#include "progression/spin/spin_config.hpp"

namespace tt {

// The wheel's slots: coins of several sizes and two slots that win nothing.
SpinConfig LuckySpinSlots();
// The lucky-spin wheel at "UI/Popup/SpinPopup".
void RegisterSpinScreen();

}  // namespace tt
