/*
 * Declares the three parts of an HTTP exchange: a request, its response and the transport that
 * runs it. The request is filled in first, then handed together with a response to a transport's
 * connect. The response keeps the request and the transport, so a handler that gets only the
 * response can still reach the request through it. Request and response each store the body as
 * bytes and keep a text copy beside it, with a flag that marks the copy as stale.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "engine/net/uri.h"

namespace Engine {
// Named only, as the members below use these types through a shared_ptr and a reference; the
// engine's header is needed just where they are put to use.
class WebRequest;
struct WebResponse;
}  // namespace Engine

namespace Ostrik {

ENGINE_ENUM(HttpMethods, GET, POST, HEAD, OPTIONS, PUT, DELETE, TRACE, CONNECT, PATCH);
ENGINE_ENUM(HttpVersions, HttpV09, HttpV10, HttpV11);
// Shares the int ErrorCode with HTTP statuses, which start at 100. Values added here must stay
// below that, or a reader could not tell the two kinds apart.
ENGINE_ENUM(NetworkErrors, NoError, ParameterError, ExceptionThrown, UnknownError, NativeError, AndroidPlugin);

// clang-format off
ENGINE_ENUM(HttpStatus,
    NoStatus = 0, Continue = 100, Switching = 101, Processing = 102, OK = 200, Created = 201, Accepted = 202,
    NonAuthInfo = 203, NoContent = 204, ResetContent = 205, PartialContent = 206, MultiStatus = 207,
    AlreadyReported = 208, IMUsed = 226, MultipleChoices = 300, MovedPerm = 301, Found = 302, SeeOther = 303,
    NotModified = 304, UseProxy = 305, SwitchProxy = 306, TempRedirect = 307, PermRedirect = 308, BadRequest = 400,
    Unauthorized = 401, PaymentRequired = 402, Forbidden = 403, NotFound = 404, MethodNotAllowed = 405,
    NotAcceptable = 406, ProxyAuthRequired = 407, RequestTimeout = 408, Conflict = 409, Gone = 410,
    LengthRequired = 411, PreconditionFailed = 412, PayloadTooLarge = 413, URITooLong = 414,
    UnsupportedMediaType = 415, RangeNotSatisfiable = 416, ExpectationFailed = 417, ImATeapot = 418,
    EnhanceYourCalm = 420, MisdirectedRequest = 421, UnprocessableEntity = 422, Locked = 423, FailedDependency = 424,
    UnorderedCollection = 425, UpgradeRequired = 426, PreconditionRequired = 428, TooManyRequests = 429,
    RequestHeaderFieldTooLarge = 431, NoResponse = 444, RetryWith = 449, BlockedByWindowsParentalControls = 450,
    UnavailableForLegalReasons = 451, RequestHeaderTooLarge = 494, CertError = 495, NoCert = 496,
    HttpToHttps = 497, ClientClosedRequest = 499, InternalServerError = 500, NotImplemented = 501,
    BadGateway = 502, ServiceUnavailable = 503, GatewayTimeout = 504, HttpVersionNotSupported = 505,
    VariantAlsoNegotiates = 506, InsufficientStorage = 507, LoopDetected = 508, BandwidthLimitExceeded = 509,
    NotExtended = 510, NetworkAuthRequired = 511, NetworkReadTimeout = 598, NetworkConnectTimeout = 599);
// clang-format on

class HttpCallResponse;
class HttpCallRequest;

/// The transport that runs one exchange for a request.
class INativeHttpCall {
public:
    virtual ~INativeHttpCall() = default;

    // Both are passed as shared_ptr so that the transport can keep them alive while the exchange
    // runs, even when the caller lets go.
    virtual void connect(std::shared_ptr<HttpCallRequest> request, std::shared_ptr<HttpCallResponse> response) = 0;
    virtual void remove_native_call(const std::shared_ptr<HttpCallResponse>& response) = 0;
    virtual void complete(HttpCallResponse& response) = 0;
    virtual void complete_with_error(HttpCallResponse& response) = 0;
    virtual int default_timeout() const = 0;
};

/// One HTTP request: URL, method, headers and body, with the events its transport raises.
class HttpCallRequest : public std::enable_shared_from_this<HttpCallRequest> {
public:
    using ResponseEvent = Engine::Event<std::shared_ptr<HttpCallResponse>>;

    // Kept in the order of HttpVersions: the third name, HttpV11, matches the third text,
    // "HTTP/1.1". A new version needs an entry at the same place in both.
    static constexpr std::array<std::string_view, 3> VERSION_TO_STRING = {"HTTP/0.9", "HTTP/1.0", "HTTP/1.1"};

    HttpCallRequest() = default;
    // Since connect takes the request as a shared_ptr, create it with std::make_shared; a request
    // on the stack has no owner to share.
    HttpCallRequest(std::string_view url, Engine::Bytes body, HttpMethods method, std::string_view label = {});
    HttpCallRequest(std::string_view url, HttpMethods method, std::string_view label = {});
    HttpCallRequest(std::string_view url, std::string_view body, HttpMethods method, std::string_view label = {});

    ResponseEvent on_call_succeeded_event;
    ResponseEvent on_call_failed_event;

    /// Kept only when the text is an absolute http or https URI.
    void set_url_str(std::string_view url);
    std::string UrlStr() const;
    const std::optional<Engine::Uri>& Url() const { return m_uri; }
    // No value is ignored, so a URL once set can be replaced here but not cleared.
    void set_url(std::optional<Engine::Uri> uri) {
        if (uri) m_uri = std::move(uri);
    }

    const std::optional<Engine::Bytes>& Data() const { return m_data; }
    void set_data(std::optional<Engine::Bytes> data);
    const std::string& DataStr() const;
    /// Empty text stores no body.
    void set_data_str(std::string_view text);

    HttpMethods HttpMethod = HttpMethods::GET;
    HttpVersions HttpVersion = HttpVersions::HttpV11;

    /// Names are lower-cased and trimmed; values trimmed.
    void set_header(std::string_view name, std::string_view value);
    void add_header(std::string_view name, std::string_view value);
    std::string get_header(std::string_view name) const;
    // The list is not const: a caller can change it directly, and such changes skip the trimming
    // that set_header does.
    std::vector<std::string>& get_headers(std::string_view name);
    std::string get_header_as_string(std::string_view name) const;
    std::string consolidate_headers_as_string() const;
    std::map<std::string, std::string> consolidate_headers_for_json() const;
    const std::map<std::string, std::vector<std::string>>& Headers() const { return m_headers; }

    std::string HttpMethodStr() const;
    std::string_view HttpVersionStr() const;
    const std::string& ThreadName() const { return m_thread_name; }
    // An empty name leaves the present one, which starts as "HttpCallRequest".
    void set_thread_name(std::string_view name) {
        if (!name.empty()) m_thread_name = std::string(name);
    }
    /// Seconds.
    int ConnectTimeout() const { return m_timeout; }
    void set_connect_timeout(int seconds) { m_timeout = seconds; }

    /// Starts the exchange with a new transport; the result comes through the events on a later frame.
    bool Connect();

    void invoke_on_call_succeeded(const std::shared_ptr<HttpCallResponse>& response);
    void invoke_on_call_failed(const std::shared_ptr<HttpCallResponse>& response);

private:
    std::optional<Engine::Uri> m_uri;
    int m_timeout = 0;
    std::string m_thread_name = "HttpCallRequest";
    std::optional<Engine::Bytes> m_data;
    // Mutable so that const readers can refresh the text copy; starts true because the copy below
    // has not been made yet.
    mutable bool m_is_data_dirty = true;
    mutable std::string m_cached_data_str;
    // Names compare by exact bytes, so "Accept" and "accept" would be two entries were they not
    // lower-cased first. Iteration follows the sorted names, not the order of insertion.
    std::map<std::string, std::vector<std::string>> m_headers;
};

/// The answer to one request.
class HttpCallResponse : public std::enable_shared_from_this<HttpCallResponse> {
public:
    // No shared_ptr owns the object yet while this runs, so shared_from_this would throw
    // std::bad_weak_ptr in here.
    HttpCallResponse(std::shared_ptr<HttpCallRequest> request, std::shared_ptr<INativeHttpCall> call);

    /// The value stored under exactly that name.
    std::string get_header_value(std::string_view name) const;
    const std::map<std::string, std::string>& Headers() const { return m_headers; }
    /// Clears the table when given none.
    void set_headers(std::optional<std::map<std::string, std::string>> table);

    const std::optional<Engine::Bytes>& Data() const { return m_data; }
    void set_data(std::optional<Engine::Bytes> data) {
        m_data = std::move(data);
        // Set for no value too, so that text made from the former body is not taken for the new
        // one.
        m_is_data_dirty = true;
    }
    const std::string& DataStr() const;

    void native_succeeded();
    void native_failed();

    HttpStatus StatusCode = HttpStatus::NoStatus;
    /// A `NetworkErrors` value, or the HTTP status of a failed exchange.
    int ErrorCode = static_cast<int>(NetworkErrors::NoError);
    std::string ErrorStr;
    std::shared_ptr<HttpCallRequest> Request;

private:
    // The transport can hold this response in turn. While both pointers are set they keep each
    // other alive, so one must be reset for either to be freed.
    std::shared_ptr<INativeHttpCall> m_call;
    std::optional<Engine::Bytes> m_data;
    mutable bool m_is_data_dirty = true;
    mutable std::string m_cached_data_str;
    std::map<std::string, std::string> m_headers;
};

/// Runs one exchange through the engine's web request.
class WWWHttpCall : public INativeHttpCall, public std::enable_shared_from_this<WWWHttpCall> {
public:
    static constexpr int DEFAULT_TIMEOUT = 10;
    static constexpr std::string_view HEADER_VALUE_SEPARATOR = ",";

    void connect(std::shared_ptr<HttpCallRequest> request, std::shared_ptr<HttpCallResponse> response) override;
    void remove_native_call(const std::shared_ptr<HttpCallResponse>& response) override;
    void complete(HttpCallResponse& response) override;
    void complete_with_error(HttpCallResponse& response) override;
    int default_timeout() const override { return DEFAULT_TIMEOUT; }

private:
    void run_connection();
    void on_web_request_done(const Engine::WebResponse& web_response);

    // One response and one request per object, so a transport serves a single exchange at a time.
    std::shared_ptr<HttpCallResponse> m_http_call_response;
    std::shared_ptr<HttpCallRequest> m_http_call_request;
    // shared_ptr accepts the forward-declared type here because it stores its deleter when the
    // pointer is made.
    std::shared_ptr<Engine::WebRequest> m_web_request;
    std::optional<Engine::Bytes> m_downloaded;
    // Unix time in milliseconds needs 64 bits: a signed 32-bit count runs out after about 24.8
    // days.
    std::int64_t m_start_unix_ms = 0;
    std::size_t m_bytes_sent = 0;
    std::string m_method_label;
};

}  // namespace Ostrik
