#pragma once

#include "platform/component.hpp"

namespace tt {

// Base of the game's UI components.
class BaseUIComp : public Component {};

}  // namespace tt
