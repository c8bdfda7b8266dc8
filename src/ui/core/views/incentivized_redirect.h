#pragma once

#include <optional>
#include <string>

#include "engine/core/args.h"
#include "engine/core/ref.h"
#include "game/economy/rewards/reward_enums.h"
#include "game/events/incentives/incentivize_enums.h"

namespace Trel {

/// A view that asks for a rewarded video or an offerwall, and hears how it went. The data is what the view handed
/// with its request, given back to it unchanged.
class IIncentivizedRedirect {
public:
    virtual ~IIncentivizedRedirect() = default;

    // Names for analytics.
    virtual std::string get_ui_name(IncentType incent_type, const Engine::Arg& data) const = 0;
    virtual std::string get_ui_location(IncentType incent_type, const Engine::Arg& data) const = 0;
    /// None when the view was shown for no reason.
    virtual std::optional<std::string> get_ui_source(IncentType incent_type, const Engine::Arg& data) const = 0;
    /// Whether it took the result.
    virtual bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                                    const Engine::Arg& data) = 0;
};

/// One request for an incentive: what kind, who asked, and what it handed with it.
struct IncentRequest {
    Trel::IncentType IncentType = Trel::IncentType::Invalid;
    /// Reads null once the view that asked is gone.
    Engine::Ref<IIncentivizedRedirect> Requester;
    Engine::Arg Data;

    // The requester's names; none without a requester.
    std::optional<std::string> UIName() const {
        if (!Requester) return std::nullopt;
        return Requester->get_ui_name(IncentType, Data);
    }
    std::optional<std::string> UILocation() const {
        if (!Requester) return std::nullopt;
        return Requester->get_ui_location(IncentType, Data);
    }
    std::optional<std::string> UISource() const {
        if (!Requester) return std::nullopt;
        return Requester->get_ui_source(IncentType, Data);
    }
};

}  // namespace Trel
