/*
 * Carries out one HTTP exchange by polling a Transfer, then holds the answer back for as long as
 * the simulated link lags. The closures that send() registers share ownership of the request, so
 * it lives until its answer is delivered. While m_transfer exists it holds the growing reply;
 * afterwards the answer sits in m_response, and deliver() marks it done.
 */
#include "engine/net/web_request.h"

#include "engine/async/polling.h"
#include "engine/core/text/strings.h"
#include "engine/net/curl_library.h"
#include "engine/net/network.h"
#include "engine/net/transfer.h"

namespace Engine {

std::optional<std::string> WebResponse::header(std::string_view name) const {
    for (const auto& [header_name, value] : headers) {
        // Of several headers with the same name, the first one wins.
        if (equals_ignore_case(header_name, name)) return value;
    }
    return std::nullopt;
}

// Members are initialised in the order of their declaration, so the timeout is read before the
// options are moved away.
WebRequest::WebRequest(WebRequestOptions options)
    : m_timeout_seconds(options.timeout_seconds), m_transfer(std::make_unique<Transfer>(std::move(options))) {}

// Defined here because unique_ptr needs the whole Transfer type to delete it, and the header only
// declares it.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::send(WebRequestOptions options, Action<WebResponse> on_done) {
    const std::shared_ptr<WebRequest> request(new WebRequest(std::move(options)));
    poll_until([request, on_done] {
        Transfer::advance_all();
        if (!request->m_transfer->IsFinished()) return false;
        request->m_response = std::move(request->m_transfer->Response());
        // From here on abort() finds no transfer and sets a flag instead, which deliver() reads
        // once the lag is over.
        request->m_transfer.reset();
        const double lag = Network::LagSeconds();
        if (lag <= 0) {
            request->deliver(on_done);
        } else if (request->m_timeout_seconds > 0 && lag >= request->m_timeout_seconds) {
            // With a lag of 5 seconds and a timeout of 3, the answer is thrown away and the
            // timeout is reported after 3.
            call_after(request->m_timeout_seconds, [request, on_done] {
                request->m_response = {.error = curl().easy_strerror(CURLE_OPERATION_TIMEDOUT)};
                request->deliver(on_done);
            });
        } else {
            call_after(lag, [request, on_done] { request->deliver(on_done); });
        }
        return true;
    });
    return request;
}

void WebRequest::deliver(const Action<WebResponse>& on_done) {
    if (m_is_aborted) m_response = {.error = "Request aborted"};
    // Checked last, so a cut link outranks an abort. Either one replaces the whole response, which
    // puts the status back to 0 and empties the body.
    if (!Network::IsOn()) m_response = {.error = Network::UNREACHABLE};
    m_is_done = true;
    if (on_done) on_done(m_response);
}

size_t WebRequest::DownloadedBytes() const {
    return (m_transfer ? m_transfer->Response() : m_response).body.size();
}

void WebRequest::abort() {
    if (m_transfer) {
        m_transfer->fail("Request aborted");
    } else if (!m_is_done) {
        m_is_aborted = true;
    }
}

}  // namespace Engine
