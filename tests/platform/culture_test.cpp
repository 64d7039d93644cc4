/*
 * Checks the conversions between a Moment, which counts seconds since 1970 in UTC, and the forms
 * it is shown in: calendar fields, ISO 8601 text and the date texts of a Culture. Most tests run a
 * table in both directions, so that writing and reading are held to the same values. Reading is
 * strict: a text that does not match the format exactly, or names a time that does not exist,
 * yields an empty optional and not a corrected time.
 */
#include "platform/clock.h"
#include "platform/culture.h"
#include "platform/log.h"

#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace pp {
namespace {

TEST(Clock, CalendarFieldsOfKnownMoments) {
    struct Case {
        std::int64_t seconds;
        // The row for -1 needs division that rounds down: one second before 1970 is 23:59:59 on
        // the day before, not a negative time of day. The last two rows are the first second of
        // year 1 and the last of year 9999.
        CivilTime civil;
    } cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},          {-1, {1969, 12, 31, 23, 59, 59}},
        {951782400, {2000, 2, 29, 0, 0, 0}}, {1797966309, {2026, 12, 22, 19, 5, 9}},
        {-62135596800, {1, 1, 1, 0, 0, 0}},  {253402300799, {9999, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toCivil(Moment{c.seconds}), c.civil) << c.seconds;
        EXPECT_EQ(fromCivil(c.civil), Moment{c.seconds}) << c.seconds;
    }
    // Every day from 1600 to 2400, at a varying time of day, converts there and back.
    for (std::int64_t s = -11676096000; s < 13569465600; s += 86400 + 3607) {
        const auto back = fromCivil(toCivil(Moment{s}));
        // Asserted so that an empty result is not dereferenced on the next line, and so that the
        // loop ends at the first failure.
        ASSERT_TRUE(back.has_value()) << s;
        ASSERT_EQ(back->unixSeconds, s);
    }
}

TEST(Clock, ClocksTellUniversalTime) {
    const Moment now = SystemClock().now();
    // The two clocks are read one after the other and a second may turn between them, hence the
    // tolerance.
    EXPECT_NEAR(static_cast<double>(now.unixSeconds), static_cast<double>(std::time(nullptr)), 2);
    ManualClock manual(Moment{100});
    manual.advance(3600);
    EXPECT_EQ(manual.now(), Moment{3700});
}

TEST(Clock, Iso8601IsWrittenInUtcAndReadWithItsOffset) {
    EXPECT_EQ(formatIso8601(Moment{1797966309}), "2026-12-22T19:05:09Z");
    EXPECT_EQ(formatIso8601(Moment{0}), "1970-01-01T00:00:00Z");
    struct Case {
        const char* text;
        // Empty where the text must be refused. An offset is subtracted to reach UTC: 21:05:09 at
        // +02:00 and 14:35:09 at -04:30 are both 19:05:09Z.
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"2026-12-22T19:05:09Z", 1797966309},
        {"2026-12-22T21:05:09+02:00", 1797966309},
        {"2026-12-22T14:35:09-04:30", 1797966309},
        {"2026-12-22T19:05:09", std::nullopt},  // no zone: which one is unknown
        {"2026-12-22 19:05:09Z", std::nullopt}, // a space for the T
        {"2026-02-30T00:00:00Z", std::nullopt}, // no such day
        {"2026-12-22T24:00:00Z", std::nullopt},
        {"2026-12-22T19:05:09Zx", std::nullopt},
        {"2026-12-2T19:05:09Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Moment> m = parseIso8601(c.text);
        if (c.seconds)
            EXPECT_EQ(m, Moment{*c.seconds}) << c.text;
        else
            EXPECT_FALSE(m) << c.text;
    }
}

TEST(Culture, WritesEachCulturesTextAndReadsItBack) {
    struct Case {
        std::int64_t seconds;
        const char* englishUS;
        // The US text has a 12-hour clock and unpadded month, day and hour: hour 0 is written 12
        // AM, 12 is 12 PM and 19 is 7 PM. The invariant text pads these to two digits and counts
        // hours from 00 to 23. Both show UTC, with no shift for a local zone.
        const char* invariant;
    } cases[] = {
        {1797966309, "12/22/2026 7:05:09 PM", "12/22/2026 19:05:09"},
        {1767571200, "1/5/2026 12:00:00 AM", "01/05/2026 00:00:00"}, // midnight
        {1783166400, "7/4/2026 12:00:00 PM", "07/04/2026 12:00:00"}, // noon
        {1772931600, "3/8/2026 1:00:00 AM", "03/08/2026 01:00:00"},
        {1772974800, "3/8/2026 1:00:00 PM", "03/08/2026 13:00:00"},
        {1709251199, "2/29/2024 11:59:59 PM", "02/29/2024 23:59:59"}, // leap day
        {946684800, "1/1/2000 12:00:00 AM", "01/01/2000 00:00:00"},
        {0, "1/1/1970 12:00:00 AM", "01/01/1970 00:00:00"},
    };
    const Culture us = Culture::englishUS(), invariant = Culture::invariant();
    for (const Case& c : cases) {
        const Moment m{c.seconds};
        EXPECT_EQ(us.format(m), c.englishUS);
        EXPECT_EQ(invariant.format(m), c.invariant);
        EXPECT_EQ(us.parse(c.englishUS), m) << c.englishUS;
        EXPECT_EQ(invariant.parse(c.invariant), m) << c.invariant;
    }
    // One-letter fields also take two digits, and the designator either case.
    EXPECT_EQ(us.parse("01/05/2026 07:05:09 pm"), Moment{1767639909});
}

TEST(Culture, TextsThatAreNotATimeAreReportedAsSuch) {
    // The whole text has to match, so blanks at either end or doubled inside are refused. Hours
    // run from 1 to 12, minutes and seconds take two digits, the year four, and year 0 is out of
    // range.
    const char* notEnglishUS[] = {
        "",
        " ",
        "12/22/2026",
        "12/22/2026 7:05:09",
        "12/22/2026 7:05:09 PM ",
        "12/22/2026 7:05:09 PMx",
        " 12/22/2026 7:05:09 PM",
        "12/22/2026  7:05:09 PM",
        "13/1/2026 1:00:00 PM",
        "0/1/2026 1:00:00 PM",
        "2/30/2026 1:00:00 PM",
        "2/29/2025 1:00:00 PM",
        "12/32/2026 1:00:00 PM",
        "12/22/2026 13:05:09 PM",
        "12/22/2026 0:05:09 AM",
        "12/22/2026 7:60:09 PM",
        "12/22/2026 7:05:60 PM",
        "12/22/2026 7:5:09 PM",
        "12/22/26 7:05:09 PM",
        "12/22/02026 7:05:09 PM",
        "12-22-2026 7:05:09 PM",
        "+1/22/2026 7:05:09 PM",
        "12/22/2026 7:05:09 XM",
        "12/22/2026 19:05:09",
        "123/22/2026 7:05:09 PM",
        "12/22/0000 7:05:09 PM",
    };
    // Month, day and hour need two digits here, and the designator is refused. 2100 has no 29
    // February, being divisible by 100 but not by 400.
    const char* notInvariant[] = {
        "",
        "12/22/2026 19:05:09 PM",
        "12/22/2026 24:00:00",
        "12/22/2026 7:05:09",
        "1/22/2026 19:05:09",
        "12/22/0000 00:00:00",
        "02/29/2100 00:00:00",
        "12/22/2026 19:05:09\n",
        "12/22/2026T19:05:09",
        "12/22/2026 19:05",
        "12/22/2026 19:05:09.5",
        "12/22/2026 7:05:09 PM",
    };
    // The text is quoted in the message so that stray blanks can be seen.
    for (const char* text : notEnglishUS)
        EXPECT_EQ(Culture::englishUS().parse(text), std::nullopt) << '"' << text << '"';
    for (const char* text : notInvariant)
        EXPECT_EQ(Culture::invariant().parse(text), std::nullopt) << '"' << text << '"';
}

TEST(Culture, IsChosenByNameFallingBackToInvariant) {
    for (const char* name : {"en-US", "en-us", "en_US.UTF-8", "en_US"}) {
        EXPECT_EQ(Culture::named(name).name(), "en-US") << name;
    }
    // Capturing starts here so the log can tell two fallbacks apart: C and POSIX mean the
    // invariant culture and pass without a line, while an unknown name gets the same culture and
    // is reported.
    LogCapture log;
    for (const char* name : {"", "C", "C.UTF-8", "POSIX"})
        EXPECT_EQ(Culture::named(name).name(), "") << name;
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Culture::named("tlh-QO").format(Moment{0}), "01/01/1970 00:00:00");
    EXPECT_TRUE(log.contains("tlh-QO"));
}

} // namespace
} // namespace pp
