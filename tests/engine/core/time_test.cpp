/*
 * Checks calendar arithmetic, date and time span texts, zone conversion, the binary form of dates
 * and the virtual clock against fixed answers. Dates are mostly compared as round-trip text from
 * iso(), which shows the kind of a date as well as its ticks and lets a failed parse appear as a
 * word. Zone tests run in a fixture that sets the process's time zone first, so their results
 * don't depend on the machine.
 */
#include <ctime>

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/time/clock.h"

using namespace Engine;

namespace {

// Sets a zone one hour ahead of UTC, and two from the last Sunday of March to the last Sunday of
// October. The rule is spelt out in full, so no zone database is needed.
class DateTimeInBerlin : public testing::Test {
    void SetUp() override {
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library takes up a changed TZ for certain only after this call.
        tzset();
    }
};

std::string iso(std::optional<DateTime> date) {
    return date ? date->to_string("o") : "nothing";
}

}  // namespace

TEST(DateTime, Calendar) {
    EXPECT_EQ(iso(DateTime::MAX), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::MIN.to_string("r"), "Mon, 01 Jan 0001 00:00:00 GMT");
    // 31 January plus a month would be 31 February, so the day is cut to the month's last, the
    // 29th in 2024. The hour stays.
    EXPECT_EQ(DateTime(2024, 1, 31, 6).add_months(1), DateTime(2024, 2, 29, 6));
    EXPECT_EQ(DateTime(2024, 2, 29).add_years(-1), DateTime(2023, 2, 28));
    // Hour 0 is written as 12 AM, a single m pads nothing, and FFF with a zero fraction drops its
    // decimal point too.
    EXPECT_EQ(DateTime(2020, 1, 2, 0, 3).to_string("M/d/yy h:m tt 'at' ss.FFF"), "1/2/20 12:3 AM at 00");
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentError);
    EXPECT_THROW(DateTime::MIN.add_ticks(-1), ArgumentError);
    // 1e300 seconds fits no 64-bit tick count, so the range must be checked before the conversion
    // to an integer.
    EXPECT_THROW(DateTime::MAX.add_seconds(1e300), ArgumentError);
}

TEST(DateTime, ParsesFreeTexts) {
    for (const char* text : {"12/25/2020 8:30:00 PM", "2020-12-25T20:30", " 2020/12/25 20:30:00 ", "12/25/20 8:30pm",
                             "Friday, December 25, 2020 8:30 PM", "25 Dec 2020 20:30"}) {
        EXPECT_EQ(iso(DateTime::parse(text)), "2020-12-25T20:30:00.0000000") << text;
    }
    for (const char* text : {"", "1", "soon", "13/25/2020", "2/30/2020", "2020-12-25 24:00", "2020-12-25 13:00 AM",
                             "1/2/3/4", "2020-12-25T", "2020-12-25 10:00+15:00"}) {
        EXPECT_FALSE(DateTime::parse(text)) << text;
    }
    EXPECT_EQ(DateTime::parse("05.12.2020", Culture::get("de-DE")), DateTime(2020, 12, 5));
    EXPECT_EQ(DateTime::parse("3pm")->TimeOfDay(), TimeSpan(15, 0, 0));
}

TEST(DateTime, ParsesExactPatterns) {
    EXPECT_EQ(DateTime::parse_exact("1/5/2027 12AM", "M/d/yyyy htt"), DateTime(2027, 1, 5));
    EXPECT_EQ(DateTime::parse_exact("11/15/2027 12PM", "M/d/yyyy htt"), DateTime(2027, 11, 15, 12));
    // Each text strays from the pattern in one way: an extra space, minutes, a two-digit year, an
    // hour above 12, a trailing space.
    for (const char* text : {"1/5/2027 3 PM", "1/5/2027 3:30PM", "1/5/27 3PM", "1/5/2027 13PM", "1/5/2027 3PM "}) {
        EXPECT_FALSE(DateTime::parse_exact(text, "M/d/yyyy htt")) << text;
    }
    EXPECT_EQ(DateTime::parse_exact("2027-01-05 09:7:03", "yyyy-MM-dd HH:m:ss"), DateTime(2027, 1, 5, 9, 7, 3));
}

TEST_F(DateTimeInBerlin, ConvertsBetweenZones) {
    EXPECT_EQ(iso(DateTime::parse("2027-07-01T12:00:00Z")), "2027-07-01T14:00:00.0000000+02:00");
    EXPECT_EQ(iso(DateTime::parse_utc("2027-01-01T00:30:00.5-05:30")), "2027-01-01T06:00:00.5000000Z");
    // On this day the clocks jump from 2:00 to 3:00. 1:30 is still one hour ahead of UTC and 3:30
    // already two, so two hours on the wall are one in UTC.
    EXPECT_EQ(iso(DateTime(2027, 3, 28, 1, 30).to_utc()), "2027-03-28T00:30:00.0000000Z");
    EXPECT_EQ(iso(DateTime(2027, 3, 28, 3, 30).to_utc()), "2027-03-28T01:30:00.0000000Z");
    // Taking off the zone's hour would lead before the first tick, so the result stays at MIN.
    EXPECT_EQ(DateTime::MIN.to_utc(), DateTime::MIN);
}

TEST_F(DateTimeInBerlin, BinaryFormKeepsTicksAndKind) {
    for (const DateTime date : {DateTime::MIN, DateTime(2027, 7, 1, 12), DateTime::MAX}) {
        for (const DateTimeKind kind : enum_members<DateTimeKind>()) {
            EXPECT_EQ(iso(DateTime::from_binary(date.with_kind(kind).to_binary())), iso(date.with_kind(kind)));
        }
    }
    // The top bit marks a local date and the remaining bits hold UTC ticks, so the local hour
    // doesn't show in the number.
    EXPECT_EQ(DateTime::UNIX_EPOCH.to_local().to_binary(), INT64_MIN + DateTime::UNIX_EPOCH.Ticks());
    EXPECT_FALSE(DateTime::from_binary(DateTime::MAX_TICKS + 1));
}

TEST(TimeSpan, TextFormGoesBothWays) {
    const std::pair<TimeSpan, const char*> cases[] = {{{0, 5, 0}, "00:05:00"},
                                                      {{1, 2, 3, 4}, "1.02:03:04"},
                                                      {TimeSpan::from_seconds(-1.5), "-00:00:01.5000000"},
                                                      {TimeSpan::from_days(-1e300), "-10675199.02:48:05.4775808"}};
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.to_string(), text);
        EXPECT_EQ(TimeSpan::parse(text), span);
    }
    for (const char* text : {"", "24:00:00", "1:60", "1.5", "99999999.00:00:00"})
        EXPECT_FALSE(TimeSpan::parse(text)) << text;
}

TEST(Clock, VirtualTimeMovesOnlyWhenTold) {
    const DateTime start(2027, 1, 5, 12, 0, 0, DateTimeKind::Utc);
    Clock::make_virtual();
    Clock::start_at(start);
    const double real_start = Clock::RealSeconds();
    // A sixtieth of a second is no whole number of ticks. Rounding each frame to 166667 would put
    // the clock 200 ticks ahead after 600 frames, and the exact comparison below would fail.
    for (int frame = 0; frame < 600; ++frame) Clock::advance(1.0 / 60);
    Clock::away(3600);
    // A negative absence is ignored: 10 seconds of frames and 3600 away make 3610.
    Clock::away(-5);
    EXPECT_EQ(Clock::UtcNow(), start.add_seconds(3610));
    EXPECT_NEAR(Clock::RealSeconds() - real_start, 3610, 1e-6);
}
