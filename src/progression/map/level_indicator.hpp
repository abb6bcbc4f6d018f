#pragma once

#include <functional>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class LevelItem;
class RectTransform;

// The balloon over the level to play next. It rides on its button; sent to another button it
// flies there, and pressing it presses the button under it.
class LevelIndicator : public Component {
public:
    // Canvas units per second of a flight.
    static constexpr float kFlightSpeed = 900;

    Ref<LevelItem> Target;
    // The glow behind the target button.
    Ref<RectTransform> Effect;
    bool IsMoving = false;

    void Start() override;
    void Update() override;

    // Sits on `target` at once.
    void Focus(LevelItem& target);
    // Flies to `target`, then sits on it and runs `arrived`.
    void FlyTo(LevelItem& target, std::function<void()> arrived = {});
    void OnBalloonClick();

    // Where the balloon sits over `target`, in the map content's units.
    static Vec2 PlaceOver(const LevelItem& target);

private:
    void PlaceEffect();
    std::function<void()> m_arrived;
};

}  // namespace tt
