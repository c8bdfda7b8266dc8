#pragma once

#include <string_view>

#include "framework/analytics/metric_event_data.h"

namespace Ostrik {

/// The members of DeltaDNA's products maps.
struct MetricsKeysDeltaDNAMetrics : MetricsKeysClass {
    static constexpr std::string_view PARAM_ITEM = "item";
    static constexpr std::string_view PARAM_ITEMS = "items";
    static constexpr std::string_view PARAM_ITEM_AMOUNT = "itemAmount";
    static constexpr std::string_view PARAM_ITEM_NAME = "itemName";
    static constexpr std::string_view PARAM_ITEM_TYPE = "itemType";
    static constexpr std::string_view PARAM_REWARD_NAME = "rewardName";
    static constexpr std::string_view PARAM_REWARD_PRODUCTS = "rewardProducts";
    static constexpr std::string_view PARAM_VIRTUAL_CURRENCIES = "virtualCurrencies";
    static constexpr std::string_view PARAM_VIRTUAL_CURRENCY = "virtualCurrency";
    static constexpr std::string_view PARAM_VIRTUAL_CURRENCY_AMOUNT = "virtualCurrencyAmount";
    static constexpr std::string_view PARAM_VIRTUAL_CURRENCY_NAME = "virtualCurrencyName";
    static constexpr std::string_view PARAM_VIRTUAL_CURRENCY_TYPE = "virtualCurrencyType";
};

}  // namespace Ostrik
