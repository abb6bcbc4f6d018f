#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class Transform;

// Parallax: moves its object up and down with a scrolled content, `Speed` times as far (0.5 looks
// twice as far away; a negative speed moves against the scroll).
class UpdateWithScroll : public Component {
public:
    Ref<Transform> Content;
    float Speed = 1;

    void Start() override;
    void Update() override;

private:
    Vec3 _oldPosition{};
};

}  // namespace tt
