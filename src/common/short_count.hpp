#pragma once

#include <string>

namespace tt {

// A stored count as a counter shows it, on one line whatever its size: in full up to 9999, then
// in thousands, millions and billions with three figures at most ("12.3K", "123K", "4.5M"),
// rounded down so a counter never shows more than there is.
std::string ShortCount(long long value);

}  // namespace tt
