#pragma once

#include <optional>
#include <string>

#include "game/economy/rewards/reward_enums.h"
#include "game/events/incentives/incentivize_enums.h"

namespace Trel {

/// A view that asks for a rewarded video, and hears how it went.
class IIncentivizedRedirect {
public:
    virtual ~IIncentivizedRedirect() = default;

    virtual std::string get_ui_name() const = 0;
    virtual std::string get_ui_location() const = 0;
    /// None when the view was shown for no reason.
    virtual std::optional<std::string> get_ui_source() const = 0;
    /// Whether it took the result.
    virtual bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                                    const std::string& data) = 0;
};

}  // namespace Trel
