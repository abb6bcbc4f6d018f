#pragma once

#include "platform/component.hpp"

namespace tt {

// Buttons of a plain information popup.
class PopupDataController : public Component {
public:
    void PlayBtnClick();
    void Close();
};

}  // namespace tt
