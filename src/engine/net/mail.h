#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time/date_time.h"

namespace Engine {

struct MailAttachment {
    std::filesystem::path file;
    /// The name the receiver sees; the file's own when empty.
    std::string name;
    /// When the file was made, last written and last read, told in the attachment's disposition when known.
    std::optional<DateTime> creation_date, modification_date, read_date;
};

/// A mail, HTML unless it says otherwise. Line breaks in the subject and addresses are dropped when it is sent, so that
/// no value can add a header; the subject is sent encoded, so that any text is safe in it.
struct MailMessage {
    std::string from;
    std::vector<std::string> to;
    std::string subject;
    std::string html_body;
    /// Plain text instead of HTML.
    bool is_plain_text = false;
    std::vector<MailAttachment> attachments;
};

/// Where and how a mail is sent: over SMTP, always with TLS (STARTTLS, or TLS from the start on port 465), the
/// server's certificate and host name checked against the trust store, or only against `ca_file` when one is given.
struct SmtpOptions {
    std::string host;
    int port = 587;
    std::string user_name;
    std::string password;
    std::filesystem::path ca_file;
    long timeout_seconds = 60;
};

/// Sends mails, one at a time, each on a thread of its own.
class MailClient {
public:
    /// Empty when the mail went out; else why not. Called on the sending thread.
    using Completion = std::function<void(const std::string& error)>;

    /// False, with nothing started, when a mail is still on its way.
    static bool send_async(SmtpOptions options, MailMessage message, Completion on_complete);
    static bool IsSending();

    /// Waits for a mail that is on its way; it runs at exit once a mail was sent.
    static void join();

    /// "=?UTF-8?B?...?=" for a text that is not plain printable ASCII, with line breaks removed first.
    static std::string encode_header(std::string_view text);
    /// Drops CR and LF.
    static std::string strip_line_breaks(std::string_view text);
    /// The "Content-Disposition" value of an attachment: its name quoted, then the dates that it knows.
    static std::string content_disposition(const MailAttachment& attachment);
};

}  // namespace Engine
