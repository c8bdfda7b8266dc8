/*
 * Declares a reward that has no name or icon of its own: its display texts are empty.
 */
#pragma once

#include "game/economy/rewards/reward_base.h"

namespace Trel {

class ProductVIP;

/// VIP membership for the default duration.
class RewardVIP : public RewardBase {
public:
    // The product is optional and is only kept for `Product()`; the grant does not read it.
    explicit RewardVIP(const ProductVIP* product = nullptr) : m_product_vip(product) {}

    const ProductVIP* Product() const { return m_product_vip; }

    std::string DisplayName() const override { return {}; }
    std::string DisplayNameShort() const override { return {}; }
    std::string IconUnclaimed() const override { return {}; }
    std::string to_string() const override { return "RewardVIP"; }

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;
    void report_already_claimed() const override;

private:
    const ProductVIP* m_product_vip;
};

}  // namespace Trel
