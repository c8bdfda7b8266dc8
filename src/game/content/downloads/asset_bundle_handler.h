#pragma once

#include <string_view>

namespace Trel {

/// Decides when a content label may be downloaded without the player asking.
class IAssetBundleHandler {
public:
    virtual ~IAssetBundleHandler() = default;

    virtual bool is_ready_to_download(std::string_view label) = 0;
};

}  // namespace Trel
