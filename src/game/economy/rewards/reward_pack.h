/*
 * Declares the reward that stands for a shop pack and reads its contents only when granted.
 */
#pragma once

#include "game/economy/rewards/reward_base.h"

namespace Trel {

class ProductPack;

/// The contents of a pack, `count` times and at least once.
class RewardPack : public RewardProgressContainer {
public:
    // The pack is kept as a raw pointer and read for the name as well as by the grant, so it must
    // outlive this reward.
    explicit RewardPack(ProductPack* pack, int count = 1) : m_product_pack(pack) { set_amount(count); }

    ProductPack* Pack() const { return m_product_pack; }

    std::string DisplayName() const override;
    std::string DisplayNameShort() const override { return DisplayName(); }
    std::string to_string() const override;

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;
    void report_already_claimed() const override;

private:
    ProductPack* m_product_pack;
};

}  // namespace Trel
