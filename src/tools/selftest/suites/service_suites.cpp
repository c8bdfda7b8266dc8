/*
 * Drives the status report, session, feedback, input and text alert services through their public
 * calls, then hands the suites to a TestCatalog in add_service_suites. Listeners, AB variable
 * values, input layers and blocked rectangles live in the services, not in the suite objects, so
 * the code that changes them also has to put them back. The session and input tests clear a flag,
 * subscribe a member listener, simulate an event and look at the flag. They therefore rely on the
 * event being raised before the simulate call returns.
 */
#include <regex>

#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "engine/gui/hsv.h"
#include "engine/scene/scene.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/ab_variables.h"
#include "framework/config/layers/remote_config.h"
#include "framework/diagnostics/alerts/text_alert_display.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/input/input_manager.h"
#include "framework/foundation/scene/game_helper.h"
#include "framework/foundation/text/string_extensions.h"
#include "framework/services/app/app_info.h"
#include "framework/services/feedback/user_feedback.h"
#include "framework/services/session/session_manager.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

namespace fs = std::filesystem;

// Six fixed answers go in and only methods one, two and five show up in the expected status map.
// The other three are there to prove that they leave no entry.
class StatusReport_UnitTest : public TestCase {
public:
    // Subscriptions are held by StatusReport itself. Clearing on both sides of a test means that
    // one which ends before its own unsubscribe loop leaves no listener to distort the next.
    void setup() override { StatusReport::clear_unit_test_status_report_listeners(); }
    void shutdown() override { StatusReport::clear_unit_test_status_report_listeners(); }

    void test_status_report() {
        for (const auto method : METHODS) StatusReport::subscribe(method);
        StatusReport::send_system_status_request();

        const auto& files = StatusReport::SystemLogFiles();
        // The answers name "file one" three times, yet it has to be listed once. The size is a
        // lower bound, and entries past the third are not inspected.
        Assert::isTrue(files.size() >= 3);
        // The answers carry bare file names, and the report is expected to resolve them against
        // the current working directory.
        const auto here = fs::current_path();
        const std::vector<fs::path> expected{here / "file one", here / "file two", here / "file three"};
        // The expected list has no duplicates, so a count of 1 is simply a membership test. The
        // order in which the report lists its files is left open.
        for (int index = 0; index < 3; ++index) Assert::isTrue(std::ranges::count(expected, files[index]) == 1);
        Assert::isTrue(files[0] != files[1] && files[0] != files[2]);

        const auto& systems = StatusReport::SystemStatus();
        // Methods one and two merge under "System One" as two subsystems, and method five alone
        // makes up "System Two". Six answers thus shrink to two systems with 2 + 1 entries.
        Assert::isEqual(2, static_cast<int>(systems.size()));
        Assert::isEqual(2, static_cast<int>(systems.at("System One").size()));
        Assert::isEqual("A bunch of data.", systems.at("System One").at("Subsystem One"));
        Assert::isEqual("A bunch more data.", systems.at("System One").at("Subsystem Two"));
        Assert::isEqual(1, static_cast<int>(systems.at("System Two").size()));
        Assert::isEqual("A bunch of other data.", systems.at("System Two").at("Subsystem One A"));

        // A second request with no subscribers must come back empty, which shows that a request
        // replaces the earlier results instead of adding to them.
        for (const auto method : METHODS) StatusReport::unsubscribe(method);
        StatusReport::send_system_status_request();
        Assert::isTrue(StatusReport::SystemLogFiles().empty());
        Assert::isTrue(StatusReport::SystemStatus().empty());
    }

private:
    static StatusAnswer report_method_one() {
        return {"System One", "Subsystem One", "A bunch of data.", {"file one", "file two"}};
    }
    static StatusAnswer report_method_two() {
        return {"System One", "Subsystem Two", "A bunch more data.", {"file one"}};
    }
    // Names a third subsystem of "System One", but the test expects that system to stay at two
    // entries.
    static StatusAnswer report_method_three() { return {"System One", "Subsystem Three", "", {}}; }
    static StatusAnswer report_method_four() { return {"System One", "", "", {}}; }
    static StatusAnswer report_method_five() {
        return {"System Two", "Subsystem One A", "A bunch of other data.", {"file one", "file three"}};
    }
    // Brings a text and a file of its own, yet no system beyond the two expected ones may appear
    // because of it.
    static StatusAnswer report_method_six() {
        return {"", "Subsystem One B", "A bunch of more other data.", {"file four"}};
    }

    // One table serves both loops of the test, so exactly the functions that were subscribed are
    // unsubscribed again. A new report method takes part only once it is listed here.
    static constexpr StatusAnswer (*METHODS[])() = {&report_method_one,  &report_method_two,  &report_method_three,
                                                    &report_method_four, &report_method_five, &report_method_six};
};

/// The session events are raised by the session manager's own simulated pause, resume and quit.
class SessionManager_UnitTest : public TestCase {
public:
    void class_setup() override { SessionManager::initialize(); }

    void test_application_quit() {
        // Outside a debug build the test returns without asserting anything. The other tests of
        // this suite open with the same guard.
        if (!Engine::Device::IsDebugBuild()) return;
        // Cleared first, so that a true left by an earlier run on the same object cannot satisfy
        // the assertion.
        m_application_quit_event_received = false;
        SessionManager::OnApplicationQuitEvent().subscribe(this, &SessionManager_UnitTest::on_quit_listener);
        SessionManager::simulate_application_quit();
        // Unsubscribing comes before the assertion, so a failed check cannot leave the manager
        // holding a listener that points to this suite.
        SessionManager::OnApplicationQuitEvent().unsubscribe(this, &SessionManager_UnitTest::on_quit_listener);
        Assert::isTrue(m_application_quit_event_received);
    }

    void test_application_pause() {
        if (!Engine::Device::IsDebugBuild()) return;
        m_application_pause_event_received = false;
        SessionManager::OnApplicationPauseEvent().subscribe(this, &SessionManager_UnitTest::on_pause_listener);
        SessionManager::simulate_application_pause();
        SessionManager::OnApplicationPauseEvent().unsubscribe(this, &SessionManager_UnitTest::on_pause_listener);
        Assert::isTrue(m_application_pause_event_received);
    }

    void test_application_resume() {
        if (!Engine::Device::IsDebugBuild()) return;
        m_application_resume_event_received = false;
        SessionManager::OnApplicationResumeEvent().subscribe(this, &SessionManager_UnitTest::on_resume_listener);
        // A resume is simulated only after a pause, so the manager sees the same sequence as when
        // an application really comes back.
        pause_and_resume();
        SessionManager::OnApplicationResumeEvent().unsubscribe(this, &SessionManager_UnitTest::on_resume_listener);
        Assert::isTrue(m_application_resume_event_received);
    }

    void test_start_new_session_flag() {
        if (!Engine::Device::IsDebugBuild()) return;
        auto& resumed = SessionManager::OnApplicationResumeEvent();
        resumed.subscribe(this, &SessionManager_UnitTest::on_session_flag_listener);
        // The flag starts at the opposite of the value expected. A listener that is never called
        // leaves it true and fails the check, so the test covers delivery as well as the payload.
        m_should_start_new_session_flag = true;
        SessionManager::set_start_new_session_on_resume(false);
        pause_and_resume();
        Assert::isFalse(m_should_start_new_session_flag);

        // Second round with the values swapped: the flag starts false and only a resume event
        // carrying true can change it.
        m_should_start_new_session_flag = false;
        SessionManager::set_start_new_session_on_resume(true);
        pause_and_resume();
        resumed.unsubscribe(this, &SessionManager_UnitTest::on_session_flag_listener);
        Assert::isTrue(m_should_start_new_session_flag);
    }

    void test_sessions_played_increase_resume() {
        if (!Engine::Device::IsDebugBuild()) return;
        // Sessions may have been counted before this test, so the check is relative: starting from
        // 7, three rounds must end at 10.
        const int before = SessionManager::get_num_sessions_played();
        for (int session = 0; session < 3; ++session) {
            // Set again on each pass, so the count does not depend on whether a resume leaves the
            // setting in place.
            SessionManager::set_start_new_session_on_resume(true);
            pause_and_resume();
        }
        Assert::isEqual(before + 3, SessionManager::get_num_sessions_played());
    }

private:
    static void pause_and_resume() {
        SessionManager::simulate_application_pause();
        SessionManager::simulate_application_resume();
    }
    void on_quit_listener() { m_application_quit_event_received = true; }
    // The payload is ignored here and in the resume listener, as those tests ask only whether the
    // event arrived.
    void on_pause_listener(bool) { m_application_pause_event_received = true; }
    void on_resume_listener(bool) { m_application_resume_event_received = true; }
    // Stores the payload itself rather than true, because test_start_new_session_flag checks the
    // value that the resume event carries.
    void on_session_flag_listener(bool should_start_new_session) {
        m_should_start_new_session_flag = should_start_new_session;
    }

    bool m_application_quit_event_received = false;
    bool m_application_pause_event_received = false;
    bool m_application_resume_event_received = false;
    bool m_should_start_new_session_flag = false;
};

// Steers UserFeedback by giving its AB variables test values. A changed value has to be followed
// by resolve_stack(), which set() takes care of. Tests that change variables clear them at the end
// and resolve once more, since the variables are shared with the rest of the program.
class UserFeedback_UnitTest : public TestCase {
public:
    void class_setup() override {
        const fs::path error_file = ErrorDisplay::SaveFilePath();
        // An error file that is already there is left untouched. The flag turns true only when
        // this suite's own write succeeded, and class_shutdown deletes the file only in that case.
        if (!Engine::Files::exists(error_file)) {
            m_created_error_display_file = static_cast<bool>(Engine::Files::write(error_file, "Blank Unit Test File"));
        }
        // The remote config comes first because the AB test manager is initialised with its
        // instance. A manager that is already initialised keeps the player it was given.
        RemoteConfig::init();
        if (!ABTestManager::Instance().IsInitialized()) {
            ABTestManager::Instance().initialize(RemoteConfig::Instance(), "PlayerIDForUnitTest");
        }
        // Supplies a layer under the override name for the values the tests set. An existing layer
        // of that name is reused.
        RemoteConfig::Instance().find_or_create_layer("memory", ABVariableBase::OVERRIDE_LAYER_NAME, 50, true);
    }

    void class_shutdown() override {
        // Results of both removals are discarded on purpose: the attachment is normally deleted by
        // its own test and is gone by now.
        if (m_created_error_display_file) (void)Engine::Files::remove(ErrorDisplay::SaveFilePath());
        (void)Engine::Files::remove(attachment_path());
    }

    // Building a mail message puts copies of attachments into the temp file cache, so the cache is
    // emptied after a test.
    void shutdown() override { UserFeedback::Instance().clear_temp_files(); }

    void test_is_available() {
        auto& feedback = UserFeedback::Instance();
        set_texts("");
        set(*ABVariables::FEEDBACK_SENDER_PORT, 0);
        Assert::isFalse(feedback.IsAvailable());
        set_texts("aaaa");
        set(*ABVariables::FEEDBACK_SENDER_PORT, 1);
        Assert::isTrue(feedback.IsAvailable());
        // Knocks out one text setting at a time and restores it before the next round. Each
        // refusal can then be blamed on that single setting, and it proves that all five are
        // required.
        for (auto* text : text_settings()) {
            set(*text, "");
            Assert::isFalse(feedback.IsAvailable());
            set(*text, "aaaa");
        }
        set(*ABVariables::FEEDBACK_SENDER_PORT, 0);
        // The same check for the port: 0 makes feedback unavailable while all the texts are
        // filled, and 1 brings it back.
        Assert::isFalse(feedback.IsAvailable());
        set(*ABVariables::FEEDBACK_SENDER_PORT, 1);
        Assert::isTrue(feedback.IsAvailable());

        set(*ABVariables::FEEDBACK_FAIL_LIMIT, 1);
        // With a fail limit of 1, a single "cancelled" completion is enough to make feedback
        // unavailable. The completion after it lifts the block, so reaching the limit is not
        // permanent.
        feedback.send_completed_callback("cancelled");
        Assert::isFalse(feedback.IsAvailable());
        feedback.send_completed_callback("");
        Assert::isTrue(feedback.IsAvailable());

        // Covers every variable changed above. Clearing does not go through set(), so one
        // resolve_stack() follows for all of them.
        for (auto* text : text_settings()) text->clear_debug_override();
        ABVariables::FEEDBACK_SENDER_PORT->clear_debug_override();
        ABVariables::FEEDBACK_FAIL_LIMIT->clear_debug_override();
        RemoteConfig::Instance().resolve_stack();
    }

    void test_send_feedback_fail() {
        const std::string valid_sender = "tester@example.org";
        // The calls below fix the order of validation: sender, then subject, then body. Each group
        // passes a valid value for the fields before the one it tests, because the first bad field
        // decides the code.
        expect_refusal(UserFeedback::ErrorCodes::InvalidSenderEmail, "", "", "");
        // Senders that must be refused: the generic placeholder, a bare name, a dotted name
        // without an at sign, and a text with blanks and nothing after the at sign.
        for (const std::string& sender : {std::string(StringExtensions::GENERIC_EMAIL_FORMAT), std::string("ondel"),
                                          std::string("ondel.whatever"), std::string("a text with blanks@")}) {
            expect_refusal(UserFeedback::ErrorCodes::InvalidSenderEmail, sender, "", "");
        }
        expect_refusal(UserFeedback::ErrorCodes::InvalidSubject, valid_sender, "", "");
        expect_refusal(UserFeedback::ErrorCodes::InvalidSubject, valid_sender, "    ", "");
        expect_refusal(UserFeedback::ErrorCodes::InvalidFeedbackBody, valid_sender, "subject_line", "  ");
        // Leading blanks must not turn the generic body into an acceptable message, so a plain
        // comparison with the constant would not be enough.
        expect_refusal(UserFeedback::ErrorCodes::InvalidFeedbackBody, valid_sender, "subject_line",
                       "  " + std::string(UserFeedback::GENERIC_BODY));
    }

    void test_create_mail_message() {
        auto& feedback = UserFeedback::Instance();
        set(*ABVariables::FEEDBACK_SENDER_EMAIL, "unit.sender@example.org");
        set(*ABVariables::FEEDBACK_RECIPIENT_EMAIL, "");
        const std::string body = "This is the stuff being sent in the Unit Test message";
        const auto message =
            feedback.create_mock_mail_message("unit.player@example.org", "Unit Test Subject", body, {});
        Assert::isTrue(message.has_value());
        Assert::isTrue(message->subject.find("Unit Test Subject") != std::string::npos, message->subject);
        // Product name and flavor are expected side by side with nothing between them. They are
        // searched for, not compared, so the subject may hold further text around them.
        const std::string product = AppInfo::ProductName() + AppInfo::ProductFlavorName();
        Assert::isTrue(message->subject.find(product) != std::string::npos, message->subject);
        Assert::isEqual(ABVariables::FEEDBACK_SENDER_EMAIL->Value(), message->from);
        Assert::isTrue(message->html_body.find(body) != std::string::npos);

        // The file is written to the save directory, whereas the message is expected to attach a
        // copy from the temp cache.
        const fs::path written = attachment_path();
        Assert::isTrue(static_cast<bool>(Engine::Files::write(written, "Here is a custom file to attach")),
                       "Failed to write out test file for new attachment test in UserFeedback.");
        const auto with_file =
            feedback.create_mock_mail_message("unit.player@example.org", "Unit Test Subject", body, {written});
        Assert::isTrue(with_file.has_value());
        // Counts the attachments that point to a path. Normalising is purely textual, so "a/./b"
        // and "a/b" count as the same file without a look at the disk.
        const auto attached = [&](const fs::path& file) {
            return std::ranges::count_if(with_file->attachments, [&](const Engine::MailAttachment& attachment) {
                return attachment.file.lexically_normal() == file.lexically_normal();
            });
        };
        // The original path must not appear at all, and the cached copy with the same file name
        // exactly once. This catches both a missing copy and a file attached twice.
        Assert::isEqual(0, static_cast<int>(attached(written)));
        Assert::isEqual(1, static_cast<int>(attached(UserFeedback::TempFileCacheDirectory() / "unit_test_file.txt")));

        ABVariables::FEEDBACK_SENDER_EMAIL->clear_debug_override();
        ABVariables::FEEDBACK_RECIPIENT_EMAIL->clear_debug_override();
        RemoteConfig::Instance().resolve_stack();
        (void)Engine::Files::remove(written);
    }

    void test_fetch_system_info() {
        const std::string info = UserFeedback::Instance().fetch_system_info();
        // Labels left without a value, listed whole in the failure.
        const std::regex empty_label(R"(^.*:[ \t]*$)", std::regex::multiline);
        Engine::ValueList bare_labels;
        // With the multiline flag, ^ and $ match at each line, so "Processor Type:" with nothing
        // but blanks after it is collected while "Processor Count: 8" is not. A
        // default-constructed iterator marks the end. The matches refer to info, which must
        // outlive the loop.
        for (auto match = std::sregex_iterator(info.begin(), info.end(), empty_label); match != std::sregex_iterator();
             ++match) {
            bare_labels.emplace_back(match->str());
        }
        Assert::isTrue(bare_labels.empty(), Engine::Json::write(bare_labels));
        // The search starts from the beginning for each label, so their order in the text does not
        // matter. The label doubles as the failure message.
        for (const char* label : LABELS) Assert::isTrue(info.find(label) != std::string::npos, label);
    }

    void test_get_target_email_address() {
        auto& feedback = UserFeedback::Instance();
        set(*ABVariables::FEEDBACK_RECIPIENT_EMAIL, "default_email");
        // An address at the studio's own mail domain, as the build's settings name it.
        const std::string domain = Engine::to_lower(Engine::Settings::get(UserFeedback::STUDIO_DOMAIN_SETTING));
        const std::string staff = "ondel" + domain;
        // The target is picked from the subject line: an ordinary subject goes to the configured
        // recipient, while a subject that is itself a staff address sends the mail there.
        Assert::isEqual("default_email", feedback.get_target_email("email_subject"));
        Assert::isEqual(staff, feedback.get_target_email(staff));
        // A blank before the domain means the subject no longer counts as an address, so the
        // default applies.
        Assert::isEqual("default_email", feedback.get_target_email("ondel " + domain));
        // Case is ignored when the domain is recognised, and the address comes back in lower case.
        Assert::isEqual(staff, feedback.get_target_email("Ondel" + Engine::to_upper(domain)));

        feedback.set_target_editor_email("editor@example.org");
        feedback.set_target_developer_email("developer@example.org");
        // A staff address in the subject outranks the editor and developer targets set just
        // before.
        Assert::isEqual(staff, feedback.get_target_email(staff));
        const bool staff_build = Engine::Device::IsDebugBuild() || QAToolkit::Instance().IsAvailable();
        // Order of precedence for an ordinary subject: the editor target inside the editor, then
        // the developer target in a debug build or with the QA toolkit available, then the
        // configured recipient.
        const std::string expected = Engine::Device::IsEditor() ? "editor@example.org"
                                     : staff_build              ? "developer@example.org"
                                                                : "default_email";
        Assert::isEqual(expected, feedback.get_target_email("email_subject"));
        // Without an editor target the editor falls through to the next rule, so the expected
        // value no longer depends on IsEditor(). A debug editor, for example, now yields the
        // developer address.
        feedback.set_target_editor_email("");
        Assert::isEqual(staff_build ? "developer@example.org" : "default_email",
                        feedback.get_target_email("email_subject"));

        // Both targets are kept by the UserFeedback instance and would otherwise redirect mail
        // after this test.
        feedback.set_target_developer_email("");
        ABVariables::FEEDBACK_RECIPIENT_EMAIL->clear_debug_override();
        RemoteConfig::Instance().resolve_stack();
    }

private:
    static constexpr const char* LABELS[] = {"Device Model:",
                                             "Device Name:",
                                             "Device Type:",
                                             "Device Time:",
                                             "Network Time(Projected):",
                                             "Graphics Device ID:",
                                             "Graphics Device Name:",
                                             "Graphics Device Type:",
                                             "Graphics Device Vendor:",
                                             "Graphics Memory Size:",
                                             "Graphics Multi Threaded:",
                                             "Graphics Shader Level:",
                                             "Max Texture Size:",
                                             "Operating System:",
                                             "Processor Count:",
                                             "Processor Frequency:",
                                             "Processor Type:",
                                             "Supports Accelerometer:",
                                             "System Memory Size:",
                                             "Data Path:",
                                             "External Available Space:",
                                             "External Total Space:",
                                             "Internal Available Space:",
                                             "Internal Total Space:"};

    // Shared by the test that writes the file and by class_shutdown. The test repeats the file
    // name when it looks for the cached copy, so the two must be changed together.
    static fs::path attachment_path() { return UserFeedback::SaveFileDirectory() / "unit_test_file.txt"; }

    // Returns plain pointers to the shared variables, not copies, so a value set through them
    // changes what UserFeedback reads. They are not owned here.
    static std::vector<ABVariableString*> text_settings() {
        return {&*ABVariables::FEEDBACK_RECIPIENT_EMAIL, &*ABVariables::FEEDBACK_SENDER_EMAIL,
                &*ABVariables::FEEDBACK_SENDER_HOST, &*ABVariables::FEEDBACK_SENDER_PASSWORD,
                &*ABVariables::FEEDBACK_SENDER_USER_NAME};
    }
    // Resolves the stack once per setting, five times in all, because it goes through set().
    static void set_texts(const std::string& text) {
        for (auto* setting : text_settings()) set(*setting, text);
    }
    // A template, so that text and number variables share one way of changing a value. Without the
    // resolve the new value might not reach readers of the variable.
    template <class Variable, class Value>
    static void set(Variable& variable, const Value& value) {
        variable.set_value(value);
        RemoteConfig::Instance().resolve_stack();
    }

    // Sends one message and checks that it is turned down with the given code and its matching
    // text. The answer has to arrive before send_feedback returns, as nothing here waits for it.
    // The place is handed on so that a failure points to the calling test.
    void expect_refusal(UserFeedback::ErrorCodes code, const std::string& sender, const std::string& subject,
                        const std::string& body, Assert::Place place = Assert::Place::current()) {
        m_received_response = false;
        std::optional<UserFeedback::ErrorCodes> received;
        std::string text;
        // Captures locals by reference, so it must be unsubscribed before this function returns.
        // It is kept in a variable because unsubscribing needs the same listener that was
        // subscribed.
        const Engine::Action<UserFeedback::ErrorCodes, std::string> listener(
            this, [&](UserFeedback::ErrorCodes got, const std::string& got_text) {
                received = got;
                text = got_text;
                m_received_response = true;
            });
        UserFeedback::on_send_complete_event.subscribe(listener);
        UserFeedback::Instance().send_feedback(sender, subject, body, "", {});
        UserFeedback::on_send_complete_event.unsubscribe(listener);
        Assert::isTrue(m_received_response, {}, place);
        // An empty optional compares unequal to any code, so a missing answer fails here too
        // without being dereferenced.
        Assert::isTrue(received == code, sender + " / " + subject + " / " + body, place);
        Assert::isEqual(std::string(UserFeedback::SEND_RESULT_TEXT_VALUES(code)), text, {}, place);
    }

    bool m_created_error_display_file = false;
    bool m_received_response = false;
};

class InputManager_UnitTest : public TestCase {
public:
    void class_setup() override {
        // An existing manager object is used as it is. The member then stays empty, and
        // class_shutdown destroys nothing that this suite did not create.
        if (Engine::Scene::find("InputManager")) return;
        m_instance_object = Engine::SceneObject::create("InputManager");
        m_instance_object->add_component<InputManager>();
    }
    void class_shutdown() override {
        if (m_instance_object) GameHelper::destroy(m_instance_object);
    }

    void test_instance_property() {
        // Compares addresses: the instance must be the very component in the scene, not an equal
        // one.
        Assert::isTrue(&InputManager::Instance() == &*Engine::Scene::find_component<InputManager>());
    }

    void test_simulated_input() {
        subscribe();
        Assert::isTrue(is_delivered({100, 100}));
        unsubscribe();
    }

    void test_input_layer_blocker() {
        subscribe();
        InputBlockingLayer layer;
        // The layer is registered by address and lives on the stack, so it has to be removed
        // before the test returns. The region tests follow the same rule.
        InputManager::add_input_layer(&layer);
        Assert::isFalse(is_delivered({100, 100}));
        InputManager::remove_input_layer(&layer);
        unsubscribe();
    }

    void test_input_layer_specific_location_inclusive() {
        subscribe();
        // The region runs from 200 to 210 on both axes, so (205, 205) lies inside and the layer
        // lets the touch pass.
        InputRegionLayer layer({200, 200, 10, 10});
        InputManager::add_input_layer(&layer);
        Assert::isTrue(is_delivered({205, 205}));
        InputManager::remove_input_layer(&layer);
        unsubscribe();
    }

    void test_input_layer_specific_location_exclusive() {
        subscribe();
        InputRegionLayer layer({200, 200, 10, 10});
        InputManager::add_input_layer(&layer);
        Assert::isFalse(is_delivered({100, 100}));
        InputManager::remove_input_layer(&layer);
        unsubscribe();
    }

    void test_input_blocking() {
        subscribe();
        auto& input = InputManager::Instance();
        // Bounds are kept per key and add up: key1 blocks 200 to 210 on both axes. The touch at
        // (205, 180) matches it in x but not in y and still arrives.
        input.set_invalid_bounds("key1", {200, 200, 10, 10});
        Assert::isFalse(is_delivered({205, 205}));
        Assert::isTrue(is_delivered({205, 180}));
        // Blocks x from 0 to 20 and y from 0 to 180 on top of key1. (15, 170) is inside, while
        // (25, 190) is beyond both limits.
        input.set_invalid_bounds("key2", {0, 0, 20, 180});
        Assert::isFalse(is_delivered({205, 205}));
        Assert::isFalse(is_delivered({15, 170}));
        Assert::isTrue(is_delivered({25, 190}));
        input.set_invalid_bounds("key3", 0, 120, 80, 0);
        // y = 200 is the lower edge of key1, so a touch exactly on that edge counts as blocked.
        Assert::isFalse(is_delivered({205, 200}));
        Assert::isFalse(is_delivered({15, 170}));
        Assert::isFalse(is_delivered({60, 60}));
        Assert::isTrue(is_delivered({100, 190}));
        // Only key3 covers (60, 60). Removing it must free that point again.
        input.remove_invalid_rect("key3");
        Assert::isTrue(is_delivered({60, 60}));
        unsubscribe();
        // key3 is already gone by now, so this loop also relies on remove_invalid_rect accepting a
        // key that is no longer there.
        for (const char* key : {"key1", "key2", "key3"}) input.remove_invalid_rect(key);
    }

private:
    struct InputBlockingLayer : Engine::Tracked, IInputLayer {
        bool should_continue_processing(std::vector<TouchResult>&) override { return false; }
    };
    // Lets input through only if the latest touch lies in the rectangle. The check for an empty
    // list must come first, since back() on an empty vector is undefined.
    struct InputRegionLayer : Engine::Tracked, IInputLayer {
        explicit InputRegionLayer(Engine::Rect display_rect = {}) : m_display_rect(display_rect) {}
        bool should_continue_processing(std::vector<TouchResult>& touches) override {
            return !touches.empty() && m_display_rect.contains(touches.back().ScreenTouchPosition);
        }
        Engine::Rect m_display_rect;
    };

    void subscribe() { InputManager::OnTouchResultEvent().subscribe(this, &InputManager_UnitTest::on_touch_listener); }
    void unsubscribe() {
        InputManager::OnTouchResultEvent().unsubscribe(this, &InputManager_UnitTest::on_touch_listener);
    }
    void on_touch_listener(const std::vector<TouchResult>&) { simulated_touch_received = true; }
    // Needs subscribe() beforehand. Without a listener it returns false for every position, and
    // the tests that expect a blocked touch would pass for the wrong reason.
    bool is_delivered(Engine::Vec2 position) {
        simulated_touch_received = false;
        InputManager::simulate_touch(position, Engine::TouchPhase::Began);
        return simulated_touch_received;
    }

    Engine::Ref<Engine::SceneObject> m_instance_object;
    bool simulated_touch_received = false;
};

class TextAlertDisplay_UnitTest : public TestCase {
public:
    void test_invert_color() {
        const auto from_hsv = [](float hue, float saturation, float value) {
            return Engine::Hsv{hue, saturation, value}.to_rgb();
        };
        // A grey has no saturation and so no meaningful hue to invert. The default text color is
        // expected in its place.
        Assert::isTrue(TextAlertDisplay::invert_color(from_hsv(0, 0, 0.5f)) == TextAlertDisplay::DEFAULT_TEXT_COLOR);
        // Inverting turns the hue by half a circle: 0.25 + 0.5 = 0.75, and 0.75 + 0.5 = 1.25 wraps
        // to 0.25. Saturation and value must stay as they were.
        for (const auto [hue, inverted] : {std::pair{0.25f, 0.75f}, std::pair{0.75f, 0.25f}}) {
            const auto result = Engine::Hsv::of(TextAlertDisplay::invert_color(from_hsv(hue, 0.75f, 0.5f)));
            // The tolerance is far smaller than the gap between neighbouring floats of this size,
            // so the comparison is in effect exact.
            Assert::isEqual(inverted, result.hue, 1.401298e-45);
            Assert::isEqual(0.75f, result.saturation, 1.401298e-45);
            Assert::isEqual(0.5f, result.value, 1.401298e-45);
        }
    }
};

// A test method has to be listed here to get into the catalog; declaring it in its class is not
// enough.
void add_service_suites(TestCatalog& catalog) {
    catalog.add<StatusReport_UnitTest>({UNIT_TEST(test_status_report)});
    // Applied to the pause, resume and session tests but not to the quit test, which is registered
    // without a marker of its own.
    constexpr TestMarkers WHERE_THE_GAME_RUNS = DeviceUnitTestMethod | EditorPlayUnitTestMethod;
    catalog.add<SessionManager_UnitTest>({
        UNIT_TEST(test_application_quit),
        UNIT_TEST_MARKED(test_application_pause, WHERE_THE_GAME_RUNS),
        UNIT_TEST_MARKED(test_application_resume, WHERE_THE_GAME_RUNS),
        UNIT_TEST_MARKED(test_start_new_session_flag, WHERE_THE_GAME_RUNS),
        UNIT_TEST_MARKED(test_sessions_played_increase_resume, WHERE_THE_GAME_RUNS),
    });
    // Here the marker is given once for the whole suite instead of per test, as it is for the
    // input suite below.
    catalog.add<UserFeedback_UnitTest>(
        {
            UNIT_TEST(test_is_available),
            UNIT_TEST(test_send_feedback_fail),
            UNIT_TEST(test_create_mail_message),
            UNIT_TEST(test_fetch_system_info),
            UNIT_TEST(test_get_target_email_address),
        },
        UserFeedbackUnitTestMethod);
    catalog.add<InputManager_UnitTest>(
        {
            UNIT_TEST(test_instance_property),
            UNIT_TEST(test_simulated_input),
            UNIT_TEST(test_input_layer_blocker),
            UNIT_TEST(test_input_layer_specific_location_inclusive),
            UNIT_TEST(test_input_layer_specific_location_exclusive),
            UNIT_TEST(test_input_blocking),
        },
        InputManagerUnitTestMethod);
    catalog.add<TextAlertDisplay_UnitTest>({UNIT_TEST(test_invert_color)});
}

}  // namespace Ostrik
