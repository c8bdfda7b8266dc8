#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/named_enum.h"
#include "engine/core/ref.h"
#include "framework/ads/contract/ad_wrapper_base.h"

namespace Ostrik {

/// How an offerwall reward is counted in the metrics.
ENGINE_ENUM(OfferwallTransactionType, Invalid = -1, Primary = 0, Premium = 1);

/// Offerwall reward type, as the server names it, to its transaction type.
using DictionaryOfferwallTransactionType = std::map<std::string, OfferwallTransactionType, std::less<>>;

/// The adapters in use, the banner period and the offerwall transaction types.
class AdSystemConfig : public Engine::DataAsset {
public:
    static constexpr std::string_view ASSET_FILE_NAME = "AdSystemConfig";
    static constexpr int DEFAULT_BANNER_CYCLE_FREQUENCY_IN_SECONDS = 90;

    static void describe(Engine::TypeInfo<AdSystemConfig>& type);

    /// Loaded again at each access while missing; null, with an error logged, when it cannot be found.
    static Engine::Ref<AdSystemConfig> Instance();
    /// 90 when the asset is missing.
    static int BannerCycleRefreshFrequency();
    /// Empty when the asset is missing.
    static const std::vector<Engine::Ref<AdWrapperBase>>& AdSDKs();
    /// Empty when the asset is missing.
    static const DictionaryOfferwallTransactionType& OfferwallTransactionTypes();

    void set_ad_sdks(std::vector<Engine::Ref<AdWrapperBase>> sdks) { m_ad_sdks = std::move(sdks); }
    void set_offerwall_transaction_types(DictionaryOfferwallTransactionType types) {
        m_offerwall_transaction_types = std::move(types);
    }

private:
    int m_banner_cycle_frequency_in_seconds = DEFAULT_BANNER_CYCLE_FREQUENCY_IN_SECONDS;
    std::vector<Engine::Ref<AdWrapperBase>> m_ad_sdks;
    DictionaryOfferwallTransactionType m_offerwall_transaction_types;
};

}  // namespace Ostrik
