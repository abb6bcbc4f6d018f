/*
 * Schedules the owning object's destruction on Start, with kLifetime as the delay.
 */
#include "flow/auto_destroy.hpp"

#include "platform/world.hpp"

namespace tt {

void AutoDestroy::Start() { Destroy(gameObject(), kLifetime); }

}  // namespace tt
