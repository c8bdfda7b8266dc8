#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/foundation/timers/timer_manager.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/network/network_time.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Place = std::source_location;

constexpr char DATE_TIMER_NAME[] = "DateTimerName";
constexpr char DAILY_TIMER_NAME[] = "DailyTimerName";
constexpr char NETWORK_TIMER_NAME[] = "NetworkTimerName";
constexpr char STOPWATCH_DATETIME_NAME[] = "StopwatchDateTimeName";
constexpr char STOPWATCH_TIMESPAN_NAME[] = "StopwatchTimespanName";

constexpr auto ONE_MINUTE = TimeSpan::from_ticks(TimeSpan::TICKS_PER_MINUTE);
constexpr auto FIVE_MINUTES = TimeSpan::from_ticks(5 * TimeSpan::TICKS_PER_MINUTE);

DateTime FiveMinutesFromNow() {
    return QVDateTime::UtcNow() + FIVE_MINUTES;
}

bool can_fake_time() {
    return Engine::Device::IsDebugBuild();
}

void expect_near(TimeSpan wanted, TimeSpan got, double seconds = 1, Place place = Place::current()) {
    Assert::isEqual(wanted.TotalSeconds(), got.TotalSeconds(), seconds, place);
}

/// Counts, while it lives, what an event says of one timer.
class EventCount : public Engine::Tracked {
public:
    template <class... Rest>
    EventCount(Engine::Event<std::string, Rest...>& event, std::string id) {
        event.subscribe(this, [this, id](const std::string& raised_id, Rest...) { m_count += raised_id == id; });
    }

    int Count() const { return m_count; }

private:
    int m_count = 0;
};

/// Leaves nothing behind under the suites' ids, and gives the network's clock a date for as long as a test runs.
class TimerTestCase : public TestCase {
public:
    void setup() override {
        forget_timers();
        NetworkTime::set_test_last_confirmed_date(QVDateTime::UtcNow());
        NetworkTime::set_test_time_of_last_confirmed_date(Engine::Clock::RealSeconds());
    }

    void shutdown() override {
        forget_timers();
        NetworkTime::set_test_last_confirmed_date(std::nullopt);
        NetworkTime::set_test_time_of_last_confirmed_date(std::nullopt);
    }

private:
    static void forget_timers() {
        for (const char* id : {DATE_TIMER_NAME, DAILY_TIMER_NAME, NETWORK_TIMER_NAME, STOPWATCH_DATETIME_NAME,
                               STOPWATCH_TIMESPAN_NAME}) {
            TimerManager::clear_timer(id);
        }
        // Those that were made outside the registry.
        TimerDate(DATE_TIMER_NAME).clear();
        TimerDaily(DAILY_TIMER_NAME).clear();
        TimerNetwork(NETWORK_TIMER_NAME).clear();
        for (const char* id : {STOPWATCH_DATETIME_NAME, STOPWATCH_TIMESPAN_NAME}) TimerStopwatch(id).clear();
    }
};

/// What holds for every kind of timer.
template <class Kind, const char* NAME>
class TimerKindTestCase : public TimerTestCase {
public:
    void test_timer_id() { Assert::isEqual(NAME, registered()->TimerID()); }
    void test_paused() { Assert::isFalse(registered()->Paused()); }
    void test_is_network_reliant() { Assert::isFalse(registered()->IsNetworkReliant()); }
    void test_original_duration() { expect_near(FIVE_MINUTES, registered()->OriginalDuration(), Tolerance()); }
    void test_target_date() { expect_near({}, FiveMinutesFromNow() - registered()->TargetDate(), Tolerance()); }

    void test_time_remaining() {
        const auto timer = registered();
        expect_near(FIVE_MINUTES, timer->TimeRemaining(), Tolerance());
        expect_near(timer->TimeRemaining(), TimerManager::get_time_remaining(NAME));
    }

    void test_is_persistent() {
        const auto timer = registered();
        Assert::isTrue(timer->IsPersistent());
        timer->set_is_persistent(false);
        Assert::isFalse(timer->IsPersistent());
    }

    void test_reset_timer() {
        registered();
        const EventCount resets(Timer::on_timer_reset_event, NAME);
        TimerManager::reset_timer(NAME);
        Assert::isEqual(1, resets.Count());
    }

    void test_cancel_timer() {
        registered();
        const EventCount cancels(Timer::on_timer_cancelled_event, NAME);
        TimerManager::cancel_timer(NAME);
        Assert::isEqual(1, cancels.Count());
        Assert::isFalse(IsStored());
    }

    void test_save_and_load() {
        const auto timer = registered();
        timer->clear();
        timer->save();
        const auto loaded = Kind::load(NAME);
        Assert::isTrue(loaded != nullptr);
        Assert::isEqual(timer->OriginalDuration(), loaded->OriginalDuration());
        expect_near(timer->TimeRemaining(), loaded->TimeRemaining());
    }

    void test_clear_timer() {
        const auto timer = registered();
        Assert::isTrue(IsStored());
        timer->clear();
        Assert::isFalse(IsStored());
    }

    void test_to_string() {
        const auto start =
            fmt::format("Type<Ostrik.{}>: ID={}, TimeRemaining=", Engine::short_type_name(typeid(Kind)), NAME);
        Assert::isEqual(start, registered()->ToString().substr(0, start.size()));
    }

protected:
    /// A persistent timer in the registry that is due in five minutes.
    virtual std::shared_ptr<Kind> add() = 0;
    /// Seconds.
    virtual double Tolerance() const { return 1; }

    std::shared_ptr<Kind> registered() {
        const auto timer = add();
        Assert::isTrue(timer != nullptr);
        return timer;
    }

    /// Loading a daily timer always gives one, with the default target once nothing is saved; the other kinds give
    /// none.
    static bool IsStored(const char* id = NAME) {
        const auto timer = Kind::load(id);
        if constexpr (std::is_same_v<Kind, TimerDaily>) {
            Assert::isTrue(timer != nullptr);
            return timer->TargetDate() != DateTime::MIN;
        }
        return timer != nullptr;
    }

    void expect_made(const Kind& timer, bool is_stored, Place place = Place::current()) const {
        expect_near(FIVE_MINUTES, timer.TimeRemaining(), Tolerance(), place);
        Assert::isEqual(is_stored, IsStored(), {}, place);
    }
};

std::shared_ptr<TimerDaily> add_daily(bool recurring = false) {
    const DateTime due = FiveMinutesFromNow();
    return TimerManager::add_daily_timer(DAILY_TIMER_NAME, due.Hour(), due.Minute(), false, recurring);
}

/// A daily timer's target is cut to the minute.
constexpr double DAILY_TOLERANCE = 61;

}  // namespace

class TimerDaily_UnitTest : public TimerKindTestCase<TimerDaily, DAILY_TIMER_NAME> {
public:
    void test_reset_timer() {
        const auto timer = registered();
        const EventCount resets(Timer::on_timer_reset_event, DAILY_TIMER_NAME);
        timer->reset();
        Assert::isEqual(0, resets.Count());
        timer->force_daily_timer_reset();
        Assert::isEqual(can_fake_time() ? 1 : 0, resets.Count());
    }

    void test_timerdaily_datetime_constructor() {
        const DateTime due = FiveMinutesFromNow();
        expect_made(TimerDaily(DAILY_TIMER_NAME, due.Hour(), due.Minute(), false, false), true);
        Assert::isEqual(TimeSpan(1, 1, 0), TimerDaily(DAILY_TIMER_NAME, 25, 61, false, false).TargetDate().TimeOfDay());
    }

    void test_reset() {
        if (!can_fake_time()) return;
        const auto timer = registered();
        const DateTime target = timer->TargetDate();
        timer->fake_time_passage(FIVE_MINUTES);
        Assert::isEqual(DateTime::MIN, timer->TargetDate());
        timer->reset();
        Assert::isEqual(target, timer->TargetDate());
    }

    void test_timer_finished() {
        if (!can_fake_time()) return;
        const auto timer = registered();
        const EventCount finishes(TimerDaily::on_timer_finished_event, DAILY_TIMER_NAME);
        timer->fake_time_passage(ONE_MINUTE);
        Assert::isEqual(0, finishes.Count());
        for (int pass = 0; pass < 2; ++pass) timer->fake_time_passage(FIVE_MINUTES);
        Assert::isEqual(1, finishes.Count());
    }

    void test_recurring() {
        if (!can_fake_time()) return;
        const auto timer = add_daily(true);
        const EventCount finishes(TimerDaily::on_timer_finished_event, DAILY_TIMER_NAME);
        timer->fake_time_passage(FIVE_MINUTES);
        timer->fake_time_passage(TimeSpan::from_hours(23));
        Assert::isEqual(1, finishes.Count());
        timer->fake_time_passage(TimeSpan::from_hours(1));
        Assert::isEqual(2, finishes.Count());
    }

private:
    std::shared_ptr<TimerDaily> add() override { return add_daily(); }
    double Tolerance() const override { return DAILY_TOLERANCE; }
};

class TimerDate_UnitTest : public TimerKindTestCase<TimerDate, DATE_TIMER_NAME> {
public:
    void test_timerdate_timespan_constructor_min() { expect_made({DATE_TIMER_NAME, FIVE_MINUTES, true}, true); }
    void test_timerdate_timespan_constructor_max() { expect_made({DATE_TIMER_NAME, FIVE_MINUTES, false}, false); }
    void test_timerdate_datetime_constructor_min() { expect_made({DATE_TIMER_NAME, FiveMinutesFromNow(), true}, true); }
    void test_timerdate_datetime_constructor_max() {
        expect_made({DATE_TIMER_NAME, FiveMinutesFromNow(), false}, false);
    }

    void test_is_persistent() {
        Assert::isTrue(registered()->IsPersistent());
        TimerManager::cancel_timer(DATE_TIMER_NAME);
        const auto timer = TimerManager::add_date_timer(DATE_TIMER_NAME, FiveMinutesFromNow(), false);
        Assert::isFalse(timer->IsPersistent());
        timer->save();
        Assert::isFalse(IsStored());
    }

    void test_reset() {
        if (!can_fake_time()) return;
        const auto timer = registered();
        timer->advance_timer(QVDateTime::UtcNow() - ONE_MINUTE);
        expect_near(-ONE_MINUTE, timer->TimeRemaining());
        timer->reset();
        expect_near(FIVE_MINUTES, timer->TimeRemaining());
    }

private:
    std::shared_ptr<TimerDate> add() override {
        return TimerManager::add_date_timer(DATE_TIMER_NAME, FiveMinutesFromNow());
    }
};

class TimerManager_UnitTest : public TimerTestCase {
public:
    void test_add_date_timer_min() { expect_added(add_date(true), true); }
    void test_add_date_timer_max() { expect_added(add_date(false), false); }
    void test_add_stopwatch_timer_datetime_min() { expect_added(add_to_date(true, true), true); }
    void test_add_stopwatch_timer_datetime_max() { expect_added(add_to_date(false, false), false); }
    void test_add_stopwatch_timer_timespan_min() { expect_added(add_for_span(true, true), true); }
    void test_add_stopwatch_timer_timespan_max() { expect_added(add_for_span(false, false), false); }
    void test_add_network_timer() {
        expect_added(TimerManager::add_network_timer(NETWORK_TIMER_NAME, FIVE_MINUTES), true);
    }
    void test_add_daily_timer() { expect_added(add_daily(), true, DAILY_TOLERANCE); }

    void test_get_target_date() {
        add_date(false);
        expect_near({}, FiveMinutesFromNow() - TimerManager::get_target_date(DATE_TIMER_NAME));
    }

    void test_cancel_timer() { expect_removal(&TimerManager::cancel_timer, 1); }
    void test_clear_timer() { expect_removal(&TimerManager::clear_timer, 0); }

    void test_reset_timer() {
        add_date(false);
        const EventCount resets(Timer::on_timer_reset_event, DATE_TIMER_NAME);
        TimerManager::reset_timer(DATE_TIMER_NAME);
        Assert::isEqual(1, resets.Count());
    }

    void test_pause_timers() {
        const std::shared_ptr<Timer> timers[] = {add_to_date(false, true), add_for_span(false, false), add_date(false)};
        TimerManager::pause_timers(true);
        const std::vector paused{timers[0]->Paused(), timers[1]->Paused(), timers[2]->Paused()};
        TimerManager::pause_timers(false);
        Assert::isTrue(paused == std::vector{true, false, false});
        Assert::isFalse(timers[0]->Paused());
    }

    void test_save_timers() {
        if (!can_fake_time()) return;
        const auto timer = add_date(true);
        TimerManager::save_data();
        // Forgets this one alone: emptying the registry would take the running game's timers with it.
        TimerManager::clear_timer(DATE_TIMER_NAME);
        timer->save();
        TimerManager::force_load_timers();
        expect_added(std::dynamic_pointer_cast<TimerDate>(TimerManager::get_timer(DATE_TIMER_NAME)), true);
        TimerManager::clear_timer(DATE_TIMER_NAME);
        TimerManager::save_data();
    }

private:
    static std::shared_ptr<Timer> add_date(bool persistent) {
        return TimerManager::add_date_timer(DATE_TIMER_NAME, FiveMinutesFromNow(), persistent);
    }

    static std::shared_ptr<Timer> add_to_date(bool persistent, bool pausable) {
        return TimerManager::add_stopwatch_timer(STOPWATCH_DATETIME_NAME, FiveMinutesFromNow(), {}, persistent,
                                                 pausable);
    }

    static std::shared_ptr<Timer> add_for_span(bool persistent, bool pausable) {
        return TimerManager::add_stopwatch_timer(STOPWATCH_TIMESPAN_NAME, FIVE_MINUTES, {}, persistent, pausable);
    }

    static void expect_added(const std::shared_ptr<Timer>& timer, bool is_persistent, double tolerance = 1) {
        Assert::isTrue(timer && timer == TimerManager::get_timer(timer->TimerID()));
        Assert::isEqual(is_persistent, timer->IsPersistent());
        expect_near(FIVE_MINUTES, TimerManager::get_original_duration(timer->TimerID()), tolerance);
        expect_near(FIVE_MINUTES, TimerManager::get_time_remaining(timer->TimerID()), tolerance);
    }

    static void expect_removal(void (*remove)(TimerManager::ID), int cancel_events) {
        add_date(true);
        const EventCount cancels(Timer::on_timer_cancelled_event, DATE_TIMER_NAME);
        remove(DATE_TIMER_NAME);
        Assert::isEqual(cancel_events, cancels.Count());
        Assert::isTrue(!TimerManager::get_timer(DATE_TIMER_NAME) && !TimerDate::load(DATE_TIMER_NAME));
    }
};

class TimerStopwatch_UnitTest : public TimerKindTestCase<TimerStopwatch, STOPWATCH_DATETIME_NAME> {
public:
    void test_pause_timer() {
        const auto timer = registered();
        timer->pause_timer(true);
        Assert::isTrue(timer->Paused());
        timer->fake_time_passage(60);
        expect_near(FIVE_MINUTES, timer->TimeRemaining());
    }

    void test_is_pausable() {
        const auto timer = registered();
        timer->set_is_pausable(false);
        timer->pause_timer(true);
        Assert::isFalse(timer->IsPausable() || timer->Paused());
    }

    void test_is_recurring() {
        const auto timer = registered();
        Assert::isFalse(timer->IsRecurring());
        timer->set_is_recurring(true);
        if (!can_fake_time()) return;
        const EventCount resets(Timer::on_timer_reset_event, NAME);
        timer->fake_time_passage(301);
        Assert::isEqual(1, resets.Count());
        expect_near(FIVE_MINUTES, timer->TimeRemaining());
    }

    void test_is_persistent() {
        Assert::isTrue(registered()->IsPersistent());
        TimerManager::cancel_timer(NAME);
        const auto timer = TimerManager::add_stopwatch_timer(NAME, FiveMinutesFromNow(), {}, false, true, false);
        Assert::isFalse(timer->IsPersistent());
        timer->save();
        Assert::isFalse(IsStored());
    }

    void test_timerstopwatch_timespan_constructor_min() {
        expect_made({NAME, FIVE_MINUTES, {}, false, true, false}, false);
    }
    void test_timerstopwatch_timespan_constructor_max() {
        expect_made({NAME, FIVE_MINUTES, ONE_MINUTE, true, false, true}, true);
    }
    void test_timerstopwatch_datetime_constructor_min() {
        expect_made({NAME, FiveMinutesFromNow(), {}, false, true, false}, false);
    }
    void test_timerstopwatch_datetime_constructor_max() {
        expect_made({NAME, FiveMinutesFromNow(), ONE_MINUTE, true, false, true}, true);
    }

    void test_reset() {
        if (!can_fake_time()) return;
        const auto timer = registered();
        timer->set_desired_remaining_time(60);
        expect_near(ONE_MINUTE, timer->TimeRemaining());
        timer->reset();
        expect_near(FIVE_MINUTES, timer->TimeRemaining());
    }

    void test_save_and_load() {
        TimerStopwatch made(STOPWATCH_TIMESPAN_NAME, FIVE_MINUTES, {}, true, true, false);
        made.save();
        const auto loaded = TimerStopwatch::load(STOPWATCH_TIMESPAN_NAME);
        Assert::isTrue(loaded != nullptr);
        Assert::isEqual(made.OriginalDuration(), loaded->OriginalDuration());
        loaded->cancel();
        Assert::isNull(TimerStopwatch::load(STOPWATCH_TIMESPAN_NAME));
    }

    void test_time_update_event() { expect_counts(TimerStopwatch::on_time_updated_event, {1, 2, 3, 4, 4}); }
    void test_timer_finished_event() { expect_counts(TimerStopwatch::on_timer_finished_event, {0, 0, 0, 1, 1}); }
    void test_timer_alert_reached() { expect_counts(TimerStopwatch::on_timer_alert_reached_event, {0, 1, 1, 1, 1}); }

private:
    static constexpr const char* NAME = STOPWATCH_DATETIME_NAME;

    std::shared_ptr<TimerStopwatch> add() override {
        return TimerManager::add_stopwatch_timer(NAME, FiveMinutesFromNow(), TimeSpan::from_seconds(200));
    }

    /// How often `event` has been raised after each step of 80 seconds.
    template <class Event>
    void expect_counts(Event& event, const std::vector<int>& counts) {
        if (!can_fake_time()) return;
        const auto timer = registered();
        const EventCount raises(event, NAME);
        for (const int count : counts) {
            timer->fake_time_passage(80);
            Assert::isEqual(count, raises.Count());
        }
        Assert::isEqual(TimeSpan::ZERO, timer->TimeRemaining());
    }
};

class TimerNetwork_UnitTest : public TimerKindTestCase<TimerNetwork, NETWORK_TIMER_NAME> {
public:
    void test_timerdate_timespan_constructor_min() { expect_made({NETWORK_TIMER_NAME, FIVE_MINUTES}, true); }

private:
    std::shared_ptr<TimerNetwork> add() override {
        return TimerManager::add_network_timer(NETWORK_TIMER_NAME, FIVE_MINUTES);
    }
};

void add_timer_suites(TestCatalog& catalog) {
    catalog.add<TimerDaily_UnitTest>({
        UNIT_TEST(test_timer_id),
        UNIT_TEST(test_paused),
        UNIT_TEST(test_reset_timer),
        UNIT_TEST(test_cancel_timer),
        UNIT_TEST(test_is_persistent),
        UNIT_TEST(test_is_network_reliant),
        UNIT_TEST(test_time_remaining),
        UNIT_TEST(test_original_duration),
        UNIT_TEST(test_target_date),
        UNIT_TEST(test_timerdaily_datetime_constructor),
        UNIT_TEST(test_save_and_load),
        UNIT_TEST(test_reset),
        UNIT_TEST(test_clear_timer),
        UNIT_TEST(test_to_string),
        UNIT_TEST(test_timer_finished),
        UNIT_TEST(test_recurring),
    });
    catalog.add<TimerDate_UnitTest>({
        UNIT_TEST(test_timer_id),
        UNIT_TEST(test_paused),
        UNIT_TEST(test_reset_timer),
        UNIT_TEST(test_cancel_timer),
        UNIT_TEST(test_is_persistent),
        UNIT_TEST(test_is_network_reliant),
        UNIT_TEST(test_time_remaining),
        UNIT_TEST(test_original_duration),
        UNIT_TEST(test_target_date),
        UNIT_TEST(test_timerdate_timespan_constructor_min),
        UNIT_TEST(test_timerdate_timespan_constructor_max),
        UNIT_TEST(test_timerdate_datetime_constructor_min),
        UNIT_TEST(test_timerdate_datetime_constructor_max),
        UNIT_TEST(test_save_and_load),
        UNIT_TEST(test_reset),
        UNIT_TEST(test_clear_timer),
        UNIT_TEST(test_to_string),
    });
    catalog.add<TimerManager_UnitTest>({
        UNIT_TEST(test_add_date_timer_min),
        UNIT_TEST(test_add_date_timer_max),
        UNIT_TEST(test_add_stopwatch_timer_datetime_min),
        UNIT_TEST(test_add_stopwatch_timer_datetime_max),
        UNIT_TEST(test_add_stopwatch_timer_timespan_min),
        UNIT_TEST(test_add_stopwatch_timer_timespan_max),
        UNIT_TEST(test_add_network_timer),
        UNIT_TEST(test_add_daily_timer),
        UNIT_TEST(test_get_target_date),
        UNIT_TEST(test_cancel_timer),
        UNIT_TEST(test_clear_timer),
        UNIT_TEST(test_reset_timer),
        UNIT_TEST(test_pause_timers),
        UNIT_TEST(test_save_timers),
    });
    catalog.add<TimerStopwatch_UnitTest>({
        UNIT_TEST(test_timer_id),
        UNIT_TEST(test_paused),
        UNIT_TEST(test_pause_timer),
        UNIT_TEST(test_is_pausable),
        UNIT_TEST(test_is_recurring),
        UNIT_TEST(test_reset_timer),
        UNIT_TEST(test_cancel_timer),
        UNIT_TEST(test_is_persistent),
        UNIT_TEST(test_is_network_reliant),
        UNIT_TEST(test_time_remaining),
        UNIT_TEST(test_original_duration),
        UNIT_TEST(test_target_date),
        UNIT_TEST(test_timerstopwatch_timespan_constructor_min),
        UNIT_TEST(test_timerstopwatch_timespan_constructor_max),
        UNIT_TEST(test_timerstopwatch_datetime_constructor_min),
        UNIT_TEST(test_timerstopwatch_datetime_constructor_max),
        UNIT_TEST(test_save_and_load),
        UNIT_TEST(test_reset),
        UNIT_TEST(test_clear_timer),
        UNIT_TEST(test_to_string),
        UNIT_TEST(test_time_update_event),
        UNIT_TEST(test_timer_finished_event),
        UNIT_TEST(test_timer_alert_reached),
    });
    catalog.add<TimerNetwork_UnitTest>({
        UNIT_TEST(test_timer_id),
        UNIT_TEST(test_paused),
        UNIT_TEST(test_reset_timer),
        UNIT_TEST(test_cancel_timer),
        UNIT_TEST(test_is_persistent),
        UNIT_TEST(test_is_network_reliant),
        UNIT_TEST(test_time_remaining),
        UNIT_TEST(test_original_duration),
        UNIT_TEST(test_timerdate_timespan_constructor_min),
        UNIT_TEST(test_save_and_load),
        UNIT_TEST(test_clear_timer),
        UNIT_TEST(test_to_string),
    });
}

}  // namespace Ostrik
