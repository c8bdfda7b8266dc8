#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/delegate.h"
#include "engine/core/named_enum.h"
#include "engine/net/uri.h"

namespace Ostrik {

/// A connection to a server, chosen by the scheme of its URI, through which dictionaries are sent.
class Dispatch : public std::enable_shared_from_this<Dispatch> {
public:
    ENGINE_NESTED_ENUM(ErrorCode, None = 0, CallFailed = 80002, EmptyResponse = 80003);

    /// (connection name, message dictionary).
    using ChannelCallback = Engine::Action<std::string, Engine::Value>;
    /// The reply dictionary.
    using ReceiveCallback = Engine::Action<Engine::Value>;

    static constexpr std::string_view DEFAULT_CHANNEL = "default";

    virtual ~Dispatch() = default;

    /// None for an empty or unparsable URI, or one whose scheme no dispatcher serves.
    static std::shared_ptr<Dispatch> connect(std::string_view uri, std::string_view network_name = {});
    static std::shared_ptr<Dispatch> listen(std::string_view uri);
    static void register_handler(std::shared_ptr<Dispatch> dispatcher);

    static void set_receive_callback(ChannelCallback callback, std::string_view channel = {});
    static void set_error_callback(ChannelCallback callback, std::string_view channel = {});
    /// True when a receive callback of the channel took the contents.
    bool call(const Engine::Value& contents, std::string_view channel = {}) const;

    virtual std::shared_ptr<Dispatch> clone_and_connect(const Engine::Uri& uri, std::string_view network_name) = 0;
    virtual std::shared_ptr<Dispatch> clone_and_listen(const Engine::Uri& uri) = 0;
    virtual bool is_connected() const = 0;
    virtual void disconnect(std::string_view uri = {}) = 0;
    virtual void send(const Engine::Value& data, std::string_view target_channel) = 0;
    virtual void send(const Engine::Value& data, ReceiveCallback receive_callback) = 0;
    virtual void update() = 0;

    /// A null value removes the control.
    virtual void set_control(std::string_view key, Engine::Value value);
    virtual void clear_controls() { m_controls.clear(); }

    const Engine::ValueMap& Controls() const { return m_controls; }
    const std::string& NetworkName() const { return m_network_name; }
    void set_network_name(std::string name) { m_network_name = std::move(name); }
    const std::vector<std::string>& URISchemes() const { return m_uri_schemes; }

protected:
    explicit Dispatch(std::vector<std::string> uri_schemes) : m_uri_schemes(std::move(uri_schemes)) {}

    bool serves(std::string_view scheme) const;

    Engine::ValueMap m_controls;
    std::string m_network_name;
    std::vector<std::string> m_uri_schemes;

private:
    static std::vector<std::shared_ptr<Dispatch>>& Handlers();
    static std::map<std::string, ChannelCallback, std::less<>>& Callbacks();
    static std::map<std::string, ChannelCallback, std::less<>>& ErrorCallbacks();
};

}  // namespace Ostrik
