#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/web_request.h"

namespace Engine {

struct Uri;

/// The part of a web request that talks to the HTTP library. Starts when it is made.
class Transfer {
public:
    explicit Transfer(WebRequestOptions options);
    ~Transfer();

    static void advance_all();
    static void fail_all(const std::string& error);
    /// Waits for all to end, and fails those that take longer.
    static void drain(std::chrono::milliseconds limit);

    bool IsFinished() const { return m_is_finished; }
    WebResponse& Response() { return m_response; }

    /// Does nothing once it is finished.
    void fail(std::string error);

private:
    struct Native;

    static size_t on_body(char* data, size_t, size_t size, void* transfer);
    static size_t on_header(char* data, size_t, size_t size, void* transfer);

    void start();
    void configure_connection(const Uri& uri);
    void configure_message();
    void finish(int result);
    void detach();

    WebRequestOptions m_options;
    WebResponse m_response;
    std::string m_status_line;
    std::unique_ptr<Native> m_native;
    bool m_is_too_large = false;
    bool m_is_finished = false;
};

}  // namespace Engine
