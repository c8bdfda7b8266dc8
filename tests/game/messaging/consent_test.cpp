/*
 * Checks how the game asks for consent, remembers the answer and shows the legal pages. The
 * phone's dialogs are replaced by a presenter that collects them, so a test reads a prompt and
 * answers it through its callback. The fixtures build on each other: one sets up the save and an
 * advertising id, one turns the device into an iPhone, and one adds the landing screen. Country
 * codes choose both the notice on that screen and the publisher's pages, while the stored approval
 * depends on the notice's version and the advertising id.
 */
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "engine/render/text/font.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/user_ids.h"
#include "game/messaging/consent/ios_ad_tracking_manager.h"
#include "game/messaging/consent/terms_of_service_manager.h"
#include "game/messaging/consent/trel_urls.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/localization_manager.h"
#include "standins/install.h"
#include "standins/phone/phone_prompt.h"
#include "support/ab_override.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/messaging/popup_landing_links.h"
#include "ui/messaging/screen_landing.h"

namespace Trel {
namespace {

using Engine::Preferences;
using Ostrik::ABVariables;
using Ostrik::DevicePermissionState;
using Standins::PhonePrompt;
using testing::ElementsAre;
using testing::IsEmpty;

using ToS = TermsOfServiceManager;

// Base of the consent tests. The managers are static, so the constructor brings the device, the
// save and the advertising id to a known start before each test.
class Consent : public testing::Test {
protected:
    Consent() {
        App::register_types();
        Standins::install();
        Ostrik::MainThreadDispatcher::initialize();
        // Takes the place of the dialog. Nothing is answered until a test calls on_answer on a
        // collected prompt, so a prompt can be examined while it is still pending.
        PhonePrompt::s_presenter = [this](const PhonePrompt& prompt) { m_prompts.push_back(prompt); };
        SaveSystem::setup();
        // An approval is stored together with this id, so it must be known before a test approves
        // anything.
        Ostrik::UserIDs::set_advertiser_id("ad-1");
    }

    Testing::Sandbox m_sandbox;
    std::vector<PhonePrompt> m_prompts;
};

// Walks one approval through its life: missing, declined, given, outdated by a newer notice, given
// again, and lost with a change of advertising id.
TEST_F(Consent, AnApprovalHoldsForItsMessageVersionAndItsAdvertisingId) {
    EXPECT_TRUE(ToS::IsGDPRPermissionGranted()) << "with the prompt off, no stored version counts as granted";
    ToS::initialize(true);
    EXPECT_FALSE(ToS::IsGDPRPermissionGranted()) << "no approval was given with this advertising id";

    // A decline is not stored as an approval, so the id that goes with one stays empty.
    ToS::on_local_gdpr_permission(false);
    EXPECT_FALSE(ToS::IsGDPRPermissionGranted());
    EXPECT_EQ(ToS::AdIDAtTimeOfApproval(), "") << "a decline leaves the approval's id alone";

    ToS::on_local_gdpr_permission(true);
    EXPECT_TRUE(ToS::IsGDPRPermissionGranted());
    EXPECT_TRUE(ToS::IsLocalPermissionAproved());
    EXPECT_EQ(ToS::AdIDAtTimeOfApproval(), "ad-1");

    // The approval above was stored for the earlier version, so raising the version to 2 makes it
    // too old without touching what was saved. Approving again stores the new version.
    Testing::override_variable(*ABVariables::GDPR_MESSAGE_VERSION, 2);
    EXPECT_FALSE(ToS::IsGDPRPermissionGranted()) << "a new notice withdraws every approval";
    ToS::on_local_gdpr_permission(true);
    EXPECT_TRUE(ToS::IsGDPRPermissionGranted());

    // The approval was given under "ad-1"; once initialize has run with "ad-2" it no longer holds.
    Ostrik::UserIDs::set_advertiser_id("ad-2");
    ToS::initialize(true);
    EXPECT_FALSE(ToS::IsGDPRPermissionGranted()) << "another advertising id clears the approval";
}

// The prompt is switched on first, as otherwise permission would count as granted without any flag
// and the takeover would prove nothing.
TEST_F(Consent, TheOldFlagIsTakenOverOnce) {
    Testing::override_variable(*ABVariables::GDPR_PROMPT_ENABLED, true);
    EXPECT_FALSE(ToS::IsGDPRPermissionGranted());
    Preferences::set_int(ToS::PREFS_KEY_OLD_PERMISSION, 1);
    ToS::initialize(true);
    EXPECT_TRUE(ToS::IsGDPRPermissionGranted());
    // Removing the old key is what makes the takeover happen once. Left in place, it could grant
    // permission again after the approval had been withdrawn.
    EXPECT_FALSE(Preferences::has_key(ToS::PREFS_KEY_OLD_PERMISSION));
    EXPECT_EQ(ToS::AdIDAtTimeOfApproval(), "ad-1");
}

TEST_F(Consent, WaitingCallbacksHearTheNextAnswerOnceAndNoLater) {
    Testing::override_variable(*ABVariables::GDPR_PROMPT_ENABLED, true);
    ToS::initialize(true);
    std::vector<bool> answers;
    ToS::OnGDPRPermissionObtained().subscribe([&](bool is_granted) { answers.push_back(is_granted); });
    // Records the opposite of the answer, so the two callbacks can be told apart: a decline gives
    // false from the first and true from this one.
    ToS::OnGDPRPermissionObtained().subscribe([&](bool is_granted) { answers.push_back(!is_granted); });
    EXPECT_THAT(answers, IsEmpty()) << "local control never asks the system";
    EXPECT_THAT(m_prompts, IsEmpty());

    ToS::on_local_gdpr_permission(false);
    // The callbacks were dropped after the decline, so this approval reaches nobody. Had they
    // stayed, the list would hold four entries.
    ToS::on_local_gdpr_permission(true);
    EXPECT_THAT(answers, ElementsAre(false, true));

    ToS::OnGDPRPermissionObtained().subscribe([&](bool is_granted) { answers.push_back(is_granted); });
    EXPECT_THAT(answers, ElementsAre(false, true, true)) << "once granted, a callback hears so at once";
}

TEST_F(Consent, WithoutLocalControlTheSystemAsksAndTheGameMayNotAnswer) {
    Ostrik::ABTestManager::Instance().initialize(Ostrik::RemoteConfig::Instance(), "player");
    Testing::override_variable(*ABVariables::GDPR_PROMPT_ENABLED, true);
    // Without local control the answer has to come from the system's prompt, not from the game's
    // own screen.
    ToS::initialize(false);
    // Starts here, after the set-up, so that the list of errors holds the refusal alone.
    const Testing::LogCapture log;
    ToS::on_local_gdpr_permission(true);
    EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("could not accept non-local permission entries")));

    std::vector<bool> answers;
    // Subscribing is what opens the prompt: no permission is stored, so the callback waits and the
    // system is asked.
    ToS::OnGDPRPermissionObtained().subscribe([&](bool is_granted) { answers.push_back(is_granted); });
    ASSERT_EQ(m_prompts.size(), 1u);
    EXPECT_TRUE(ToS::IsGDPRPromptPending());
    EXPECT_EQ(ToS::TotalGDPRRequests(), 1);
    EXPECT_THAT(m_prompts[0].message, testing::StartsWith(Ostrik::AppInfo::ProductName()));
    EXPECT_THAT(m_prompts[0].message, testing::HasSubstr(" is a free game that is supported by the ads"));
    // The privacy notice ships with the game, so the text says where the player opens it, not its bare name.
    EXPECT_THAT(m_prompts[0].message, testing::EndsWith("Privacy Policy. You can read it at any time in the game's "
                                                        "settings, under \"Privacy policy\"."));
    // The configured address must not slip into the text, since a player cannot follow it from
    // there.
    EXPECT_THAT(m_prompts[0].message, testing::Not(testing::HasSubstr(Engine::Settings::get("legal.privacy_url"))));
    EXPECT_EQ(m_prompts[0].button_positive, "Accept");
    EXPECT_EQ(m_prompts[0].button_negative, "") << "the decline button is off by default";

    m_prompts[0].on_answer(true);
    // Gives the answer frames in which to travel back to the waiting callback before it is
    // checked.
    Testing::run_frames();
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_FALSE(ToS::IsGDPRPromptPending());

    // Once approved, a new notice is asked about with the text of an update.
    Testing::override_variable(*ABVariables::GDPR_MESSAGE_VERSION, 3);
    // The approval is outdated by version 3, so a new callback leads to a second prompt. Because
    // there was an approval before, the text speaks of an update instead of introducing the game.
    ToS::OnGDPRPermissionObtained().subscribe([&](bool is_granted) { answers.push_back(is_granted); });
    ASSERT_EQ(m_prompts.size(), 2u);
    EXPECT_THAT(m_prompts[1].message, testing::StartsWith("We have updated our Privacy Policy.  Please take"));
}

// On other platforms there is nothing to ask, yet the finished event must still be raised, or
// whoever waits for it would hang. It reports not shown and an empty button name, and no state is
// saved.
TEST_F(Consent, ElsewhereThanIOSTheTrackingRequestEndsAtOnceUnshown) {
    std::vector<std::pair<bool, std::string>> finished;
    // Subscribed before setup and the request, because the event is raised within the call itself.
    IOSAdTrackingManager::on_show_finished_event.subscribe(
        [&](bool is_shown, const std::string& button) { finished.emplace_back(is_shown, button); });
    IOSAdTrackingManager::setup();
    IOSAdTrackingManager::request_permission();
    EXPECT_THAT(finished, ElementsAre(std::pair(false, std::string())));
    EXPECT_FALSE(Preferences::has_key(IOSAdTrackingManager::PREFS_KEY_LAST_PERMISSION_STATE));
    EXPECT_THAT(m_prompts, IsEmpty());
}

class ConsentOnIOS : public Consent {
protected:
    // The base constructor has already run, so the platform changes after the common set-up but
    // before a test sets up the tracking manager, which is when it matters.
    ConsentOnIOS() { Engine::Device::set_profile({.platform = Engine::Platform::IOS}); }
};

// Follows the tracking permission from the first question through a denial to a change made
// outside the game.
TEST_F(ConsentOnIOS, TheTrackingQuestionIsAskedOnceAndItsAnswerKept) {
    std::vector<std::pair<bool, std::string>> finished;
    IOSAdTrackingManager::on_show_finished_event.subscribe(
        [&](bool is_shown, const std::string& button) { finished.emplace_back(is_shown, button); });
    // Keeps each change as old and new state, so that a skipped or repeated step shows up in the
    // order.
    std::vector<std::pair<DevicePermissionState, DevicePermissionState>> changes;
    IOSAdTrackingManager::on_permission_state_changed_event.subscribe(
        [&](DevicePermissionState old_state, DevicePermissionState new_state) {
            changes.emplace_back(old_state, new_state);
        });
    // Setting up already counts as a change: the state goes from Unknown to NotDetermined before
    // anyone is asked.
    IOSAdTrackingManager::setup();
    IOSAdTrackingManager::request_permission();
    ASSERT_EQ(m_prompts.size(), 1u);
    m_prompts[0].on_answer(false);
    Testing::run_frames();
    // The question has been answered, so this second request neither shows a prompt nor raises the
    // finished event again; both lists below keep their single entry.
    IOSAdTrackingManager::request_permission();
    EXPECT_THAT(finished, ElementsAre(std::pair(true, std::string("Deny"))));
    EXPECT_THAT(changes, ElementsAre(std::pair(DevicePermissionState::Unknown, DevicePermissionState::NotDetermined),
                                     std::pair(DevicePermissionState::NotDetermined, DevicePermissionState::Denied)));
    EXPECT_EQ(Preferences::get_int(IOSAdTrackingManager::PREFS_KEY_HAS_REQUEST_BEEN_SHOWN), 1);
    EXPECT_EQ(m_prompts.size(), 1u);

    // The player allows it in the system's settings, and comes back.
    Preferences::set_int("Phone.Permissions.AdTracking", static_cast<int>(DevicePermissionState::Authorized));
    // Called directly, as coming back to the app would do. The state is read anew here, since a
    // change in the system's settings is not announced to the game.
    IOSAdTrackingManager::on_application_resume_listener(false);
    EXPECT_EQ(changes.back(), std::pair(DevicePermissionState::Denied, DevicePermissionState::Authorized));
    EXPECT_EQ(Preferences::get_int(IOSAdTrackingManager::PREFS_KEY_LAST_PERMISSION_STATE),
              static_cast<int>(DevicePermissionState::Authorized));
}

// Covers the choice of pages by country and then the pages themselves: each has to exist, and the
// publisher's must differ from our own.
TEST(TrelURLs, EachCountryGetsItsPublisherPages) {
    const auto& gb = TrelURLs::URLS_VELMO_EU().at("GB");
    const auto& br = TrelURLs::URLS_VELMO_EU().at("BR");
    const auto& elsewhere = TrelURLs::URLS_VELMO_NON_EU();
    // Pairs a code with the entry it must lead to. "BR" has pages of its own and "IT" shares those
    // of "GB", while an empty or unlisted code falls to the general entry. So does "gb", because
    // the lookup minds the case.
    const std::vector<std::pair<std::string, const TrelURLs::URLInfo*>> cases{
        {"BR", &br}, {"IT", &gb}, {"GB", &gb}, {"US", &elsewhere}, {"", &elsewhere}, {"gb", &elsewhere}};
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(TrelURLs::get_url_privacy(code), expected->Privacy) << code;
        EXPECT_EQ(TrelURLs::get_url_tos(code), expected->TOS) << code;
    }
    EXPECT_EQ(TrelURLs::get_url_tos("DE"), "legal/publisher-terms#de");
    // Guards the cases above: if both entries held the same page, a wrong choice would go
    // unnoticed.
    EXPECT_NE(gb.Privacy, elsewhere.Privacy);
    // Each is a page that ships with the game.
    for (const auto* pages : {&gb, &br, &elsewhere}) {
        // page_file gives an empty optional when no shipped file belongs to a page, which fails
        // the check and prints the page.
        EXPECT_TRUE(Engine::Device::page_file(pages->Privacy)) << pages->Privacy;
        EXPECT_TRUE(Engine::Device::page_file(pages->TOS)) << pages->TOS;
    }
    for (const auto& page : {TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE(), TrelURLs::URL_ZANDRIC_PRIVACY(),
                             TrelURLs::URL_ZANDRIC_AD_PARTNERS(), TrelURLs::URL_VELMO_AD_PARTNERS()})
        EXPECT_TRUE(Engine::Device::page_file(page)) << page;
    // The publisher's pages are its own, not ours.
    const auto file = [](const std::string& page) { return Engine::Device::page_file(page).value_or(""); };
    for (const auto* pages : {&gb, &br, &elsewhere}) {
        EXPECT_NE(file(pages->Privacy), file(TrelURLs::URL_ZANDRIC_PRIVACY())) << pages->Privacy;
        EXPECT_NE(file(pages->TOS), file(TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE())) << pages->TOS;
    }
    EXPECT_NE(file(TrelURLs::URL_VELMO_AD_PARTNERS()), file(TrelURLs::URL_ZANDRIC_AD_PARTNERS()));
}

// Adds the landing screen to the consent set-up and notes each answer that its buttons raise.
class Landing : public Consent {
protected:
    Landing() {
        // The texts are loaded before the template is built, so its labels can be filled from the
        // start.
        LocalizationManager::load_manager()->setup();
        m_view = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenLanding" name="View"/>)");
        m_screen = m_view->get_component<ScreenLanding>();
        ScreenLanding::on_gdpr_accept_event.subscribe([this] { m_answers.push_back("accept"); });
        ScreenLanding::on_gdpr_decline_event.subscribe([this] { m_answers.push_back("decline"); });
    }

    // The path must exist, since the result is dereferenced. A child under a hidden parent counts
    // as not shown, even when it is switched on itself.
    bool is_shown(std::string_view path) const { return m_view->find_child(path)->IsActiveInHierarchy(); }

    // Declared before the view, so it is destroyed after it.
    Testing::UIStage m_stage;
    Engine::Ref<Engine::SceneObject> m_view;
    Engine::Ref<ScreenLanding> m_screen;
    std::vector<std::string> m_answers;
};

TEST_F(Landing, TheCountryChoosesTheNotice) {
    const std::vector<std::pair<std::string, RegulationType>> cases{{"DE", RegulationType::GDPR},
                                                                    {"GB", RegulationType::GDPR},
                                                                    {"BR", RegulationType::LGPD},
                                                                    {"US", RegulationType::None},
                                                                    {"", RegulationType::None}};
    // One screen serves all the countries in turn, so each pass also proves that the notice of the
    // pass before is switched off again. Exactly one of the three may show.
    for (const auto& [country, regulation] : cases) {
        m_screen->show({country});
        Testing::run_frames();
        EXPECT_EQ(m_screen->RegulationType(), regulation) << country;
        EXPECT_EQ(is_shown("NoticeEU"), regulation == RegulationType::GDPR) << country;
        EXPECT_EQ(is_shown("NoticeBrazil"), regulation == RegulationType::LGPD) << country;
        EXPECT_EQ(is_shown("NoticeNonEU"), regulation == RegulationType::None) << country;
        m_screen->dismiss(UISource::Invalid);
        // Lets the screen finish closing before the next country shows it again.
        Testing::run_seconds(1);
    }
}

TEST_F(Landing, ARegulatedNoticeWaitsForTheAnswerAndClosesWithIt) {
    m_screen->show({"DE"});
    // Well beyond the six seconds after which the unregulated notice leaves by itself, so a clock
    // running here by mistake would be caught.
    Testing::run_seconds(10);
    EXPECT_TRUE(m_screen->IsUp());
    EXPECT_FALSE(ScreenLanding::HasBeenShown());

    // Opening the links is not an answer. The popup lies over the question and has to leave it
    // standing when it closes.
    m_screen->on_info_click();
    Testing::run_seconds(1);
    ASSERT_TRUE(is_shown("PopupLandingLinks"));
    m_view->find_child("PopupLandingLinks")->get_component<PopupLandingLinks>()->dismiss(UISource::Invalid);
    Testing::run_seconds(1);
    EXPECT_TRUE(m_screen->IsUp()) << "closing the links leaves the question open";

    m_screen->on_decline_click();
    EXPECT_TRUE(ScreenLanding::HasBeenShown()) << "set as it begins to close";
    // Checked without running a frame: the click itself ends the screen's being up, whatever its
    // closing animation still does.
    EXPECT_FALSE(m_screen->IsUp());
    EXPECT_THAT(m_answers, ElementsAre("decline"));
}

TEST_F(Landing, ElsewhereTheNoticeGoesByItselfUnlessThePlayerReadsTheLinks) {
    m_screen->show({"US"});
    // Still up at five seconds and gone at six, which brackets the moment at which the notice
    // leaves.
    Testing::run_seconds(5);
    EXPECT_TRUE(m_screen->IsUp());
    Testing::run_seconds(1);
    EXPECT_FALSE(m_screen->IsUp());
    EXPECT_TRUE(ScreenLanding::HasBeenShown());

    // Lets the closing finish, so that the second show starts from a hidden screen.
    Testing::run_seconds(1);
    m_screen->show({"US"});
    Testing::run_seconds(1);
    m_screen->on_info_click();
    // With the second before it, eleven seconds pass, nearly twice what closed the notice above.
    Testing::run_seconds(10);
    EXPECT_TRUE(m_screen->IsUp()) << "the links stop the clock";
    m_view->find_child("PopupLandingLinks")->get_component<PopupLandingLinks>()->dismiss(UISource::Invalid);
    Testing::run_seconds(1);
    EXPECT_FALSE(m_screen->IsUp());
    // Leaving by itself is neither a yes nor a no, so neither event may be raised.
    EXPECT_THAT(m_answers, IsEmpty());
}

// The first two buttons open our own pages whatever the country; the other two depend on the code
// given to show.
TEST_F(Landing, TheLinksOpenOurPagesAndThePublishersForTheCountry) {
    std::vector<std::string> opened;
    // Collects the pages in the order of the clicks, so a button wired to the wrong page is found
    // by its place in the list.
    Engine::Device::on_open_url_event.subscribe([&](const std::string& url) { opened.push_back(url); });
    const auto links = m_view->find_child("PopupLandingLinks")->get_component<PopupLandingLinks>();
    links->show({std::string("DE")});
    links->on_qv_tos_click();
    links->on_qv_privacy_click();
    links->on_velmo_privacy_click();
    links->on_velmo_tos_click();
    EXPECT_THAT(opened, ElementsAre(TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE(), TrelURLs::URL_ZANDRIC_PRIVACY(),
                                    TrelURLs::get_url_privacy("DE"), TrelURLs::get_url_tos("DE")));
}

TEST_F(Landing, APageThatNothingOnTheDeviceOpensSaysWhereItLies) {
    // A desktop without a browser: no opener is found on the path.
    Engine::Device::set_profile({.is_headless = false});
    // The sandbox folder holds no program that opens pages, so the search along the path comes up
    // empty and the fallback text is used.
    ASSERT_EQ(setenv("PATH", m_sandbox.Path().c_str(), 1), 0);
    m_screen->show({"DE"});
    Testing::run_seconds(1);
    m_screen->on_info_click();
    Testing::run_seconds(1);
    ASSERT_TRUE(is_shown("PopupLandingLinks"));
    // The hint must be hidden until an opening has failed, or the check after the click would
    // prove nothing.
    EXPECT_FALSE(is_shown("PopupLandingLinks/Frame/Body/Unopened"));
    const auto links = m_view->find_child("PopupLandingLinks")->get_component<PopupLandingLinks>();

    links->on_qv_tos_click();
    ASSERT_TRUE(is_shown("PopupLandingLinks/Frame/Body/Unopened"));
    const auto label = m_view->find_child("PopupLandingLinks/Frame/Body/Unopened")->get_component<Engine::KitLabel>();
    const auto page = Engine::Device::page_file(TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE());
    ASSERT_TRUE(page);
    // The label breaks the long path over lines, so the expected path goes through the same
    // function before the two are compared. It is made absolute because the player has to find the
    // file from outside the game.
    EXPECT_THAT(label->Text(),
                testing::HasSubstr(Engine::Font::breakable_address(std::filesystem::absolute(*page).string())));
    EXPECT_TRUE(links->IsUp()) << "the popup stays for the other pages";

    // Closed and opened again on the same object, so a hint left over from the failed click would
    // still be visible.
    links->dismiss(UISource::Invalid);
    Testing::run_seconds(1);
    m_screen->on_info_click();
    Testing::run_seconds(1);
    ASSERT_TRUE(is_shown("PopupLandingLinks"));
    EXPECT_FALSE(is_shown("PopupLandingLinks/Frame/Body/Unopened")) << "shown afresh, it says nothing of before";
}

}  // namespace
}  // namespace Trel
