#include "engine/net/web_request.h"

#include "engine/async/polling.h"
#include "engine/core/text/strings.h"
#include "engine/net/transfer.h"

namespace Engine {

std::optional<std::string> WebResponse::header(std::string_view name) const {
    for (const auto& [header_name, value] : headers) {
        if (equals_ignore_case(header_name, name)) return value;
    }
    return std::nullopt;
}

WebRequest::WebRequest(WebRequestOptions options) : m_transfer(std::make_unique<Transfer>(std::move(options))) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::send(WebRequestOptions options, Action<WebResponse> on_done) {
    const std::shared_ptr<WebRequest> request(new WebRequest(std::move(options)));
    poll_until([request, on_done] {
        Transfer::advance_all();
        if (!request->m_transfer->IsFinished()) return false;
        request->m_response = std::move(request->m_transfer->Response());
        request->m_transfer.reset();
        request->m_is_done = true;
        on_done(request->m_response);
        return true;
    });
    return request;
}

size_t WebRequest::DownloadedBytes() const {
    return (m_transfer ? m_transfer->Response() : m_response).body.size();
}

void WebRequest::abort() {
    if (m_transfer) m_transfer->fail("Request aborted");
}

}  // namespace Engine
