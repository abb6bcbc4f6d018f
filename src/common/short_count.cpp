/*
 * Shortens a count with integer division alone, so extra digits are cut off.
 */
#include "common/short_count.hpp"

namespace tt {

std::string ShortCount(long long value) {
    if (value < 0) return "-" + ShortCount(-value);
    if (value < 10000) return std::to_string(value);
    constexpr struct {
        long long unit;
        const char* suffix;
    } kUnits[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
    for (const auto& [unit, suffix] : kUnits) {
        if (value < unit) continue;
        const long long whole = value / unit;
        // For 12345 the unit is 1000: whole is 12 and 345 / 100 gives 3, so "12.3K"; 123456 gives
        // "123K".
        const long long tenth = value % unit / (unit / 10);
        if (whole >= 100 || tenth == 0) return std::to_string(whole) + suffix;
        return std::to_string(whole) + "." + std::to_string(tenth) + suffix;
    }
    return std::to_string(value);
}

}  // namespace tt
