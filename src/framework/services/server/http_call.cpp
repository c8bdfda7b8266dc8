/*
 * Carries an HTTP exchange from a request object to its success or failure event. `Connect`
 * creates a `WWWHttpCall` and a response, and the transport copies the request into
 * `WebRequestOptions` and sends it. When the exchange ends, `native_succeeded` or `native_failed`
 * first lets the transport fill in the response, then raises the matching event on the request.
 * Transport and response hold each other by `shared_ptr` until `remove_native_call` lets go.
 * Requests and responses must themselves be owned by a `shared_ptr`.
 */
#include "framework/services/server/http_call.h"

#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "engine/net/web_request.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

// The key form for request headers: " Content-Type " and "content-type" name the same entry.
std::string normal_name(std::string_view name) {
    return to_lower_ascii(trim(name));
}

std::int64_t unix_milliseconds() {
    return static_cast<std::int64_t>(Clock::UtcNow().to_unix_seconds() * 1000);
}

}  // namespace

HttpCallRequest::HttpCallRequest(std::string_view url, Bytes body, HttpMethods method, std::string_view label)
    : HttpMethod(method) {
    set_url_str(url);
    set_data(std::move(body));
    set_thread_name(label);
}

HttpCallRequest::HttpCallRequest(std::string_view url, HttpMethods method, std::string_view label)
    : HttpMethod(method) {
    set_url_str(url);
    set_thread_name(label);
}

// An empty text body counts as no body, through `set_data_str`.
HttpCallRequest::HttpCallRequest(std::string_view url, std::string_view body, HttpMethods method,
                                 std::string_view label)
    : HttpMethod(method) {
    set_url_str(url);
    set_data_str(body);
    set_thread_name(label);
}

void HttpCallRequest::set_url_str(std::string_view url) {
    auto uri = Uri::parse(url);
    if (uri && uri->host && (uri->scheme == "http" || uri->scheme == "https")) m_uri = std::move(uri);
}

std::string HttpCallRequest::UrlStr() const {
    return m_uri ? m_uri->to_string() : std::string();
}

void HttpCallRequest::set_data(std::optional<Bytes> data) {
    m_data = std::move(data);
    // Marks the cached text as stale; `DataStr` rebuilds it on the next read.
    m_is_data_dirty = true;
}

// Converts the bytes once and then returns the cache. Though const, it writes members, so two
// threads can't call it at once without a lock. The reference shows new text after `set_data` and
// another read.
const std::string& HttpCallRequest::DataStr() const {
    if (m_is_data_dirty) {
        m_cached_data_str = m_data ? std::string(as_text(*m_data)) : std::string();
        m_is_data_dirty = false;
    }
    return m_cached_data_str;
}

void HttpCallRequest::set_data_str(std::string_view text) {
    set_data(text.empty() ? std::nullopt : std::optional(to_bytes(text)));
}

// Replaces all values of the name, while `add_header` appends. After adding "a" and "b",
// `get_header` gives "a" and `get_header_as_string` gives "a, b".
void HttpCallRequest::set_header(std::string_view name, std::string_view value) {
    m_headers[normal_name(name)] = {std::string(trim(value))};
}

void HttpCallRequest::add_header(std::string_view name, std::string_view value) {
    m_headers[normal_name(name)].emplace_back(trim(value));
}

std::string HttpCallRequest::get_header(std::string_view name) const {
    const auto found = m_headers.find(normal_name(name));
    return found == m_headers.end() || found->second.empty() ? std::string() : found->second.front();
}

// Creates an empty entry when the name is unknown, so reading can add a header without values.
// `get_header` and `run_connection` allow for that.
std::vector<std::string>& HttpCallRequest::get_headers(std::string_view name) {
    return m_headers[normal_name(name)];
}

std::string HttpCallRequest::get_header_as_string(std::string_view name) const {
    const auto found = m_headers.find(normal_name(name));
    return found == m_headers.end() ? std::string() : join(found->second, ", ");
}

std::string HttpCallRequest::consolidate_headers_as_string() const {
    std::string text;
    // One line per header, such as "accept:a, b" with a line break after it.
    for (const auto& [name, values] : m_headers) text += name + ":" + join(values, ", ") + "\n";
    return text;
}

std::map<std::string, std::string> HttpCallRequest::consolidate_headers_for_json() const {
    std::map<std::string, std::string> table;
    for (const auto& [name, values] : m_headers) table[name] = join(values, ", ");
    return table;
}

std::string HttpCallRequest::HttpMethodStr() const {
    return enum_name(HttpMethod);
}

std::string_view HttpCallRequest::HttpVersionStr() const {
    const auto index = static_cast<std::size_t>(HttpVersion);
    // A value outside the table gives an empty view instead of reading past its end.
    return index < VERSION_TO_STRING.size() ? VERSION_TO_STRING[index] : std::string_view();
}

// The result is true whatever happens; the outcome comes only through the events. A bad URL or
// method raises the failure before this returns, so subscribe first.
bool HttpCallRequest::Connect() {
    auto transport = std::make_shared<WWWHttpCall>();
    auto response = std::make_shared<HttpCallResponse>(shared_from_this(), transport);
    if (m_timeout >= 0) m_timeout = transport->default_timeout();
    transport->connect(shared_from_this(), response);
    return true;
}

void HttpCallRequest::invoke_on_call_succeeded(const std::shared_ptr<HttpCallResponse>& response) {
    on_call_succeeded_event.raise(response);
}

void HttpCallRequest::invoke_on_call_failed(const std::shared_ptr<HttpCallResponse>& response) {
    on_call_failed_event.raise(response);
}

// Null arguments are only logged here, which is why both `native_` methods test the pointers
// again.
HttpCallResponse::HttpCallResponse(std::shared_ptr<HttpCallRequest> request, std::shared_ptr<INativeHttpCall> call)
    : Request(std::move(request)), m_call(std::move(call)) {
    if (!Request) DebugManager::log_debug("HttpCallResponse: Request object passed was null");
    if (!m_call) DebugManager::log_debug("HttpCallResponse: Call object passed was null");
}

// Looks for the exact name as stored, without the trimming and lower-casing of request headers.
std::string HttpCallResponse::get_header_value(std::string_view name) const {
    const auto found = m_headers.find(std::string(name));
    return found == m_headers.end() ? std::string() : found->second;
}

// No table means no headers: the old ones are cleared, not kept.
void HttpCallResponse::set_headers(std::optional<std::map<std::string, std::string>> table) {
    if (table) {
        m_headers = std::move(*table);
    } else {
        m_headers.clear();
    }
}

const std::string& HttpCallResponse::DataStr() const {
    if (m_is_data_dirty) {
        m_cached_data_str = m_data ? std::string(as_text(*m_data)) : std::string();
        m_is_data_dirty = false;
    }
    return m_cached_data_str;
}

// The transport fills in data and status first, so subscribers see a finished response.
void HttpCallResponse::native_succeeded() {
    if (m_call) m_call->complete(*this);
    if (Request) Request->invoke_on_call_succeeded(shared_from_this());
}

void HttpCallResponse::native_failed() {
    if (m_call) m_call->complete_with_error(*this);
    if (Request) Request->invoke_on_call_failed(shared_from_this());
}

void WWWHttpCall::connect(std::shared_ptr<HttpCallRequest> request, std::shared_ptr<HttpCallResponse> response) {
    if (!request && !response) return DebugManager::log_error("response and request passed to WWWHttpCall was null.");
    if (!request) {
        response->ErrorCode = static_cast<int>(NetworkErrors::ExceptionThrown);
        response->ErrorStr = "Request object passed was null";
        return response->native_failed();
    }
    // From here the transport owns both objects, until `remove_native_call`.
    m_http_call_request = std::move(request);
    m_http_call_response = std::move(response);
    run_connection();
}

void WWWHttpCall::run_connection() {
    if (!m_http_call_request) {
        DebugManager::log_error("WWWHttpCall: run_connection: Invoked with a null request object.");
        m_http_call_response->ErrorCode = static_cast<int>(NetworkErrors::ExceptionThrown);
        m_http_call_response->ErrorStr = "Entered run_connection with a null request object.";
        const auto response = m_http_call_response;
        remove_native_call(response);
        return response->native_failed();
    }
    const HttpCallRequest& request = *m_http_call_request;
    WebRequestOptions options;
    options.url = request.UrlStr();
    // Zero and negative timeouts are both passed on as 0.
    options.timeout_seconds = request.ConnectTimeout() > 0 ? request.ConnectTimeout() : 0;
    bool supported = true;
    switch (request.HttpMethod) {
        case HttpMethods::GET: options.method = WebMethod::GET; break;
        case HttpMethods::HEAD: options.method = WebMethod::HEAD; break;
        case HttpMethods::POST:
            options.method = WebMethod::POST;
            // Body and headers are copied for POST alone; GET and HEAD pass on just the URL and
            // timeout.
            if (request.Data()) options.body = *request.Data();
            for (const auto& [name, values] : request.Headers()) {
                if (!values.empty()) options.headers.emplace_back(name, join(values, HEADER_VALUE_SEPARATOR));
            }
            break;
        default:
            supported = false;
            DebugManager::log_error("WWWHttpCall: run_connection: Unsupported HTTP Method: " + request.HttpMethodStr());
    }
    // The URL is empty when `set_url_str` accepted none. This ends the call before any traffic.
    if (!supported || options.url.empty()) {
        m_http_call_response->ErrorCode = static_cast<int>(NetworkErrors::ExceptionThrown);
        m_http_call_response->ErrorStr = "Failed to create the www object";
        // A local copy is needed, because `remove_native_call` clears the member that the next
        // line would use.
        const auto response = m_http_call_response;
        remove_native_call(response);
        return response->native_failed();
    }

    m_start_unix_ms = unix_milliseconds();
    // Read before `options` is moved into `send`, which may leave the body empty.
    m_bytes_sent = options.body.size();
    m_method_label = request.HttpMethod == HttpMethods::GET    ? "GET"
                     : request.HttpMethod == HttpMethods::POST ? "POST"
                     : request.HttpMethod == HttpMethods::HEAD ? "HEAD"
                                                               : "OTHER";
    // The request keeps this transport alive until it reports.
    m_web_request = WebRequest::send(std::move(options), [self = shared_from_this()](const WebResponse& response) {
        self->on_web_request_done(response);
    });
}

void WWWHttpCall::on_web_request_done(const WebResponse& web_response) {
    // Keeps the response alive past `remove_native_call`, for the final report.
    const auto response = m_http_call_response;
    if (!response) return DebugManager::log_warning("WWWHttpCall: the exchange ended without a response object.");
    // TODO(feature): report the exchange to AppHealth::log_network_request with m_start_unix_ms, unix_milliseconds(),
    // the bytes received and m_bytes_sent, m_method_label and the status.
    const bool failed = web_response.HasError() || web_response.status == 0;
    if (failed) {
        const std::string error = web_response.error.empty() ? "No answer" : web_response.error;
        // Built while the request is still held, as `remove_native_call` drops it. An empty error
        // reads "No answer for url: ...".
        response->ErrorStr = error + " for url: " + m_http_call_request->UrlStr();
        response->ErrorCode = web_response.status;
        remove_native_call(response);
        return response->native_failed();
    }
    std::map<std::string, std::string> headers;
    // If a name occurs twice, the last value stays.
    for (const auto& [name, value] : web_response.headers) headers[name] = value;
    response->set_headers(std::move(headers));
    // Must be set before `native_succeeded`, whose call to `complete` moves it into the response.
    m_downloaded = web_response.body;
    remove_native_call(response);
    response->native_succeeded();
}

// Breaks the ring in which the response holds the transport and the transport holds the response;
// without this neither would be freed. `m_downloaded` is left for `complete` to collect.
void WWWHttpCall::remove_native_call(const std::shared_ptr<HttpCallResponse>&) {
    m_http_call_request.reset();
    m_http_call_response.reset();
    m_web_request.reset();
}

void WWWHttpCall::complete(HttpCallResponse& response) {
    response.set_data(std::move(m_downloaded));
    m_downloaded.reset();
    // Whatever 2xx or 3xx the server sent, a success reads 200.
    response.StatusCode = HttpStatus::OK;
}

// Runs from `native_failed`, before the event. If 404 is a member of `HttpStatus`, it becomes the
// status and also stays in `ErrorCode`. A nonzero code that is no member turns into
// `ExceptionThrown`, and 0 changes nothing.
void WWWHttpCall::complete_with_error(HttpCallResponse& response) {
    const auto status = static_cast<HttpStatus>(response.ErrorCode);
    if (response.ErrorCode != 0 && is_enum_member(status)) {
        response.StatusCode = status;
    } else if (response.ErrorCode != 0) {
        response.ErrorCode = static_cast<int>(NetworkErrors::ExceptionThrown);
    }
}

}  // namespace Ostrik
