#pragma once

#include <functional>
#include <vector>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class Image;
class Transform;

// One tile of the closing fan (a canvas group: body and face fade together) and the place it rests at.
struct FlyAnimation {
    Ref<Transform> tileObject;
    Vec3 tilePosition;
};

// The fan of tiles at the end of the opening story: on creation every tile shrinks into
// `initialPosition` (where the small tiger stands); the flight sends them back out one by one,
// and when the last has landed the tiger slips away and the panel with the Play button comes in.
class TileFlyingAnimation : public Component {
public:
    std::vector<FlyAnimation> tiles;
    // The object whose children are the tiles, in fan order.
    Ref<Transform> parent;
    Vec3 initialPosition;
    Ref<Image> smallTiger;
    // Runs once the tiger has gone: the panel's entrance.
    std::function<void()> onLanded;

    void Awake() override;
    // Flies the tiles out; a second call while a flight is on or done does nothing.
    void StartFlyAniamtion();
    bool HasStarted() const { return m_started; }

private:
    Coroutine Fly();

    bool m_started = false;
};

}  // namespace tt
