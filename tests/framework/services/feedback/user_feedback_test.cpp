/*
 * Drives the feedback mailer through its own calls and checks what it answers. The fixture sets a
 * staff domain and a default recipient, then collects answers from the send-complete event, so a
 * test sends, runs frames where a mail is under way, and reads the collected list. Bad input is
 * answered inside the call itself, while an accepted mail needs later frames and a thread of its
 * own. The last test covers the text functions alone and uses no fixture.
 */
#include "framework/services/feedback/user_feedback.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/device/settings.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/runtime/unit_test_mode.h"
#include "support/ab_override.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using Codes = UserFeedback::ErrorCodes;

// Members are built before the constructor body runs, so the settings are written with the sandbox
// already in place, and the subscriber has a list to append to.
class Feedback : public testing::Test {
protected:
    Feedback() {
        App::register_types();
        // The domain carries its @ sign. A subject that is a single address under it replaces the
        // recipient set on the next line.
        Engine::Settings::set("feedback.studio_domain", "@example.com");
        Engine::Settings::set("feedback.recipient_email", "help@example.com");
        ABVariables::initialize();
        UserFeedback::on_send_complete_event.subscribe(
            [this](Codes code, const std::string& text) { m_results.emplace_back(code, text); });
    }

    Testing::Sandbox m_sandbox;
    std::vector<std::pair<Codes, std::string>> m_results;
};

// The event fires before send_feedback returns, so no frame is run here and the newest entry in
// m_results belongs to the case just sent.
TEST_F(Feedback, BadInputIsAnsweredAtOnceAndTouchesNoFile) {
    struct Case {
        std::string sender, subject, body;
        Codes code;
    };
    // The fifth case pairs an address padded with blanks with a blank subject, and must be
    // answered for the subject, not the sender. The last body is not blank, yet it counts as no
    // feedback.
    for (const auto& [sender, subject, body, code] :
         {Case{"", "Hi", "Text", Codes::InvalidSenderEmail}, Case{"ondel", "Hi", "Text", Codes::InvalidSenderEmail},
          Case{"ondel.whatever", "Hi", "Text", Codes::InvalidSenderEmail},
          Case{"a b@example.org", "Hi", "Text", Codes::InvalidSenderEmail},
          Case{" ada@example.org ", "  ", "Text", Codes::InvalidSubject},
          Case{"ada@example.org", "Hi", "  ", Codes::InvalidFeedbackBody},
          Case{"ada@example.org", "Hi", "  type FEEDBACK here...", Codes::InvalidFeedbackBody}}) {
        UserFeedback::Instance().send_feedback(sender, subject, body, "", {});
        ASSERT_FALSE(m_results.empty());
        EXPECT_EQ(m_results.back().first, code) << sender << "|" << subject << "|" << body;
    }
    // Seven cases give seven answers. A call that answered twice with the same code would pass the
    // checks in the loop, but not this one.
    EXPECT_EQ(m_results.size(), 7u);
    EXPECT_FALSE(std::filesystem::exists(UserFeedback::TempFileCacheDirectory()));
    EXPECT_FALSE(UserFeedback::Instance().IsSending());
}

TEST_F(Feedback, TheTemporaryPathsStayWhereTheyWereFirstFixed) {
    // This call must come while the fixture's sandbox is the current one, because the folder is
    // remembered from here on.
    const auto folder = UserFeedback::TempFileCacheDirectory();
    EXPECT_EQ(folder, UserFeedback::SaveFileDirectory() / "TempFeedback");
    // A second sandbox moves the save directory. The assertion below proves that it moved; without
    // that, the later comparisons would also hold for paths worked out anew on each call.
    Testing::Sandbox moved;
    ASSERT_NE(UserFeedback::SaveFileDirectory(), folder.parent_path());
    EXPECT_EQ(UserFeedback::TempFileCacheDirectory(), folder);
    EXPECT_EQ(UserFeedback::StatusReportDataFilePathFormat(), folder / "{0}Data.html");
    EXPECT_EQ(UserFeedback::GameDataFilePath(), folder / "GameData.html");
}

TEST_F(Feedback, AnAttachmentTellsTheDatesOfTheFileItStandsFor) {
    using namespace std::chrono;
    const auto note = UserFeedback::SaveFileDirectory() / "note.txt";
    ASSERT_TRUE(Engine::Files::write(note, "see the bridge"));
    // Whole seconds in UTC, so the value can be compared as a Unix time and appears in the header
    // as 04:05:06 GMT.
    const sys_seconds written = sys_days{2026y / 3 / 3} + 4h + 5min + 6s;
    std::filesystem::last_write_time(note, std::filesystem::file_time_type::clock::from_sys(written));

    // The flag is cleared again before the first assertion, because a failing ASSERT leaves the
    // test at once and would keep it set.
    UnitTestMode::set_is_unit_testing_active(true);
    const auto message = UserFeedback::Instance().create_mock_mail_message("ada@example.org", "Hi", "Text", {note});
    UnitTestMode::set_is_unit_testing_active(false);
    ASSERT_TRUE(message.has_value());
    const auto attachment = std::ranges::find(message->attachments, "note.txt", &Engine::MailAttachment::name);
    ASSERT_NE(attachment, message->attachments.end());
    EXPECT_NE(attachment->file, note) << "a copy inside the temporary folder is attached";
    ASSERT_TRUE(attachment->modification_date && attachment->creation_date && attachment->read_date);
    // The attachment points to a copy, so finding the 2026 date here shows that the dates come
    // from the original note.
    EXPECT_EQ(attachment->modification_date->to_unix_seconds(), written.time_since_epoch().count());
    const auto disposition = Engine::MailClient::content_disposition(*attachment);
    // The test fixes only the modification date. Creation and read dates depend on the file
    // system, so just their names and places in the header are checked.
    EXPECT_THAT(disposition, testing::StartsWith("attachment; filename=\"note.txt\"; creation-date=\""));
    EXPECT_THAT(disposition, testing::HasSubstr("; modification-date=\"Tue, 03 Mar 2026 04:05:06 GMT\"; read-date=\""));
}

TEST_F(Feedback, TheABValuesAreSavedIndentedByFourBlanks) {
    const auto file = UserFeedback::SaveFileDirectory() / "values.txt";
    UserFeedback::Instance().save_ab_variables(file, ABVariableBase::VariableValueType::Local);
    const auto text = Engine::Files::read_text(file);
    ASSERT_TRUE(text) << text.error;
    // Exactly four blanks stand before the first quoted name, and the text ends on the closing
    // brace with no line break after it.
    EXPECT_THAT(*text, testing::StartsWith("{\n    \""));
    EXPECT_THAT(*text, testing::HasSubstr("\"Feedback.FailLimit\":"));
    EXPECT_THAT(*text, testing::EndsWith("\n}"));
}

TEST_F(Feedback, OnlyOneStaffAddressTypedAsTheSubjectIsTheRecipient) {
    const auto& feedback = UserFeedback::Instance();
    // The match ignores letter case, and the address comes back in lower case.
    EXPECT_EQ(feedback.get_target_email("Tom@Example.COM"), "tom@example.com");
    // Ending in the staff domain is not enough: a blank inside, a second address before a comma, a
    // second @ or a missing name before the @ each lead back to the default recipient.
    for (const char* subject : {"tom @example.com", "x@other.test,a@example.com", "x@other.test, a@example.com",
                                "a@b@example.com", "@example.com", "Hello there"})
        EXPECT_EQ(feedback.get_target_email(subject), "help@example.com") << subject;
}

TEST_F(Feedback, AvailableOnlyWithEverySettingAndBelowTheFailLimit) {
    EXPECT_FALSE(UserFeedback::Instance().IsAvailable());
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_HOST, "127.0.0.1");
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_USER_NAME, "bot");
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_EMAIL, "feedback@example.com");
    EXPECT_FALSE(UserFeedback::Instance().IsAvailable()) << "no password";
    Engine::Settings::set("feedback.sender_password", "secret");
    EXPECT_TRUE(UserFeedback::Instance().IsAvailable());
    // The port was not overridden until now and did not stand in the way, so this zero alone makes
    // the mailer unavailable again.
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_PORT, 0);
    EXPECT_FALSE(UserFeedback::Instance().IsAvailable());
}

TEST_F(Feedback, ASecondSendWaitsUntilTheFirstHasAnswered) {
    // A port where nothing listens: the mail fails at once, and the mailer then waits before it answers.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof(address);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
    // Binding to port 0 lets the system choose a free port, and this call reads the choice back.
    // The socket never listens, so once it is closed a connection to that port is refused.
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    const int port = ntohs(address.sin_port);
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_HOST, "127.0.0.1");
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_PORT, port);
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_USER_NAME, "bot");
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_EMAIL, "feedback@example.com");
    Engine::Settings::set("feedback.sender_password", "secret");

    auto& feedback = UserFeedback::Instance();
    feedback.send_feedback("ada@example.org", "First", "One", "", {});
    ASSERT_TRUE(feedback.IsSending());
    // The mailer logs the mail thread's answer, then waits a while before it lets go of the mail.
    Testing::LogCapture log;
    // The mail thread works in real time, so each try sleeps 10 ms before giving the mailer a
    // frame. A thousand tries bound the wait at roughly ten seconds.
    for (int tries = 0; tries < 1000 && log.Errors().empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Testing::run_frames(1);
    }
    ASSERT_FALSE(log.Errors().empty());
    // No answer has arrived yet, which proves that the second send below falls into the mailer's
    // waiting time.
    ASSERT_TRUE(m_results.empty());
    feedback.send_feedback("ada@example.org", "Second", "Two", "", {});
    EXPECT_TRUE(feedback.IsSending()) << "busy until the first mail's answer";
    Testing::run_seconds(5);
    ASSERT_EQ(m_results.size(), 1u) << "the second send was not taken, so only the first answers";
    EXPECT_EQ(m_results[0].first, Codes::SendFailed);
    EXPECT_FALSE(feedback.IsSending());
}

TEST_F(Feedback, AMailThatCannotStartItsThreadFailsAndFreesTheMailer) {
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_HOST, "127.0.0.1");
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_USER_NAME, "bot");
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_EMAIL, "feedback@example.com");
    Engine::Settings::set("feedback.sender_password", "secret");
    // The address space limit holds for a whole process, so the test body runs in a child and the
    // other tests keep their memory.
    ASSERT_TRUE(Testing::run_in_child([this] {
        auto& feedback = UserFeedback::Instance();
        feedback.send_feedback("ada@example.org", "Hi", "Text", "", {});
        // The mail is already accepted, but its thread starts in a later frame, which leaves time
        // to lower the limit first.
        ASSERT_TRUE(feedback.IsSending());
        // Little room left in the address space: the mail thread finds none for its stack.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        // Copied before rlim_cur changes. Only the soft limit is lowered, so the process may raise
        // it back to this value.
        const rlimit saved = limit;
        std::ifstream statm("/proc/self/statm");
        long pages = 0;
        statm >> pages;
        // The first number in statm is the total program size in pages. Multiplied by the page
        // size it gives the bytes mapped now, and 1 << 20 adds one MiB, less than the several MiB
        // a thread stack usually takes.
        limit.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (1 << 20);
        Testing::LogCapture log;
        setrlimit(RLIMIT_AS, &limit);
        Testing::run_frames(2);
        // Lifted before the longer run, so the shortage hits the start of the thread and not the
        // delivery of the answer.
        setrlimit(RLIMIT_AS, &saved);
        EXPECT_FALSE(Engine::MailClient::IsSending());
        Testing::run_seconds(3);
        ASSERT_EQ(m_results.size(), 1u);
        EXPECT_EQ(m_results[0].first, Codes::SendFailed);
        EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("UserFeedback: send_coroutine: ")));
        EXPECT_FALSE(feedback.IsSending());
    }));
}

TEST(MailText, ThePlayersTextIsEscapedAndHeadersCannotBeAdded) {
    EXPECT_EQ(UserFeedback::escape_html("<b>a & \"b\"</b>"), "&lt;b&gt;a &amp; &quot;b&quot;&lt;/b&gt;");
    // Only the line break is removed. The Bcc text stays behind as part of the same header value
    // and cannot begin a header of its own.
    EXPECT_EQ(Engine::MailClient::encode_header("Hi\r\nBcc: x@y.z"), "HiBcc: x@y.z");
    // Text beyond ASCII becomes a Base64 encoded word. The five letters take seven bytes in UTF-8,
    // as ü and ß need two each, and seven bytes give twelve Base64 characters with padding.
    EXPECT_EQ(Engine::MailClient::encode_header("Grüße"), "=?UTF-8?B?R3LDvMOfZQ==?=");
    // Quotes and backslashes get a backslash in front. This attachment has no dates set, so the
    // date parameters are left out.
    EXPECT_EQ(Engine::MailClient::content_disposition({"x", "a\"b\\c\r\n.txt"}),
              "attachment; filename=\"a\\\"b\\\\c.txt\"");
}

}  // namespace
}  // namespace Ostrik
