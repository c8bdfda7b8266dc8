#include "framework/ads/adapters/ad_network_plugins.h"

#include <fmt/format.h>

namespace Ostrik {
namespace {

/// A placement of a missing SDK: its content never comes.
class MissingPlacement : public TapjoyPlacement {
public:
    explicit MissingPlacement(std::string name) : m_name(std::move(name)) {}

    std::string Name() const override { return m_name; }
    void request_content() override {}
    bool IsContentReady() const override { return false; }
    void show_content() override {}

private:
    std::string m_name;
};

}  // namespace

// Code 3 with message timeout gives "MaxError(code: 3, message: timeout)".
std::string MaxErrorInfo::to_string() const {
    return fmt::format("MaxError(code: {}, message: {})", code, message);
}

// The result is never null, but its content never becomes ready, so callers must not wait for it
// without a limit.
std::shared_ptr<TapjoyPlacement> TapjoySdk::create_placement(const std::string& name) {
    return std::make_shared<MissingPlacement>(name);
}

}  // namespace Ostrik
