#pragma once

#include <memory>
#include <string_view>

#include "engine/core/event.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/economy/rewards/reward_enums.h"
#include "game/events/lucky/lucky_event_enums.h"

namespace Trel {

class LuckyEventSimpleDefinition;
class LuckyEventVideoOfferDefinition;
class RewardCurrency;

/// A short-lived bonus offered on the map.
class LuckyEventBase : public std::enable_shared_from_this<LuckyEventBase> {
public:
    /// After a simple event has paid (or found nothing to pay), and after a video offer was claimed.
    static inline Engine::Event<std::shared_ptr<LuckyEventBase>> on_lucky_event_claimed_event;

    virtual ~LuckyEventBase() = default;

    virtual Trel::LuckyEventType LuckyEventType() const = 0;
    /// For analytics.
    virtual std::string_view MetricsType() const = 0;
    virtual Trel::CurrencyDelta RewardCurrencyDelta() const = 0;
    virtual Trel::WorldType WorldType() const = 0;
    /// Once, when the player taps it.
    virtual void activate() = 0;

protected:
    void on_claimed();
};

/// Pays a currency amount at once.
class LuckyEventSimple : public LuckyEventBase {
public:
    static constexpr std::string_view CURRENCY_SOURCE = "LuckyEventSimple";

    explicit LuckyEventSimple(const LuckyEventSimpleDefinition* definition);

    Trel::LuckyEventType LuckyEventType() const override { return Trel::LuckyEventType::Simple; }
    std::string_view MetricsType() const override;
    /// Empty until paid.
    Trel::CurrencyDelta RewardCurrencyDelta() const override { return m_reward_currency_delta; }
    Trel::WorldType WorldType() const override;
    CurrencyType RewardCurrencyType() const;
    const LuckyEventSimpleDefinition* Definition() const { return m_definition; }
    void activate() override;

private:
    const LuckyEventSimpleDefinition* m_definition = nullptr;
    Trel::CurrencyDelta m_reward_currency_delta;
};

/// Offers an amount, fixed when it is made, for a rewarded video or a claim on its screen.
class LuckyEventVideoOffer : public LuckyEventBase {
public:
    static constexpr std::string_view CURRENCY_SOURCE = "LuckyEventVideoOffer";

    explicit LuckyEventVideoOffer(const LuckyEventVideoOfferDefinition* definition);

    Trel::LuckyEventType LuckyEventType() const override { return Trel::LuckyEventType::VideoOffer; }
    std::string_view MetricsType() const override;
    Trel::CurrencyDelta RewardCurrencyDelta() const override;
    Trel::WorldType WorldType() const override;
    const LuckyEventVideoOfferDefinition* Definition() const { return m_definition; }
    /// None when its table had no amount for it.
    const std::shared_ptr<RewardCurrency>& Reward() const { return m_reward; }
    IncentRewardStatus VideoStatus() const { return m_video_status; }
    void activate() override {}
    /// Pays the offer once; nothing without a reward.
    void claim(IncentRewardStatus status);

private:
    const LuckyEventVideoOfferDefinition* m_definition = nullptr;
    std::shared_ptr<RewardCurrency> m_reward;
    IncentRewardStatus m_video_status = IncentRewardStatus::Invalid;
};

/// Points the player at the advisor that is the best value to upgrade.
class LuckyEventBestValue : public LuckyEventBase {
public:
    explicit LuckyEventBestValue(Trel::WorldType world) : m_world_type(world) {}

    Trel::LuckyEventType LuckyEventType() const override { return Trel::LuckyEventType::BestValue; }
    std::string_view MetricsType() const override;
    Trel::CurrencyDelta RewardCurrencyDelta() const override { return CurrencyDelta::INVALID; }
    Trel::WorldType WorldType() const override { return m_world_type; }
    CurrencyType RewardCurrencyType() const { return CurrencyType::INVALID; }
    void activate() override {}

private:
    Trel::WorldType m_world_type;
};

}  // namespace Trel
