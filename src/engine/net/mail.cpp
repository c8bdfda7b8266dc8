#include "engine/net/mail.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/data/bytes.h"
#include "engine/net/curl_library.h"

namespace Engine {
namespace {

std::atomic<bool> s_is_sending = false;
std::mutex s_thread_mutex;
std::thread s_thread;

struct Easy {
    ~Easy() {
        curl().mime_free(mime);
        curl().slist_free_all(headers);
        curl().slist_free_all(recipients);
        curl().easy_cleanup(handle);
    }

    template <class T>
    void set(CURLoption option, T value) {
        if (const CURLcode result = curl().easy_setopt(handle, option, value))
            throw std::runtime_error(curl().easy_strerror(result));
    }

    CURL* handle = curl().easy_init();
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* recipients = nullptr;
};

/// An address as the SMTP envelope takes it: "<a@b>".
std::string envelope(const std::string& address) {
    return "<" + MailClient::strip_line_breaks(address) + ">";
}

std::string send(const SmtpOptions& options, const MailMessage& message) {
    Easy easy;
    if (!easy.handle) return "the mail library could not start";
    char error[CURL_ERROR_SIZE] = {};
    try {
        const bool implicit_tls = options.port == 465;
        const std::string url =
            std::string(implicit_tls ? "smtps://" : "smtp://") + options.host + ":" + std::to_string(options.port);
        easy.set(CURLOPT_URL, url.c_str());
        easy.set(CURLOPT_ERRORBUFFER, error);
        easy.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        easy.set(CURLOPT_SSL_VERIFYPEER, 1L);
        easy.set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.ca_file.empty()) easy.set(CURLOPT_CAINFO, options.ca_file.c_str());
        if (!options.user_name.empty()) easy.set(CURLOPT_USERNAME, options.user_name.c_str());
        if (!options.password.empty()) easy.set(CURLOPT_PASSWORD, options.password.c_str());
        easy.set(CURLOPT_TIMEOUT, options.timeout_seconds);
        easy.set(CURLOPT_NOSIGNAL, 1L);

        const std::string from = envelope(message.from);
        easy.set(CURLOPT_MAIL_FROM, from.c_str());
        std::string to_header;
        for (const auto& to : message.to) {
            easy.recipients = curl().slist_append(easy.recipients, envelope(to).c_str());
            to_header += (to_header.empty() ? "" : ", ") + MailClient::strip_line_breaks(to);
        }
        easy.set(CURLOPT_MAIL_RCPT, easy.recipients);

        for (const std::string& line : {"From: " + MailClient::strip_line_breaks(message.from), "To: " + to_header,
                                        "Subject: " + MailClient::encode_header(message.subject)})
            easy.headers = curl().slist_append(easy.headers, line.c_str());
        easy.set(CURLOPT_HTTPHEADER, easy.headers);

        easy.mime = curl().mime_init(easy.handle);
        curl_mimepart* body = curl().mime_addpart(easy.mime);
        curl().mime_data(body, message.html_body.c_str(), CURL_ZERO_TERMINATED);
        curl().mime_type(body, message.is_plain_text ? "text/plain; charset=utf-8" : "text/html; charset=utf-8");
        // SMTP lines are short; HTML often is one long line.
        curl().mime_encoder(body, "quoted-printable");
        for (const auto& attachment : message.attachments) {
            curl_mimepart* part = curl().mime_addpart(easy.mime);
            if (curl().mime_filedata(part, attachment.file.c_str()) != CURLE_OK) continue;
            curl().mime_type(part, "application/octet-stream");
            curl().mime_encoder(part, "base64");
            const std::string name = attachment.name.empty() ? attachment.file.filename().string() : attachment.name;
            curl().mime_filename(part, MailClient::strip_line_breaks(name).c_str());
            // A disposition of our own replaces the one that the library would write, and carries the dates.
            const std::string disposition = "Content-Disposition: " + MailClient::content_disposition(attachment);
            curl().mime_headers(part, curl().slist_append(nullptr, disposition.c_str()), 1);
        }
        easy.set(CURLOPT_MIMEPOST, easy.mime);

        const CURLcode result = curl().easy_perform(easy.handle);
        if (result == CURLE_OK) return {};
        return error[0] ? std::string(error) : std::string(curl().easy_strerror(result));
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

}  // namespace

std::string MailClient::content_disposition(const MailAttachment& attachment) {
    const std::string name = attachment.name.empty() ? attachment.file.filename().string() : attachment.name;
    std::string quoted;
    for (char c : strip_line_breaks(name)) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    std::string value = "attachment; filename=\"" + quoted + "\"";
    const auto add_date = [&value](std::string_view key, const std::optional<DateTime>& date) {
        if (date) value += "; " + std::string(key) + "=\"" + date->to_utc().to_string("R") + "\"";
    };
    add_date("creation-date", attachment.creation_date);
    add_date("modification-date", attachment.modification_date);
    add_date("read-date", attachment.read_date);
    return value;
}

std::string MailClient::strip_line_breaks(std::string_view text) {
    std::string stripped;
    for (char c : text)
        if (c != '\r' && c != '\n') stripped += c;
    return stripped;
}

std::string MailClient::encode_header(std::string_view text) {
    const std::string plain = strip_line_breaks(text);
    const bool is_plain = std::all_of(plain.begin(), plain.end(), [](char c) { return c >= ' ' && c < 0x7F; });
    if (is_plain && plain.find("=?") == std::string::npos) return plain;
    return "=?UTF-8?B?" + to_base64(as_bytes(plain)) + "?=";
}

bool MailClient::IsSending() {
    return s_is_sending;
}

bool MailClient::send_async(SmtpOptions options, MailMessage message, Completion on_complete) {
    bool expected = false;
    if (!s_is_sending.compare_exchange_strong(expected, true)) return false;
    // A thread left unjoined would end the program as it ends; so however it ends, it waits for the last mail.
    [[maybe_unused]] static const bool s_is_joined_at_exit = std::atexit(&MailClient::join) == 0;
    std::lock_guard lock(s_thread_mutex);
    if (s_thread.joinable()) s_thread.join();
    try {
        curl().global_init(CURL_GLOBAL_DEFAULT);
        s_thread = std::thread(
            [options = std::move(options), message = std::move(message), on_complete = std::move(on_complete)] {
                const std::string error = send(options, message);
                // Free for the next mail before the caller hears of this one.
                s_is_sending = false;
                if (on_complete) on_complete(error);
            });
    } catch (...) {
        // No library or no thread, so no mail on its way: the next one may go.
        s_is_sending = false;
        throw;
    }
    return true;
}

void MailClient::join() {
    std::lock_guard lock(s_thread_mutex);
    if (s_thread.joinable()) s_thread.join();
}

}  // namespace Engine
