/*
 * Keeps its own copy of the angles and writes it back each frame, overwriting y-turns made
 * elsewhere.
 */
#include "flow/rotate.hpp"

#include "platform/time.hpp"
#include "platform/transform.hpp"

namespace tt {

void Rotate::Start() { angle = transform().localEulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * Time::DeltaTime();
    transform().SetLocalEulerAngles(angle);
}

}  // namespace tt
