/*
 * Checks the path of an analytics event from Metrics to its adapters, using two adapters that
 * record what arrives. Events tracked before Metrics::initialize are held, then sent after the
 * "options" event; filters on names and tags drop some, and the rest are stamped with a sequence
 * number and a time. Metrics is reached through static calls, while each fixture supplies its own
 * adapters through a config in Resources, which must be there before initialize. The last tests
 * cover the event value itself and the batch that gathers many small entries into one event.
 */
#include "framework/analytics/metrics.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/resources.h"
#include "engine/core/console.h"
#include "engine/core/text/culture.h"
#include "engine/device/preferences.h"
#include "framework/analytics/metric_batch_event.h"
#include "framework/analytics/metrics_adapter_base.h"
#include "framework/foundation/diagnostics/crash_detection_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;
using testing::ElementsAre;

/// Keeps what it is given, with the sequence number and the queued flag of each.
class RecordingAdapter : public MetricsAdapterBase {
public:
    // Pulls out the stamped values when the event arrives, so tests can compare them without
    // searching the data again.
    struct Seen {
        std::string name;
        Value sequence;
        Value time_in_app;
        Value option_type;
        ValueMap data;
    };

    void subscribe_on_init_finished(InitFinishedListener listener) override { m_finished.subscribe(listener); }
    void unsubscribe_on_init_finished(const InitFinishedListener& listener) override {
        m_finished.unsubscribe(listener);
    }
    std::string AdapterName() const override { return "Recording"; }
    bool IsInitialized() const override { return m_initialized; }
    // Finishes at once, within the call. The flag is set before the event is raised, so a listener
    // that asks IsInitialized() already gets true.
    void init(const std::string&, bool, bool) override {
        ++m_inits;
        m_initialized = true;
        m_finished.raise("Recording");
    }
    void track_event(MetricEventData& event) override {
        const auto& data = event.EventData();
        m_seen.push_back({event.EventName(), data.value_or("sequenceID"), data.value_or("timeInApp"),
                          data.value_or("optionType"), data});
    }
    bool can_send_event() const override { return true; }

    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& seen : m_seen) names.push_back(seen.name);
        return names;
    }

    Event<std::string> m_finished;
    std::vector<Seen> m_seen;
    bool m_initialized = false;
    int m_inits = 0;
};

class MetricsTest : public testing::Test {
protected:
    MetricsTest() {
        App::register_types();
        UserIDs::initialize();
        SessionManager::initialize();
        auto config = std::make_shared<MetricsAdapterConfig>();
        // Only the list in this config connects the recorders with Metrics; the tests never hand
        // them over directly.
        config->set_metrics_adapters({Ref<MetricsAdapterBase>(m_first), Ref<MetricsAdapterBase>(m_second)});
        Resources::add(DataAsset::KIND, MetricsAdapterConfig::ASSET_FILE_NAME, config);
    }

    Testing::Sandbox m_sandbox;
    std::shared_ptr<RecordingAdapter> m_first = std::make_shared<RecordingAdapter>();
    std::shared_ptr<RecordingAdapter> m_second = std::make_shared<RecordingAdapter>();
};

TEST_F(MetricsTest, HeldEventsFollowTheOptionsEventInOrderWithTheNextNumbers) {
    // The stored number is the last one used, so the first event of this run gets 42.
    Preferences::set_int(Metrics::SAVE_KEY_SEQUENCE_ID_NUMBER, 41);
    // One adapter is ready from the start and the other becomes ready through init(), so both ways
    // are covered and must give the same result.
    m_second->m_initialized = true;
    for (const char* name : {"a", "b", "c"}) Metrics::track_event(MetricEventData(name));
    EXPECT_TRUE(m_first->m_seen.empty());

    Metrics::initialize("ad", true, true);
    // The repeated call must do nothing: neither a second init() nor a second "options" event.
    Metrics::initialize("ad", true, true);
    EXPECT_EQ(m_first->m_inits, 1);
    // "options" takes 42 and a, b and c take 43, 44 and 45. Both adapters see the same numbers, so
    // a number is taken per event and not per adapter.
    for (const auto* adapter : {m_first.get(), m_second.get()}) {
        EXPECT_THAT(adapter->names(), ElementsAre("options", "a", "b", "c"));
        EXPECT_EQ(adapter->m_seen[0].sequence, Value(42));
        EXPECT_EQ(adapter->m_seen[3].sequence, Value(45));
    }
    // The last number used is saved, so that the next run goes on from 46.
    EXPECT_EQ(Preferences::get_int(Metrics::SAVE_KEY_SEQUENCE_ID_NUMBER), 45);
}

TEST_F(MetricsTest, FiltersStampsAndGlobals) {
    const ValueMap options{{"optionType", "Server"}, {"other", 1}};
    // Serves as a pattern: events are equal by name alone, so the "adRequest" below is dropped
    // although it carries data and this one doesn't.
    const MetricEventData disabled("adRequest");
    const std::string banned = "AdSystem";
    // The spans view single local objects without copying them, so these must outlive the call.
    Metrics::initialize("", false, false, &options, std::span(&disabled, 1), {}, std::span(&banned, 1));
    EXPECT_EQ(m_first->m_seen.at(0).option_type, Value("Server"));

    Metrics::track_event(MetricEventData("adRequest", ValueMap{{"x", 1}}));
    const std::vector<std::string> ad_tags = {"AdSystem"};
    Metrics::track_event(MetricEventData("tagged", ValueMap{}, ad_tags));
    const std::vector<std::string> other_tags = {"Metrics"};
    Metrics::track_event(MetricEventData("other", ValueMap{}, other_tags));
    Metrics::track_event(MetricEventData("plain", ValueMap{{"timeInApp", "mine"}}));
    // "adRequest" falls to the name filter and "tagged" to the tag filter, while "other" passes
    // because its tag isn't banned.
    EXPECT_THAT(m_first->names(), ElementsAre("options", "other", "plain"));
    // The caller's own timeInApp is overwritten by the stamp.
    EXPECT_NE(m_first->m_seen.back().time_in_app, Value("mine"));

    const Testing::LogCapture log;
    // sequenceID is stamped by Metrics itself, so it is refused as a global key with one logged
    // error, and the global data stays empty.
    Metrics::add_global_event_data("sequenceID", 1);
    EXPECT_EQ(log.Errors().size(), 1u);
    // Without global data the text is empty rather than "{}".
    EXPECT_EQ(Metrics::Instance().GlobalEventDataJsonString(), "");
    Metrics::add_global_event_data("world", 2);
    EXPECT_EQ(Metrics::Instance().GlobalEventDataJsonString(), R"({"world":2})");
    Metrics::remove_global_event_data("world");
    EXPECT_EQ(Metrics::Instance().GlobalEventDataJsonString(), "");
}

TEST_F(MetricsTest, ACrashedRunIsReportedUnlessItsTagIsBanned) {
    for (const bool banned : {false, true}) {
        // Each round gets its own child, so the second can call initialize afresh. What the
        // recorder collects is checked inside the child for the same reason.
        ASSERT_TRUE(Testing::run_in_child([&] {
            // Leaves the mark of a game that was still active, as a run without a graceful
            // shutdown would. It must be stored before CrashDetectionManager starts.
            Preferences::set_int(CrashDetectionManager::GRACEFUL_SHUTDOWN_SAVE_KEY,
                                 CrashDetectionManager::GAME_ACTIVE_VALUE);
            CrashDetectionManager::initialize();
            const std::string ban = MetricsKeysCrashDetection::TAG_SYSTEM_NAME;
            // A length of zero gives an empty ban list while keeping both branches of the same
            // type.
            Metrics::initialize("", false, false, nullptr, {}, {}, banned ? std::span(&ban, 1) : std::span(&ban, 0));
            // The crash arrives as a "debug" event after "options", and disappears when its tag is
            // banned.
            const std::vector<std::string> expected =
                banned ? std::vector<std::string>{"options"} : std::vector<std::string>{"options", "debug"};
            EXPECT_EQ(m_first->names(), expected);
        }));
    }
}

TEST(MetricEventData, IsEqualByNameAndKeepsOneOfEachTag) {
    std::vector<std::string> warnings;
    // Subscribed before the event is built, because the duplicate tag is reported by the
    // constructor.
    Console::on_entry_event.subscribe([&](const LogEntry& entry) { warnings.push_back(entry.message); });
    const std::vector<std::string> tags = {"Metrics", "Metrics"};
    ValueMap scratch{{"a", 1}};
    MetricEventData event("options", scratch, tags);
    // The event keeps its own data, so a later change to the caller's map leaves it at 1.
    scratch["a"] = 2;
    EXPECT_EQ(event.FilterTags()->size(), 1u);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "MetricEventData Constructor detected a duplicate tag in event_filter_tags!"),
              1);
    EXPECT_EQ(event.EventData().value_or("a"), Value(1));

    const ValueMap replacement{{"a", 3}, {"b", true}};
    // add_data replaces existing keys, adds new ones and returns the same event, which allows
    // chaining.
    EXPECT_EQ(&event.add_data(replacement), &event);
    EXPECT_EQ(event.EventData().value_or("a"), Value(3));
    // Data and tags don't count for equality. The hash must follow the same rule, or hashed
    // containers would fail to find equal events.
    EXPECT_EQ(event, MetricEventData("options"));
    EXPECT_EQ(std::hash<MetricEventData>()(event), std::hash<MetricEventData>()(MetricEventData("options")));

    // The prefix is repeated on every line, and missing data is spelled out.
    EXPECT_EQ(MetricEventData("debug").ToString("> "), "> Name: debug\n> Event Data: (none)\n");
    const MetricEventData nested("n", ValueMap{{"list", ValueList{1, "t"}}, {"flag", false}});
    EXPECT_EQ(nested.ToString(),
              "Name: n\nEvent Data: {\n  \"list\": [\n    1,\n    \"t\"\n  ],\n  \"flag\": false\n}\n");

    // Fractions follow the current culture, so 1.5 becomes 1,5 while 41000 gets no grouping. The
    // result is meant for reading and can't be parsed as JSON.
    Culture::set_current(Culture::get("de-DE"));
    EXPECT_EQ(MetricEventData("n", ValueMap{{"time", 1.5}, {"count", 41000}}).ToString(),
              "Name: n\nEvent Data: {\n  \"time\": 1,5,\n  \"count\": 41000\n}\n");
}

class MetricBatchTest : public MetricsTest {
protected:
    // The base constructor has already published the config, so initialize finds the adapters and
    // later batches go out at once.
    MetricBatchTest() { Metrics::initialize("", false, false); }

    // Only the length of the result matters; "options" and other events are left out.
    std::vector<std::string> batches() const {
        std::vector<std::string> sent;
        for (const auto& seen : m_first->m_seen) {
            if (seen.name == "coreInteraction") sent.push_back("sent");
        }
        return sent;
    }
};

TEST_F(MetricBatchTest, SendsWhenTheSlotsOrTheLengthRunOutAndAtAPause) {
    MetricBatchEvent batch("coreInteraction", "interactions");
    // A batch has ten slots: nine entries wait, and the tenth sends them all and empties the text.
    for (int entry = 0; entry < 9; ++entry) batch.add_batch_data("{}");
    EXPECT_TRUE(batches().empty());
    batch.add_batch_data("{}");
    EXPECT_EQ(batches().size(), 1u);
    EXPECT_EQ(batch.get_current_data_string(), "");

    // The 4088 characters and two brackets make 4090. A comma and "12345" would make 4096, which
    // is too long, so the waiting text is sent first and the new entry starts the next batch
    // alone.
    batch.add_batch_data(std::string(4088, 'x'));
    EXPECT_EQ(batch.get_current_data_string().size(), 4090u);
    batch.add_batch_data("12345");
    EXPECT_EQ(batches().size(), 2u);
    EXPECT_EQ(batch.get_current_data_string(), "[12345]");

    batch.reset();
    // An empty batch sends nothing at a pause, so the count stays at 2.
    SessionManager::OnApplicationPauseEvent().raise(true);
    EXPECT_EQ(batches().size(), 2u);
    batch.MainData()["actionName"] = "BusinessUpgrade";
    batch.add_batch_data(R"({"a":1})");
    batch.add_batch_data(R"({"b":2})");
    std::string sent;
    // The event is raised before the batch is emptied, which makes it the last chance to read or
    // complete the data.
    batch.on_pre_send_event.subscribe([&] { sent = batch.get_current_data_string(); });
    SessionManager::OnApplicationPauseEvent().raise(true);
    EXPECT_EQ(batches().size(), 3u);
    EXPECT_EQ(sent, R"([{"a":1},{"b":2}])");
    // By default the main data outlives a send and is carried by later batches too.
    EXPECT_EQ(batch.MainData().value_or("actionName"), Value("BusinessUpgrade"));
    const ValueMap& carried = m_first->m_seen.back().data;
    // The entries travel as one JSON text under the key given to the constructor, not as a list
    // value.
    EXPECT_EQ(carried.value_or("interactions"), Value(R"([{"a":1},{"b":2}])"));
    EXPECT_EQ(carried.value_or("actionName"), Value("BusinessUpgrade"));

    batch.set_clear_main_data_on_reset(true);
    batch.add_batch_data("{}");
    // Quitting sends just as a pause does, and with clearing switched on the main data goes too.
    SessionManager::OnApplicationQuitEvent().raise();
    EXPECT_EQ(batches().size(), 4u);
    EXPECT_TRUE(batch.MainData().empty());
    // With this off the quit sends nothing, even though an entry is waiting.
    batch.set_send_on_session_end(false);
    batch.add_batch_data("{}");
    SessionManager::OnApplicationQuitEvent().raise();
    EXPECT_EQ(batches().size(), 4u);
}

}  // namespace
}  // namespace Ostrik
