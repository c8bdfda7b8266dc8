#pragma once

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "engine/core/named_enum.h"

namespace Ostrik {

class Dispatch;

/// A plain HTTP relay for any server but the studio's; its reply data stays raw bytes.
class GeneralRelay : public std::enable_shared_from_this<GeneralRelay> {
public:
    /// `ResponseErrorCode` also holds HTTP statuses and transport codes.
    ENGINE_NESTED_ENUM(ErrorCode, None = 0, CallFailed = 1);

    using FinishedEvent = Engine::Event<std::shared_ptr<GeneralRelay>>;
    using Table = std::map<std::string, std::string>;

    static constexpr std::string_view RZ_SYSTEM_IDENTIFIER = "GeneralRelay";
    static constexpr std::string_view URL_PREFIX_PATTERN = "[a-zA-Z_]+://";

    FinishedEvent on_call_finished_event;

    /// A text with a scheme prefix is a URL, any other a URL key. `call_params` holds "method", "body" and the query
    /// members; each header pair becomes a request header. A canned body answers at once, without traffic.
    void send(std::string_view url_key_or_url, const Engine::ValueMap& call_params, const Table& header_params = {},
              std::optional<Table> test_response_header = {}, std::optional<Engine::Bytes> test_response_body = {});
    void process_server_response(const Engine::Value& response);

    const Table& ResponseHeader() const { return m_response_header; }
    /// None when the reply brought no bytes.
    const std::shared_ptr<const Engine::Bytes>& ResponseData() const { return m_response_data; }
    int ResponseErrorCode() const { return m_response_error_code; }
    const std::string& ResponseErrorMessage() const { return m_response_error_message; }
    const std::string& SourceIdentifier() const { return m_source_identifier; }
    void set_source_identifier(std::string source) { m_source_identifier = std::move(source); }

private:
    std::regex m_rex_url_prefix{std::string(URL_PREFIX_PATTERN)};
    std::shared_ptr<Dispatch> m_dispatch;
    Engine::ValueMap m_server_data;
    Table m_response_header;
    std::shared_ptr<const Engine::Bytes> m_response_data;
    int m_response_error_code = 0;
    std::string m_response_error_message;
    std::string m_source_identifier;
};

}  // namespace Ostrik
