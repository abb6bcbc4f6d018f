/*
 * Supplies the current time, which can be frozen, and converts time points to and from text.
 * Parsing runs in stages: a layout reader fills a CalendarTime, IsValid checks it against the real
 * calendar, and the C library turns it into seconds, with mktime for local time and timegm for
 * UTC. Formatting goes the other way through localtime_r or gmtime_r. The frozen time is the one
 * piece of shared state, used by Now, Override and Advance.
 */
#include "platform/local_clock.hpp"

#include <cassert>
#include <cstdio>
#include <ctime>

namespace tt {
namespace {

// Returns a reference to a static created on the first call, so callers can assign through it;
// empty means the system clock is in use.
std::optional<LocalClock::TimePoint>& Frozen() {
    static std::optional<LocalClock::TimePoint> frozen;
    return frozen;
}

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table; IsValid tests the month before it calls this.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `count` decimal digits at `pos`; -1 when any of them is not a digit.
int Digits(std::string_view text, size_t pos, size_t count) {
    // There is no bounds check here, so the caller must ensure that `pos + count` lies within the
    // text.
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

struct CalendarTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// This also catches the -1 that Digits and DigitRun return, since no field may be negative.
// Checking the day matters because mktime would otherwise quietly turn February 30 into a date in
// March.
bool IsValid(const CalendarTime& c) {
    return c.year >= 0 && c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= DaysInMonth(c.year, c.month) &&
           c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59 && c.second >= 0 && c.second <= 59;
}

std::tm ToTm(const CalendarTime& c) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    // Let the zone rules decide whether summer time applies on that date.
    t.tm_isdst = -1;
    return t;
}

std::optional<LocalClock::TimePoint> FromLocal(const CalendarTime& c) {
    if (!IsValid(c)) return std::nullopt;
    std::tm local = ToTm(c);
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

// "YYYY-MM-DD?HH:MM:SS" with `separator` between date and time.
std::optional<CalendarTime> ReadFixedLayout(std::string_view text, char separator) {
    // The length is tested first, which makes the fixed indexes after it valid.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != separator || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    CalendarTime c{Digits(text, 0, 4),   Digits(text, 5, 2),   Digits(text, 8, 2),
                   Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
    if (!IsValid(c)) return std::nullopt;
    return c;
}

// A run of 1 to `maxDigits` digits at `pos`, moving `pos` past it; -1 when there is none.
int DigitRun(std::string_view text, size_t& pos, size_t maxDigits) {
    // Stopping at `maxDigits` leaves surplus digits in place: "123" with a limit of 2 gives 12,
    // and the following Expect then fails on the 3.
    size_t end = pos;
    while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == pos) return -1;
    const int value = Digits(text, pos, end - pos);
    pos = end;
    return value;
}

// Moves `pos` only on a match.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "M/D/YYYY H:MM:SS", optionally " AM" or " PM" (then the hour is 1..12).
std::optional<CalendarTime> ReadGeneralForm(std::string_view text) {
    size_t pos = 0;
    CalendarTime c;
    // A missing number is not tested at once; the -1 stays in the field until IsValid refuses it.
    c.month = DigitRun(text, pos, 2);
    if (!Expect(text, pos, '/')) return std::nullopt;
    c.day = DigitRun(text, pos, 2);
    if (!Expect(text, pos, '/')) return std::nullopt;
    // Comparing positions enforces exactly four digits, which the value alone cannot show: "0024"
    // and "24" both read as 24. Minutes and seconds are held to two digits the same way.
    const size_t yearStart = pos;
    c.year = DigitRun(text, pos, 4);
    if (pos - yearStart != 4 || !Expect(text, pos, ' ')) return std::nullopt;
    c.hour = DigitRun(text, pos, 2);
    if (!Expect(text, pos, ':')) return std::nullopt;
    const size_t minuteStart = pos;
    c.minute = DigitRun(text, pos, 2);
    if (pos - minuteStart != 2 || !Expect(text, pos, ':')) return std::nullopt;
    const size_t secondStart = pos;
    c.second = DigitRun(text, pos, 2);
    if (pos - secondStart != 2) return std::nullopt;
    const std::string_view rest = text.substr(pos);
    if (rest == " AM" || rest == " PM") {
        if (c.hour < 1 || c.hour > 12) return std::nullopt;
        // The remainder maps 12 to 0 before the afternoon offset: 12 AM gives 0, 12 PM gives 12
        // and 3 PM gives 15.
        c.hour = c.hour % 12 + (rest == " PM" ? 12 : 0);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    if (!IsValid(c)) return std::nullopt;
    return c;
}

}  // namespace

LocalClock::TimePoint LocalClock::Now() {
    return Frozen() ? *Frozen() : std::chrono::system_clock::now();
}

void LocalClock::Override(std::optional<TimePoint> fixed) { Frozen() = fixed; }

void LocalClock::Advance(std::chrono::seconds by) {
    assert(Frozen() && "LocalClock::Advance needs a clock frozen with Override");
    // In builds where assert is compiled out, this test makes the call do nothing on an unfrozen
    // clock.
    if (Frozen()) *Frozen() += by;
}

std::string LocalClock::Format(TimePoint t) {
    // Rounding down, not toward zero, keeps times before 1970 in the right second: half a second
    // before the epoch shows as second 59.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<LocalClock::TimePoint> LocalClock::Parse(std::string_view text) {
    const std::optional<CalendarTime> c = ReadFixedLayout(text, ' ');
    return c ? FromLocal(*c) : std::nullopt;
}

std::string LocalClock::FormatUtc(TimePoint t) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<LocalClock::TimePoint> LocalClock::ParseStored(std::string_view text) {
    // The length and the final Z settle the choice, so a malformed UTC text is refused here and
    // not tried as local time.
    if (text.size() == 20 && text.back() == 'Z') {
        const std::optional<CalendarTime> c = ReadFixedLayout(text.substr(0, 19), 'T');
        if (!c) return std::nullopt;
        std::tm utc = ToTm(*c);
        return std::chrono::system_clock::from_time_t(timegm(&utc));
    }
    // The two local layouts cannot be confused, because one has '-' after a four-digit year and
    // the other '/' after the month.
    if (std::optional<TimePoint> local = Parse(text)) return local;
    const std::optional<CalendarTime> general = ReadGeneralForm(text);
    return general ? FromLocal(*general) : std::nullopt;
}

}  // namespace tt
