#pragma once
// A culture's general date-and-time text: how a moment is written for the player's region and read
// back. The moment is shown in UTC, to the second.
//
//   en-US       "12/22/2026 7:05:09 PM"   M/d/yyyy h:mm:ss tt
//   invariant   "12/22/2026 19:05:09"     MM/dd/yyyy HH:mm:ss
//
// Parsing is exact to the culture's pattern: a one-letter field (M, d, h) takes one or two digits, a
// two-letter field exactly two, the year four; the AM/PM designator is read in either case. Any other
// text (a field out of range, 30 February, a missing or extra character) is not a time.
#include "platform/clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace pp {

class Culture {
public:
    static Culture invariant();
    static Culture englishUS();
    // By name, in either case: "en-US" (or the locale form "en_US.UTF-8"); "", "C" and "POSIX" are
    // the invariant culture. An unknown name gives the invariant culture and a log line naming it.
    static Culture named(std::string_view name);
    // The culture of this machine's environment (LC_ALL, else LC_TIME, else LANG).
    static Culture device();

    const std::string& name() const { return name_; } // "en-US" or "" for the invariant culture

    std::string format(Moment moment) const;
    std::optional<Moment> parse(std::string_view text) const;

private:
    std::string name_;
    bool twelveHour_ = false;      // h and tt instead of HH
    bool shortDateFields_ = false; // M/d (one or two digits) instead of MM/dd
};

} // namespace pp
