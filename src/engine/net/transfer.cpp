#include "engine/net/transfer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "engine/net/curl_library.h"
#include "engine/net/network.h"
#include "engine/net/uri.h"

namespace Engine {
namespace {

constexpr long SILENCE_SECONDS = 30;
constexpr long MAX_REDIRECTS = 10;

std::map<CURL*, Transfer*> s_running;

CURLM* multi() {
    static CURLM* const s_multi = [] {
        curl().global_init(CURL_GLOBAL_DEFAULT);
        // However the program ends, a transfer left running would keep the thread that resolves its host unjoined.
        std::atexit([] { Transfer::fail_all("The program is quitting"); });
        return curl().multi_init();
    }();
    return s_multi;
}

bool is_loopback(const std::string& host) {
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

/// A line break in a header would let its value add headers, or a whole request.
bool is_sendable(const WebHeaders::value_type& header) {
    const auto is_name_character = [](char c) { return c > ' ' && c < 0x7F && c != ':' && c != ';'; };
    const auto& [name, value] = header;
    return !name.empty() && std::all_of(name.begin(), name.end(), is_name_character) &&
           value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

struct Transfer::Native {
    ~Native() {
        curl().easy_cleanup(handle);
        curl().slist_free_all(headers);
    }

    template <class T>
    void set(CURLoption option, T value) {
        if (const CURLcode result = curl().easy_setopt(handle, option, value))
            throw Error(curl().easy_strerror(result));
    }

    void add_header(const std::string& line) { headers = curl().slist_append(headers, line.c_str()); }

    CURL* handle = curl().easy_init();
    curl_slist* headers = nullptr;
};

Transfer::Transfer(WebRequestOptions options) : m_options(std::move(options)) {
    try {
        start();
    } catch (const Error& error) {
        fail(error.what());
    }
}

Transfer::~Transfer() {
    detach();
}

void Transfer::start() {
    const auto uri = Uri::parse(m_options.url);
    if (!uri || (uri->scheme != "http" && uri->scheme != "https")) throw Error("Malformed URL");
    if (!std::all_of(m_options.headers.begin(), m_options.headers.end(), is_sendable)) throw Error("Malformed header");
    if (!Network::IsOn()) throw Error(Network::UNREACHABLE);

    CURLM* const transfers = multi();
    m_native = std::make_unique<Native>();
    configure_connection(*uri);
    configure_message();
    if (const CURLMcode result = curl().multi_add_handle(transfers, m_native->handle)) {
        throw Error(curl().multi_strerror(result));
    }
    s_running[m_native->handle] = this;
}

void Transfer::configure_connection(const Uri& uri) {
    Native& native = *m_native;
    native.set(CURLOPT_URL, uri.to_string().c_str());
    native.set(CURLOPT_NOSIGNAL, 1L);
    native.set(CURLOPT_FOLLOWLOCATION, 1L);
    native.set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    native.set(CURLOPT_REDIR_PROTOCOLS_STR, uri.scheme == "https" ? "https" : "http,https");
    native.set(CURLOPT_CONNECTTIMEOUT, SILENCE_SECONDS);
    native.set(CURLOPT_LOW_SPEED_TIME, SILENCE_SECONDS);
    native.set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    if (m_options.timeout_seconds > 0) {
        native.set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(std::min(m_options.timeout_seconds, 1e6) * 1000)));
    }
    const std::filesystem::path socket = Network::SocketOf(uri.to_string());
    if (!socket.empty()) {
        native.set(CURLOPT_UNIX_SOCKET_PATH, socket.c_str());
        // The socket would take a redirect to any other address as well.
        native.set(CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (!socket.empty() || is_loopback(*uri.host)) {
        native.set(CURLOPT_PROXY, "");
        // An idle connection would tie up a thread of the embedded server, and delay its stop.
        native.set(CURLOPT_FORBID_REUSE, 1L);
    }
}

void Transfer::configure_message() {
    Native& native = *m_native;
    bool has_content_type = false;
    for (const auto& [name, value] : m_options.headers) {
        // "Name;" is the library's way to send an empty value.
        native.add_header(trim(value).empty() ? name + ';' : name + ": " + value);
        has_content_type |= equals_ignore_case(name, "Content-Type");
    }

    if (m_options.method == WebMethod::HEAD) native.set(CURLOPT_NOBODY, 1L);
    if (m_options.method == WebMethod::PUT) native.set(CURLOPT_CUSTOMREQUEST, "PUT");
    if (m_options.method == WebMethod::POST || m_options.method == WebMethod::PUT) {
        native.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_options.body.size()));
        native.set(CURLOPT_POSTFIELDS, m_options.body.empty() ? "" : as_text(m_options.body).data());
        native.add_header("Expect:");
        if (!has_content_type) native.add_header("Content-Type: application/octet-stream");
    }

    native.set(CURLOPT_HTTPHEADER, native.headers);
    native.set(CURLOPT_WRITEFUNCTION, &Transfer::on_body);
    native.set(CURLOPT_WRITEDATA, this);
    native.set(CURLOPT_HEADERFUNCTION, &Transfer::on_header);
    native.set(CURLOPT_HEADERDATA, this);
}

size_t Transfer::on_body(char* data, size_t, size_t size, void* transfer) {
    auto& self = *static_cast<Transfer*>(transfer);
    Bytes& body = self.m_response.body;
    self.m_is_too_large = body.size() + size > self.m_options.max_reply_bytes;
    if (self.m_is_too_large) return 0;
    body.insert(body.end(), data, data + size);
    return size;
}

size_t Transfer::on_header(char* data, size_t, size_t size, void* transfer) {
    auto& self = *static_cast<Transfer*>(transfer);
    const std::string_view line = trim({data, size});
    if (line.starts_with("HTTP/")) {
        // After a redirect, only the last answer counts.
        self.m_status_line = line;
        self.m_response.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        self.m_response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size;
}

void Transfer::finish(int result) {
    if (result != CURLE_OK) {
        fail(m_is_too_large ? "The reply is too large" : curl().easy_strerror(static_cast<CURLcode>(result)));
        return;
    }
    long status = 0;
    curl().easy_getinfo(m_native->handle, CURLINFO_RESPONSE_CODE, &status);
    m_response.status = static_cast<int>(status);
    if (status >= 400) m_response.error = m_status_line.empty() ? fmt::format("HTTP {}", status) : m_status_line;
    detach();
}

void Transfer::fail(std::string error) {
    if (m_is_finished) return;
    detach();
    m_response = {.error = std::move(error)};
}

void Transfer::detach() {
    if (m_native && s_running.erase(m_native->handle) > 0) curl().multi_remove_handle(multi(), m_native->handle);
    m_native.reset();
    m_is_finished = true;
}

void Transfer::advance_all() {
    if (s_running.empty()) return;
    int count = 0;
    if (const CURLMcode result = curl().multi_perform(multi(), &count)) return fail_all(curl().multi_strerror(result));
    while (const CURLMsg* message = curl().multi_info_read(multi(), &count)) {
        if (message->msg == CURLMSG_DONE) s_running.at(message->easy_handle)->finish(message->data.result);
    }
}

void Transfer::fail_all(const std::string& error) {
    while (!s_running.empty()) s_running.begin()->second->fail(error);
}

void Transfer::drain(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (advance_all(); !s_running.empty() && std::chrono::steady_clock::now() < deadline; advance_all()) {
        curl().multi_poll(multi(), nullptr, 0, 10, nullptr);
    }
    fail_all("The program is quitting");
}

}  // namespace Engine
