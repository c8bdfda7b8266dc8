#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/named_enum.h"

namespace Ostrik {

ENGINE_ENUM(AdSystemBannerPosition, Bottom = 0, Top = 1);

/// Every adapter event carries one text: a JSON object with string keys (the keys below).
using AdPayloadEvent = Engine::Event<std::string>;

/// Keys of the adapter event payloads.
namespace AdPayloadKeys {
inline constexpr std::string_view PROVIDER_NAME = "QV_PROVIDER_NAME";
inline constexpr std::string_view PLACEMENT_ALIAS = "QV_PLACEMENT_ALIAS";
inline constexpr std::string_view PLACEMENT_ID = "QV_PLACEMENT_ID";
inline constexpr std::string_view ERROR_CODE_QV = "ERROR_CODE_QV";
inline constexpr std::string_view ERROR_CODE_SDK = "ERROR_CODE_SDK";
inline constexpr std::string_view SDK_ERROR_MESSAGE = "SDK_ERROR_MESSAGE";
inline constexpr std::string_view REWARD_AMOUNT = "REWARD_AMOUNT";
inline constexpr std::string_view REWARD_FAILED_MESSAGE = "REWARD_FAILED_MESSAGE";
}  // namespace AdPayloadKeys

/// Studio error codes put under "ERROR_CODE_QV".
namespace AdErrorCodes {
inline constexpr std::string_view SDK_REPORTED_ERROR = "ERROR_QV_SDK_REPORTED_ERROR";
inline constexpr std::string_view NOT_CONNECTED = "ERROR_QV_NOT_CONNECTED";
inline constexpr std::string_view TIMEOUT = "ERROR_QV_TIMEOUT";
}  // namespace AdErrorCodes

/// One ad network behind the shape that the ad core drives. An adapter is a data asset listed in `AdSystemConfig`;
/// it serves the ad kinds whose interfaces (`IInterstitial`, `IIncentVideo`, `IBanner`, `IOfferwall`) it implements.
class AdWrapperBase : public Engine::DataAsset {
public:
    static void describe(Engine::TypeInfo<AdWrapperBase>& type);

    /// Raised with the adapter whose start-up is far enough along; shared by all adapters.
    static inline Engine::Event<AdWrapperBase*> on_sdk_initialize_complete;

    /// The name that profiles use for this provider.
    virtual std::string identity() const { return "undefined"; }
    virtual void initialize() {}
    virtual void shutdown() {}
    virtual void enable_test_mode() {}

protected:
    /// Raises `on_sdk_initialize_complete` with this adapter when it has listeners.
    void finish_initialize();
};

}  // namespace Ostrik
