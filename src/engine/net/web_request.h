#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/delegate.h"
#include "engine/core/named_enum.h"

namespace Engine {

class Transfer;

ENGINE_ENUM(WebMethod, GET, HEAD, POST, PUT);

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequestOptions {
    WebMethod method = WebMethod::GET;
    /// http or https. Blanks and the like are escaped.
    std::string url;
    WebHeaders headers;
    /// Sent as it is with POST and PUT.
    Bytes body;
    /// Real seconds for the whole exchange; 0 for no limit. A silence of half a minute ends it in any case.
    double timeout_seconds = 0;
    size_t max_reply_bytes = 64 << 20;
};

struct WebResponse {
    bool HasError() const { return !error.empty(); }
    std::string Text() const { return std::string(as_text(body)); }
    /// Ignores the case of the name.
    std::optional<std::string> header(std::string_view name) const;

    /// 0 when no whole answer came.
    int status = 0;
    /// Empty unless the exchange failed or the status is 400 or more.
    std::string error;
    WebHeaders headers;
    Bytes body;
};

/// One HTTP exchange. It runs to its end whether or not anyone keeps it. Redirects are followed, certificates verified.
class WebRequest {
public:
    /// Never throws and never ends inside the call: even a malformed request fails on a later frame.
    static std::shared_ptr<WebRequest> send(WebRequestOptions options, Action<WebResponse> on_done = nullptr);

    ~WebRequest();

    bool IsDone() const { return m_is_done; }
    /// Empty until it is done.
    const WebResponse& Response() const { return m_response; }
    size_t DownloadedBytes() const;

    /// Makes it fail, unless its answer has already come.
    void abort();

private:
    explicit WebRequest(WebRequestOptions options);

    /// Hands the answer over, unless the link was cut or the request aborted while a slow link held it back.
    void deliver(const Action<WebResponse>& on_done);

    double m_timeout_seconds = 0;
    std::unique_ptr<Transfer> m_transfer;
    WebResponse m_response;
    bool m_is_done = false;
    bool m_is_aborted = false;
};

}  // namespace Engine
