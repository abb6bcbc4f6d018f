// What the game uses of C++20 that emscripten's libc++ 13 lacks: std::bit_cast, std::ranges::find,
// to_chars/from_chars for floating point, and <=> on strings (for a defaulted <=> over them). The web build includes this header before every
// source file; other builds never see it.
#pragma once

#include <cerrno>
#include <charconv>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

template <class Char, class Traits, class Allocator>
strong_ordering operator<=>(const basic_string<Char, Traits, Allocator>& left,
                            const basic_string<Char, Traits, Allocator>& right) noexcept {
    return left.compare(right) <=> 0;
}

namespace ranges {
template <class Range, class T>
auto find(Range&& range, const T& value) {
    auto it = std::begin(range);
    const auto last = std::end(range);
    for (; it != last; ++it)
        if (*it == value) break;
    return it;
}
}  // namespace ranges

namespace libcxx13_gaps {

// strtod/strtof on a terminated copy; the same subset the standard form reads (no leading
// whitespace, no '+', no hex prefix).
template <class Float>
from_chars_result FromChars(const char* first, const char* last, Float& value) {
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (length == 0 || *first == '+' || *first == ' ' || (length > 1 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')))
        return {first, errc::invalid_argument};
    std::string copy(first, length);
    char* end = nullptr;
    errno = 0;
    const Float parsed = is_same_v<Float, float> ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

// The shortest text that reads back as the same value, as the standard's shortest form promises.
template <class Float>
to_chars_result ToChars(char* first, char* last, Float value) {
    char text[64];
    int written = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        written = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        Float back{};
        if (FromChars(text, text + written, back).ec == errc{} && back == value) break;
    }
    if (written > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(written));
    return {first + written, errc{}};
}

}  // namespace libcxx13_gaps

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return libcxx13_gaps::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return libcxx13_gaps::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) { return libcxx13_gaps::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return libcxx13_gaps::ToChars(first, last, value); }

}  // namespace std
