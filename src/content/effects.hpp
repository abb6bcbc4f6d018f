#pragma once

namespace tt {

// Registers the short-lived burst effects of the board (bubble pop, match, merge, explosion)
// under their resource paths.
void RegisterEffects();

}  // namespace tt
