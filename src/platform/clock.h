#pragma once
// Universal time: a moment type, the calendar fields of a moment, and the clock that says "now".
//
// Moments are whole seconds since 1970-01-01 00:00:00 UTC. The calendar conversion is our own
// (proleptic Gregorian, no leap seconds), so nothing here depends on the machine's time zone or
// locale: a change of time zone never moves a saved moment.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pp {

struct Moment {
    std::int64_t unixSeconds = 0; // negative before 1970

    friend auto operator<=>(Moment, Moment) = default;
    friend Moment operator+(Moment m, std::int64_t seconds) { return {m.unixSeconds + seconds}; }
    // Seconds from b to a.
    friend std::int64_t operator-(Moment a, Moment b) { return a.unixSeconds - b.unixSeconds; }
};

// The calendar fields of a moment in UTC.
struct CivilTime {
    int year = 1970; // 1 .. 9999 for every moment that fromCivil accepts
    int month = 1;   // 1 .. 12
    int day = 1;     // 1 .. days in that month
    int hour = 0;    // 0 .. 23
    int minute = 0;
    int second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month); // 0 for a month outside 1 .. 12

CivilTime toCivil(Moment moment);
// The moment of the given fields, or nothing when a field is out of range (month 13, 30 February,
// hour 24, second 60, year outside 1 .. 9999).
std::optional<Moment> fromCivil(const CivilTime& time);

// ISO 8601 in UTC, to the second: "2026-12-22T19:05:09Z".
std::string formatIso8601(Moment moment);
// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z" or an offset "+HH:MM" / "-HH:MM" (the moment is
// taken back to UTC). Anything else, a field out of range included, is not a time.
std::optional<Moment> parseIso8601(std::string_view text);

// Universal time now. The game asks this interface, so tests can set the time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Moment now() const = 0;
};

// The machine's clock (UTC, rounded down to the second).
class SystemClock final : public Clock {
public:
    Moment now() const override;
};

// A clock that stands still until it is set or advanced.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Moment start = {}) : time(start) {}
    Moment now() const override { return time; }
    void advance(std::int64_t seconds) { time.unixSeconds += seconds; }

    Moment time;
};

} // namespace pp
