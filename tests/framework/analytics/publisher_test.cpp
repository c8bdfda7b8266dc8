#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/time/clock.h"
#include "engine/crypto/aes.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "engine/scene/scene.h"
#include "framework/analytics/publisher/ad_consent_popup.h"
#include "framework/analytics/publisher/client_info.h"
#include "framework/analytics/publisher/consent_manager.h"
#include "framework/analytics/publisher/data_collection.h"
#include "framework/analytics/publisher/events.h"
#include "framework/analytics/publisher/events_buffer.h"
#include "framework/analytics/publisher/sweepstakes_buffer.h"
#include "framework/analytics/publisher/velmo_support.h"
#include "framework/services/device/user_ids.h"
#include "standins/server/server_store.h"
#include "support/frames.h"
#include "support/stand_in_fixture.h"
#include "support/test_server.h"
#include "support/time_server.h"

namespace Velmo {
namespace {

using namespace Engine;
using testing::HasSubstr;
using testing::Not;

// Joined parts are split again at a separator that contains a bar. Quoting therefore escapes every
// bar, and text such as "a|?b" can't be taken for a boundary.
TEST(VelmoJson, WritesPlainAsciiThatReadsBackAndNeverHoldsTheSeparator) {
    const std::vector<std::string> texts = {"Zoë Ångström", "a|?b",   "quote \" back \\ line\n",
                                            "tab\t\x01",    "🦊 fox", ""};
    for (const auto& text : texts) {
        const std::string quoted = VelmoJson::quote(text);
        // Covers control characters from 1 up as well as letters beyond ASCII, whose bytes fall
        // outside this range whether char is signed or not.
        EXPECT_TRUE(std::all_of(quoted.begin(), quoted.end(), [](char c) { return c > 0 && c < 0x7F; })) << quoted;
        EXPECT_THAT(quoted, Not(HasSubstr("|"))) << quoted;
        const auto parsed = Json::parse(quoted);
        ASSERT_TRUE(parsed) << quoted;
        EXPECT_EQ(*parsed.value.as_text(), text);
    }
    EXPECT_EQ(VelmoJson::quote("é|"), R"("\u00e9\u007c")");
    EXPECT_EQ(VelmoJson::split(VelmoJson::join({VelmoJson::quote("a|?b"), "{}"})),
              (std::vector<std::string>{VelmoJson::quote("a|?b"), "{}"}));
}

// The results land in static fields, so the order of the cases matters: "Android 13" follows a
// case that left "14" behind, and its empty version shows that an old value is cleared.
TEST(DataCollection, ReadsTheOperatingSystem) {
    struct Case {
        std::string text, os, version;
    };
    // A version is read only from some forms: "Android OS 14 / API-34" gives 14, while "Android
    // 13" gives none. An unknown system such as "Plan 9" is passed on unchanged.
    for (const Case& each : std::vector<Case>{{"Android OS 14 / API-34 (UP1A)", "ANDROID", "14"},
                                              {"Android 13", "ANDROID", ""},
                                              {"Android/", "ANDROID", ""},
                                              {"iPhone OS 17.2", "IOS", "17.2"},
                                              {"Linux 6.1 Debian", "LINUX", ""},
                                              {"Plan 9", "Plan 9", ""}}) {
        DataCollection::read_operating_system(each.text);
        EXPECT_EQ(ClientInfo::deviceOS, each.os) << each.text;
        EXPECT_EQ(ClientInfo::deviceOSVersion, each.version) << each.text;
    }
}

TEST(ConsentManager, KeepsHeadersAndBodiesSound) {
    // A line break would end the header and start another, so control characters are refused. The
    // explicit length 3 keeps the null character and the "b" after it, which a plain literal would
    // lose.
    for (const std::string& bad :
         std::vector<std::string>{"a@example.com\r\nX-Evil: 1", "a\n", std::string("a\0b", 3), "tab\t"}) {
        EXPECT_FALSE(ConsentManager::is_header_safe(bad));
    }
    // Accented letters, apostrophes and plus signs occur in real addresses and must pass.
    EXPECT_TRUE(ConsentManager::is_header_safe("zoë.o'neil+1@example.com"));
    // Parsed back to show that quotes and accents survive; the two elements keep the order of the
    // arguments.
    const auto body = Json::parse_map(ConsentManager::create_data_subject_body("Jo \"J\"", "Ñúñez"));
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["dataElements"].Items().at(0)["value"], Value("Jo \"J\""));
    EXPECT_EQ((*body)["dataElements"].Items().at(1)["value"], Value("Ñúñez"));
}

TEST(ConsentText, ChoosesTheLanguageElseTheDefaultElseTheFirst) {
    const auto texts = ConsentText::parse(
        R"({"lastUpdated":"3","texts":[{"language":"ENGLISH","header":"en"},{"language":"DEFAULT","header":"d\n\"q\""},
            {"language":"GERMAN","header":"de"}]})");
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->choose("GERMAN").header, "de");
    // "FRENCH" isn't offered, so the DEFAULT entry is taken even though it stands second in the
    // list.
    EXPECT_EQ(texts->choose("FRENCH").header, "d\n\"q\"");
    const auto without_default =
        ConsentText::parse(R"({"lastUpdated":"1","texts":[{"language":"ENGLISH","header":"en"}]})");
    // With neither the language nor a DEFAULT entry, the first text is used.
    EXPECT_EQ(without_default->choose("FRENCH").header, "en");
    // An empty list is refused at parsing, so choose() has at least one entry to fall back on.
    EXPECT_FALSE(ConsentText::parse(R"({"lastUpdated":"1","texts":[]})"));
    // This is valid JSON, but a string that merely looks like an object, so it is refused too.
    EXPECT_FALSE(ConsentText::parse("\"{lastUpdated:1}\""));
}

class PublisherServerTest : public Testing::StandInFixture {
protected:
    PublisherServerTest() {
        start();
        Testing::start_network_state();
        // Gathers every console message, so tests can check both what was logged and what must not
        // be.
        Console::on_entry_event.subscribe([this](const LogEntry& entry) { m_log += entry.message + "\n"; });
    }

    // Table and column are put into the query text as they are, so pass only fixed names. Rows
    // come back in the order of insertion, each parsed from JSON.
    std::vector<Value> stored(std::string_view table, std::string_view column) {
        std::vector<Value> rows;
        for (const auto& row :
             Server().Context().store.query(fmt::format("SELECT {} FROM {} ORDER BY rowid", column, table)))
            rows.push_back(Json::parse(Standins::sql_text(row.at(0))).value);
        return rows;
    }

    // Goes second by second and completes the outstanding work each time, so a reply arrives
    // before the next second's timers run. One long jump would not interleave them like this.
    static void pass(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            Testing::run_seconds(1);
            Testing::finish_pending_work();
        }
    }

    Testing::TimeServer m_time_server;
    std::string m_log;
};

TEST_F(PublisherServerTest, EventsGoUpEncryptedOnceAndLeaveNoTrace) {
    // The DEBUG level is chosen so that the privacy checks at the end cover the log at that level.
    DataCollection::Init("player-1", "vorskzuvo", "1.30", Stage::DEV, LogLevel::DEBUG);
    Events::TrackFtueProgress(3);
    // The repeated step is refused with a message, so only one "ftue" event reaches the server.
    Events::TrackFtueProgress(3);
    // Contains a bar, which must come through the joining of parts unharmed.
    Events::TrackAppInstall("netA.spring|?sale");
    Events::TrackSocialLogin("zoë@example.com", "Zoë", "O\"Neil", "GooglePlayGames");
    // The optional texts are left empty, and their keys must then be missing from extraParams
    // rather than be sent blank.
    Events::Game_ItemFree(4, "bundle", {}, 0, 0, {}, 0, 0, {}, -1);
    // Waiting events are saved under the same key name in two stores: the protected one holds them
    // readably, the ordinary one must not show the address.
    EXPECT_THAT(ProtectedStore::get_string(Keys::PREFSKEY_SAVEDEVENTS), HasSubstr("socialLogin"));
    EXPECT_THAT(Preferences::get_string(Keys::PREFSKEY_SAVEDEVENTS), Not(HasSubstr("example.com")));
    pass(40);

    const auto events = stored("publisher_events", "event_json");
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event["eventName"].to_string());
    // "sessionStart" comes from Init and not from a call here. The order of arrival isn't part of
    // the promise.
    EXPECT_THAT(names,
                testing::UnorderedElementsAre("sessionStart", "ftue", "attribution", "socialLogin", "game_itemfree"));
    for (const auto& event : events) {
        if (event["eventName"] == Value("socialLogin")) {
            EXPECT_EQ(event["firstName"], Value("Zoë"));
            EXPECT_EQ(event["lastName"], Value("O\"Neil"));
        }
        if (event["eventName"] == Value("attribution"))
            EXPECT_EQ(event["installAttribution"], Value("netA.spring|?sale"));
        if (event["eventName"] == Value("game_itemfree")) {
            EXPECT_THAT(event["extraParams"].to_string(), Not(HasSubstr("itemid")));
            EXPECT_THAT(event["extraParams"].to_string(), Not(HasSubstr("roundid")));
        }
    }
    // Once the server has taken the events, neither waiting events nor batches may remain saved.
    EXPECT_EQ(Preferences::get_string(Keys::PREFSKEY_SAVEDEVENTS), "");
    EXPECT_EQ(Preferences::get_string(Keys::PREFSKEY_SAVEDBATCHES), "");
    // Makes sure that something was logged at all, as an empty log would pass the checks for
    // missing text.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), '\n') > 0, true);
    EXPECT_THAT(m_log, HasSubstr("Attempted to send same FTUE step when already tracked."));
    EXPECT_THAT(m_log, Not(HasSubstr("example.com")));
    // Names are searched both plainly and in their JSON-escaped forms, because a logged request
    // body would show the escaped ones.
    for (const char* personal : {"Zoë", "Zo\\u00eb", "O\\\"Neil", "O\"Neil"})
        EXPECT_THAT(m_log, Not(HasSubstr(personal)));
}

TEST_F(PublisherServerTest, ASweepstakesEntryIsKeptProtectedUntilTheServerTakesIt) {
    DataCollection::Init("player-1", "vorskzuvo", "1.30", Stage::DEV, LogLevel::DEBUG);
    // This entry has no address and is refused, while the one after it is taken; a refusal must
    // not hold up its successor.
    Events::AddSweepstakesEntry("", "spring", 1);
    Events::AddSweepstakesEntry("sam@example.com", "spring", 2);
    Testing::finish_pending_work();
    const auto entries = stored("publisher_sweepstakes", "entry_json");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["email"], Value("sam@example.com"));
    // The quantity is sent as text, and a name that wasn't given is left out altogether.
    EXPECT_EQ(entries[0]["quantity"], Value("2"));
    EXPECT_FALSE(entries[0].Members().contains("firstName"));
    EXPECT_THAT(m_log, HasSubstr("[Sweeps] Sweepstakes entry request error: An entry needs a mail address"));
    EXPECT_THAT(m_log, Not(HasSubstr("sam@")));

    ASSERT_EQ(SweepstakesBuffer::events.size(), 1u) << "the refused entry stays";
    // The kept entry is readable in the protected store only; "spring" identifies it, as it has no
    // address.
    EXPECT_THAT(Preferences::get_string(Keys::PREFSKEY_SAVEDSWEEPS), Not(HasSubstr("spring")));
    EXPECT_THAT(ProtectedStore::get_string(Keys::PREFSKEY_SAVEDSWEEPS), HasSubstr("spring"));
}

/// The consent dialog's start against texts that the server offers.
class ConsentTextsTest : public PublisherServerTest {
protected:
    // The row must exist before the popup does, because the popup asks for texts when it starts.
    // The first frames let it start and send the request, the pending work brings the reply, and
    // the last frames let it apply the texts.
    void offer(const std::string& texts) {
        Server().Context().store.execute("INSERT INTO publisher_consent_texts (version, texts_json) VALUES (5, ?)",
                                         {texts});
        auto object = SceneObject::create("Consent");
        m_popup = object->add_component<AdConsentPopup>();
        Testing::run_frames(2);
        Testing::finish_pending_work();
        Testing::run_frames(2);
    }

    Ref<AdConsentPopup> m_popup;
};

TEST_F(ConsentTextsTest, NewTextsKeepTheirEscapes) {
    // In this raw string the escapes belong to the JSON. They must be decoded exactly once: \n
    // becomes a line break and the doubled backslash a single one.
    offer(R"({"lastUpdated":"5","texts":[{"language":"DEFAULT","header":"One\nTwo \"quoted\" C:\\dir"}]})");
    ASSERT_TRUE(Files::exists(AdConsentPopup::updatedDataPath()));
    ASSERT_TRUE(m_popup->ShownTexts());
    EXPECT_EQ(m_popup->ShownTexts()->header, "One\nTwo \"quoted\" C:\\dir");
    EXPECT_EQ(m_popup->LastLocalUpdate(), 5);
    // The time of the check is remembered as well.
    EXPECT_TRUE(Preferences::has_key(AdConsentPopup::lastCheckTimePref));
}

TEST_F(ConsentTextsTest, ABrokenUpdateIsNeverWritten) {
    offer(R"({"lastUpdated":"5","texts":[]})");
    // The reply is checked before it is written, so an unusable one leaves no file behind.
    EXPECT_FALSE(Files::exists(AdConsentPopup::updatedDataPath()));
    EXPECT_THAT(m_log, HasSubstr("The reply holds no consent texts."));
}

}  // namespace
}  // namespace Velmo

namespace Velmo {
namespace {

TEST(EventsBuffer, AReplyThatIsNoJsonStillTakesTheBatchAndIsLogged) {
    const Testing::Sandbox sandbox;
    App::register_types();
    Ostrik::UserIDs::initialize();
    Testing::TestServer server;
    Testing::TimeServer time_server;
    // Answers with HTML, as a proxy or an error page might, which is why a hand-fed server is used
    // here instead of the shared fixture.
    server.answer("/prod/userdb-test", {.body = "<html>\\\\ down for lunch</html>"});
    // Must be set before Init, so that requests go to the local server.
    Settings::set("server.url", server.url());
    Testing::start_network_state();
    std::string log;
    Console::on_entry_event.subscribe([&](const LogEntry& entry) { log += entry.message + "\n"; });
    DataCollection::Init("player-1", "vorskzuvo", "1.30", Stage::DEV);
    Events::TrackFtueProgress(1);
    for (int second = 0; second < 40; ++second) {
        Testing::run_seconds(1);
        Testing::finish_pending_work();
    }
    // Shows that something was sent; otherwise the empty batch list below would prove nothing.
    EXPECT_FALSE(server.Requests().empty());
    // An answered batch is dropped even if its reply can't be read, so it isn't sent again and
    // again.
    EXPECT_TRUE(EventsBuffer::batches.empty());
    EXPECT_THAT(log, HasSubstr("Request received, but its reply is no JSON object."));
}

}  // namespace
}  // namespace Velmo

namespace Velmo {
namespace {

TEST(AdConsentPopup, ABrokenFileOfUpdatesFallsBackToTheBuiltInTexts) {
    const Testing::Sandbox sandbox;
    App::register_types();
    // The text breaks off in the middle of an entry, like a file that was only partly stored.
    ASSERT_TRUE(
        Files::write_atomic(AdConsentPopup::updatedDataPath(), "{\"lastUpdated\":\"7\",\"texts\":[{\"header\":"));
    // Marks the last check as just done, so the popup works from local texts.
    Preferences::set_int(AdConsentPopup::lastCheckTimePref, static_cast<int>(Clock::UtcNow().to_unix_seconds()));
    const auto view = Resources::load<Template>("Assets/Prefabs/Velmo/AdConsentPopup");
    ASSERT_TRUE(view);
    view->instantiate();
    // The popup sets itself up when frames run, so its instance is looked at only afterwards.
    Testing::run_frames(2);
    ASSERT_TRUE(AdConsentPopup::instance);
    ASSERT_TRUE(AdConsentPopup::instance->ShownTexts());
    EXPECT_EQ(AdConsentPopup::instance->ShownTexts()->header, "Ads that fit you");
    // 1 is the number of the built-in texts; the 7 in the broken file must not be taken over.
    EXPECT_EQ(AdConsentPopup::instance->LastLocalUpdate(), 1);

    // The country decides whether the player is asked, so it has to be set before Show.
    ClientInfo::country = "US";
    AdConsentPopup::Show({});
    EXPECT_TRUE(AdConsentPopup::HasGrantedConsent()) << "no GDPR country: granted without asking";
}

}  // namespace
}  // namespace Velmo
