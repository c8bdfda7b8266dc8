#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/args.h"
#include "engine/core/event.h"
#include "game/content/resources/sprite_info.h"
#include "game/economy/rewards/reward_enums.h"

namespace Trel {

class CurrencyDelta;
class RewardBase;
using RewardPtr = std::shared_ptr<RewardBase>;
using RewardList = std::vector<RewardPtr>;

/// Something that the player is given: built by a feature, claimed once, then shown. Always made by `make_shared`.
class RewardBase : public std::enable_shared_from_this<RewardBase> {
public:
    /// The source of what a claim without one rolls, since a currency moves only for a reason.
    static constexpr std::string_view SOURCE_FALLBACK = "Reward";

    /// The reward, the claim's source and its arguments; after the grant.
    static inline Engine::Event<RewardPtr, std::string_view, Engine::Args> on_reward_claimed_event;

    RewardBase(const RewardBase&) = delete;
    virtual ~RewardBase() = default;

    virtual double Amount() const { return m_amount; }
    virtual void set_amount(double amount) { m_amount = amount; }

    /// A kind without a name or an icon gives the empty text.
    virtual std::string DisplayName() const = 0;
    virtual std::string DisplayNameShort() const = 0;
    virtual std::string IconUnclaimed() const = 0;
    virtual std::string IconUnclaimedLarge() const { return IconUnclaimed(); }
    virtual Trel::RewardType RewardType() const { return Trel::RewardType::Invalid; }

    /// Most kinds have theirs only once claimed.
    virtual const RewardList& SubRewards() const { return m_sub_rewards; }

    /// Grants, then claims the sub-rewards that are still open. A second claim only logs.
    void claim_reward(std::string_view source, const Engine::Args& args = {});

    bool IsClaimed() const { return m_is_claimed; }
    /// Grants nothing.
    void set_claimed(bool is_claimed) { m_is_claimed = is_claimed; }

    virtual Engine::Task<SpriteInfo> get_reward_sprite_info_async(Engine::CancellationToken token) const;

    /// For logs.
    virtual std::string to_string() const = 0;

    static std::string_view source_or_fallback(std::string_view source) {
        return source.empty() ? SOURCE_FALLBACK : source;
    }

protected:
    static constexpr std::string_view LOG_SYSTEM = "Reward";
    static constexpr std::string_view ERROR_ALREADY_CLAIMED = "Reward Already claimed";

    explicit RewardBase(double amount = 0, RewardList sub_rewards = {})
        : m_sub_rewards(std::move(sub_rewards)), m_amount(amount) {}

    /// The kind's own part of a claim. False leaves the reward unclaimed.
    virtual bool grant(std::string_view /*source*/, const Engine::Args& /*args*/) { return true; }
    virtual void report_already_claimed() const;

    /// False, with an error logged, for an invalid delta.
    static bool pay(const CurrencyDelta& delta);

    /// `Amount` as a number of repeats: whole, and at least one.
    int Repeats() const;

    RewardList m_sub_rewards;

private:
    double m_amount;
    bool m_is_claimed = false;
    bool m_is_claiming = false;
};

/// Only holds other rewards.
class RewardProgressContainer : public RewardBase {
public:
    explicit RewardProgressContainer(RewardList sub_rewards = {}) : RewardBase(0, std::move(sub_rewards)) {}

    std::string DisplayName() const override { return {}; }
    std::string DisplayNameShort() const override { return {}; }
    std::string IconUnclaimed() const override { return {}; }
    std::string to_string() const override { return "Type: RewardProgressContainer"; }

protected:
    void report_already_claimed() const override;
};

/// The size at which a view draws the icons of one type of reward.
struct RewardTypeScale {
    static void describe(Engine::TypeInfo<RewardTypeScale>& type);

    /// Of the first entry for that type, or else 1.
    static float find(const std::vector<RewardTypeScale>& scales, Trel::RewardType reward_type);

    Trel::RewardType RewardType = Trel::RewardType::Invalid;
    float Scale = 1;
};

}  // namespace Trel
