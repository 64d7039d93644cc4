/*
 * Converts between seconds since 1970 and calendar fields, and writes and reads those fields as
 * ISO 8601 text. Both directions go through a day count: toCivil() splits a moment into days and
 * seconds of the day, and fromCivil() checks the fields before joining them again. parseIso8601()
 * leaves the calendar checks to fromCivil() and only then applies the offset.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>

namespace pp {

namespace {
constexpr std::int64_t secondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date. Counts in 400-year eras of 146097 days,
// with the year starting on 1 March so the leap day is the last day of its year.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February belong to the year that began the March before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first: year -1 gives era -1
    // and yearOfEra 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;                                   // 0 .. 399
    // The fraction gives the days before the month, counted from March: April (1) gives 155 / 5 =
    // 31, May (2) gives 308 / 5 = 61.
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1; // 0 .. 365
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 1 March of year 0 to 1970-01-01, which therefore returns 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil.
void civilFromDays(std::int64_t days, std::int64_t& y, int& m, int& d) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097; // 0 .. 146096
    // Takes out the leap days before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999 gives year 399, where a plain division would give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;                 // 0 .. 399
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100); // 0 .. 365
    // Inverts the month formula above: day 306 gives 1532 / 153 = 10, which is January.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153; // 0 .. 11, from March
    d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
}

// Rounds down where / rounds towards zero: -1 over 86400 gives -1, not 0. b must not be 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

CivilTime toCivil(Moment moment) {
    // Rounding down keeps secondOfDay in 0 .. 86399 before 1970 too: -1 becomes day -1, second
    // 86399, which is 1969-12-31 23:59:59.
    const std::int64_t days = floorDiv(moment.unixSeconds, secondsPerDay);
    const std::int64_t secondOfDay = moment.unixSeconds - days * secondsPerDay;
    std::int64_t year = 0;
    CivilTime t;
    civilFromDays(days, year, t.month, t.day);
    t.year = static_cast<int>(year);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return t;
}

std::optional<Moment> fromCivil(const CivilTime& t) {
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return std::nullopt;
    if (t.day < 1 || t.day > daysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    const std::int64_t days = daysFromCivil(t.year, t.month, t.day);
    return Moment{days * secondsPerDay + t.hour * 3600 + t.minute * 60 + t.second};
}

std::string formatIso8601(Moment moment) {
    const CivilTime t = toCivil(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// A failed field clears ok for good and the later fields still run, so their values mean nothing
// until ok is tested.
std::optional<Moment> parseIso8601(std::string_view text) {
    size_t at = 0;
    bool ok = true;
    // Exactly n digits, then the separator (none when sep is 0).
    auto field = [&](int n, char sep) {
        int value = 0;
        for (int i = 0; i < n; ++i, ++at) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9') {
                ok = false;
                return 0;
            }
            value = value * 10 + (text[at] - '0');
        }
        if (sep != 0) {
            if (at >= text.size() || text[at] != sep) ok = false;
            ++at;
        }
        return value;
    };
    CivilTime t;
    t.year = field(4, '-');
    t.month = field(2, '-');
    t.day = field(2, 'T');
    t.hour = field(2, ':');
    t.minute = field(2, ':');
    t.second = field(2, 0);
    // The length test also guards the read of text[at] below. Fractional seconds fail there, as
    // '.' is neither Z nor a sign.
    if (!ok || at >= text.size()) return std::nullopt;
    std::int64_t offset = 0;
    if (text[at] == 'Z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        const int sign = text[at++] == '-' ? -1 : 1;
        const int hours = field(2, ':');
        const int minutes = field(2, 0);
        if (!ok || hours > 14 || minutes > 59) return std::nullopt;
        // A positive offset means local time is ahead of UTC, so it is subtracted at the end:
        // 12:00:00+02:00 is 10:00:00Z.
        offset = sign * (hours * 3600 + minutes * 60);
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    std::optional<Moment> local = fromCivil(t);
    if (!local) return std::nullopt;
    return Moment{local->unixSeconds - offset};
}

Moment SystemClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // floor, unlike duration_cast, also rounds down for times before 1970.
    return Moment{std::chrono::floor<std::chrono::seconds>(since).count()};
}

} // namespace pp
