#pragma once

#include "platform/component.hpp"

namespace tt {

// Removes its object 1.5 s after it starts: for effects that leave nothing behind.
class AutoDestroy : public Component {
public:
    static constexpr float kLifetime = 1.5f;
    void Start() override;
};

}  // namespace tt
