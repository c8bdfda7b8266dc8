/*
 * Tests the date helpers against fixed dates and against the engine's clock. Results that depend
 * on the present go through one check that allows a minute of difference, while fixed dates and
 * texts have to match exactly. The trimming tests share a second check that also covers the date's
 * kind and a repeated trim. The expected values are constant members, so the tests share no
 * changing state and can run in any order. At the end the suite is entered in the catalog.
 */
#include "engine/core/text/number_text.h"
#include "engine/core/time/clock.h"
#include "framework/foundation/time/date_time_utilities.h"
#include "tools/selftest/suites/us_english_test_case.h"

namespace Ostrik {

using Engine::Clock;
using Engine::DateTime;
using Engine::TimeSpan;

class DateTimeUtilities_UnitTest : public UsEnglishTestCase {
public:
    void test_unix_epoch() { Assert::isEqual(UNIX_EPOCH, Dates::UNIX_EPOCH); }

    void test_get_date() {
        // With 25 in second place the text can only be read month first.
        Assert::isEqual(DateTime(2020, 12, 25, 8, 30, 0), Dates::get_date("12/25/2020 8:30:00 AM"));
        Assert::isEqual(Dates::DEFAULT_DATE, Dates::get_date(""));
    }

    void test_timespan_since_epoch() { expect_now(Dates::get_timespan_since_epoch().TotalSeconds()); }
    void test_milliseconds_since_epoch() {
        // Converted to double before the division, so that the milliseconds are not cut off.
        expect_now(static_cast<double>(Dates::get_milliseconds_since_epoch()) / 1000);
    }

    /// The text is the whole seconds of the double form; a second may tick over between the readings.
    void test_epoch_utc_timestamp() {
        const auto whole = [] {
            return fmt::format("{}", static_cast<std::int64_t>(Dates::get_epoch_utc_timestamp_double()));
        };
        // The three are initialised from left to right, so `text` is read between the other two.
        // If the second turns from 99 to 100 just before it, `before` is "99" while `text` and
        // `after` are "100", and the test still passes.
        const std::string before = whole(), text = Dates::get_epoch_utc_timestamp(), after = whole();
        Assert::isTrue(text == before || text == after);
        // A text that is no integer counts as 0, the epoch itself.
        expect_now(static_cast<double>(Engine::parse_int64(text).value_or(0)));
    }

    void test_epoch_utc_timestamp_double() { expect_now(Dates::get_epoch_utc_timestamp_double()); }

    void test_timestamp_from_epoch_double() {
        expect_now(Dates::get_timestamp_from_epoch_double(Clock::UtcNow()));
        // The same moment is passed as local time and still has to give 1.5, so the helper must
        // take the date's kind into account. The exact comparison works because 1.5 has an exact
        // binary form.
        Assert::isEqual(1.5, Dates::get_timestamp_from_epoch_double(UNIX_EPOCH.add_seconds(1.5).to_local()));
    }

    void test_get_formatted_time_remaining() {
        // From the 18th, 12:30:30, to the 19th, 18:45:45, is 1 day and 6:15:15. The short form
        // counts the day as hours, 24 + 6 = 30, hence "30:15:15".
        const DateTime start(2017, 9, 18, 12, 30, 30);
        DateTime end(2017, 9, 19, 18, 45, 45);
        Assert::isEqual(m_expected_abbreviated_formatted_time, Dates::get_formatted_time_remaining(start, end));
        // An end before the start gives zero and no negative time.
        Assert::isEqual("00:00:00", Dates::get_formatted_time_remaining(end, start));
        const std::pair<TimeSpan, const std::string&> earlier_ends[] = {
            {{0, 0, 0}, m_expected_verbose_formatted_days},
            {{24, 0, 0}, m_expected_verbose_formatted_hours},
            {{6, 0, 0}, m_expected_verbose_formatted_minutes},
            {{0, 15, 0}, m_expected_verbose_formatted_seconds}};
        // `end` keeps moving back, so the steps add up: 1 day 6:15:15, then 6:15:15, then 15:15,
        // then 15 seconds. The long form names just the largest unit and drops the rest.
        for (const auto& [earlier, text] : earlier_ends) {
            end = end - earlier;
            Assert::isEqual(text, Dates::get_formatted_time_remaining(start, end, true));
        }
        // A unit is used only once the span is longer than one of it: exactly one minute is still
        // "60 seconds", and one second more makes it "1 minute".
        const std::map<TimeSpan, std::string> verbose_texts{{{24, 0, 0}, "24 hours"},
                                                            {{1, 0, 0}, "60 minutes"},
                                                            {{0, 1, 0}, "60 seconds"},
                                                            {{0, 1, 1}, "1 minute"},
                                                            {{0, 0, -5}, "0 seconds"}};
        for (const auto& [span, text] : verbose_texts)
            Assert::isEqual(text, Dates::get_formatted_time_remaining(start, start + span, true));
        // The rounding has to carry into the minutes, giving neither "00:00:60" nor "00:00:59".
        Assert::isEqual("00:01:00", Dates::get_formatted_time_span(59.9996f));
    }

    void test_datetime_to_binary_string() {
        Assert::isEqual(UNIX_EPOCH_BINARY, Dates::datetime_to_binary_string(UNIX_EPOCH));
    }

    void test_binary_string_to_datetime() {
        // The second fallback shows that the argument is returned and not a fixed default.
        for (const DateTime fallback : {Dates::DEFAULT_DATE, Clock::Now()}) {
            Assert::isEqual(UNIX_EPOCH, Dates::binary_string_to_datetime(UNIX_EPOCH_BINARY, fallback));
            Assert::isEqual(fallback, Dates::binary_string_to_datetime("", fallback));
            Assert::isEqual(fallback, Dates::binary_string_to_datetime("asdfasfdsf", fallback));
        }
    }

    void test_is_consecutive() {
        const DateTime d0 = Clock::Now(), d1 = d0.add_days(1), d2 = d0.add_days(2), d3 = d0.add_days(3);
        // No dates or a single one count as consecutive. A repeated day is allowed, but a gap or a
        // step backwards is not.
        Assert::isTrue(Dates::is_consecutive({}));
        Assert::isTrue(Dates::is_consecutive({d0}));
        Assert::isFalse(Dates::is_consecutive({d0, d1, d2, Dates::DEFAULT_DATE}));
        Assert::isTrue(Dates::is_consecutive({d0, d1, d2, d3}));
        Assert::isTrue(Dates::is_consecutive({d0, d1, d1, d2, d3}));
        Assert::isFalse(Dates::is_consecutive({d1, d0, d3, d2}));
    }

    void test_test_to_short_long_string() {
        Assert::isEqual("12/25/2020 8:30:00 AM", Dates::to_short_long_string({2020, 12, 25, 8, 30, 0}));
    }

    void test_trim_to_seconds() { check_trim(Dates::trim_to_seconds, {2021, 6, 4, 7, 34, 12}); }
    void test_trim_to_minutes() { check_trim(Dates::trim_to_minutes, {2021, 6, 4, 7, 34}); }
    void test_trim_to_hours() { check_trim(Dates::trim_to_hours, {2021, 6, 4, 7}); }
    void test_trim_to_days() { check_trim(Dates::trim_to_days, {2021, 6, 4}); }
    // Months and years trim to the first day, since a date has no day or month 0.
    void test_trim_to_months() { check_trim(Dates::trim_to_months, {2021, 6, 1}); }
    void test_trim_to_years() { check_trim(Dates::trim_to_years, {2021, 1, 1}); }

private:
    using Dates = DateTimeUtilities;

    static constexpr std::string_view UNIX_EPOCH_BINARY = "5233041986427387904";
    const DateTime UNIX_EPOCH{1970, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc};
    const std::string m_expected_abbreviated_formatted_time = "30:15:15";
    const std::string m_expected_verbose_formatted_days = "1 day";
    const std::string m_expected_verbose_formatted_hours = "6 hours";
    const std::string m_expected_verbose_formatted_minutes = "15 minutes";
    const std::string m_expected_verbose_formatted_seconds = "15 seconds";

    // The clock is read again here, later than the value under test, so the two may differ a
    // little. A minute covers that and still catches a time zone mistake of an hour, which would
    // be 3600 seconds off.
    void expect_now(double seconds_since_epoch) const {
        Assert::isEqual((Clock::UtcNow() - UNIX_EPOCH).TotalSeconds(), seconds_since_epoch, Dates::SECONDS_IN_MINUTE);
    }

    static void check_trim(DateTime (*trim)(DateTime), DateTime wanted) {
        // Has a part below the second, so that even trimming to seconds has something to remove,
        // and is local, so that the check of the kind below means something.
        const DateTime untrimmed =
            DateTime(2021, 6, 4, 7, 34, 12, Engine::DateTimeKind::Local).add_milliseconds(123.45);
        Assert::isEqual(wanted, trim(untrimmed));
        Assert::isEqual(Engine::DateTimeKind::Unspecified, trim(untrimmed).Kind());
        // Trimming a date that is already trimmed must change nothing.
        Assert::isEqual(wanted, trim(wanted));
    }
};

// A new test method has to be named in this list as well, or the catalog does not receive it.
void add_date_time_suites(TestCatalog& catalog) {
    catalog.add<DateTimeUtilities_UnitTest>({
        UNIT_TEST(test_unix_epoch),
        UNIT_TEST(test_get_date),
        UNIT_TEST(test_timespan_since_epoch),
        UNIT_TEST(test_milliseconds_since_epoch),
        UNIT_TEST(test_epoch_utc_timestamp),
        UNIT_TEST(test_epoch_utc_timestamp_double),
        UNIT_TEST(test_timestamp_from_epoch_double),
        UNIT_TEST(test_get_formatted_time_remaining),
        UNIT_TEST(test_datetime_to_binary_string),
        UNIT_TEST(test_binary_string_to_datetime),
        UNIT_TEST(test_is_consecutive),
        UNIT_TEST(test_test_to_short_long_string),
        UNIT_TEST(test_trim_to_seconds),
        UNIT_TEST(test_trim_to_minutes),
        UNIT_TEST(test_trim_to_hours),
        UNIT_TEST(test_trim_to_days),
        UNIT_TEST(test_trim_to_months),
        UNIT_TEST(test_trim_to_years),
    });
}

}  // namespace Ostrik
