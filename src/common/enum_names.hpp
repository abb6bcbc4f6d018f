#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tt {

// The value of an enumeration whose names are listed in value order (0, 1, 2, ...), by its name.
template <class E, std::size_t N>
std::optional<E> EnumFromName(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace tt
