/*
 * Reads the clocks of World::Current() on every call and keeps no state here, so a change of
 * current world shows at once; the double totals are narrowed to float.
 */
#include "platform/time.hpp"

#include "platform/world.hpp"

namespace tt {

float Time::GameTime() { return static_cast<float>(World::Current().time().time); }
float Time::DeltaTime() { return World::Current().time().deltaTime; }
float Time::UnscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
float Time::UnscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(World::Current().time().realtimeSinceStartup); }
float Time::TimeScale() { return World::Current().time().timeScale; }
// A negative scale such as -0.5 is stored as 0.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = scale < 0 ? 0 : scale; }
int Time::FrameCount() { return World::Current().time().frameCount; }

}  // namespace tt
