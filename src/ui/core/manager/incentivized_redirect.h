#pragma once

#include <string>

#include "engine/core/args.h"
#include "engine/core/named_enum.h"
#include "game/events/incentives/incentivize_enums.h"

namespace Trel {

/// How a rewarded video or an offerwall visit ended for its requester.
ENGINE_ENUM(IncentStatus, Invalid = -1, Succeeded = 0, Failed = 1, Consolation = 2);

/// A view that asks for a rewarded video: what the request reports, and what it does with the outcome.
class IIncentivizedRedirect {
public:
    virtual ~IIncentivizedRedirect() = default;

    virtual std::string get_ui_name() const = 0;
    virtual std::string get_ui_location() const = 0;
    /// Empty for none.
    virtual std::string get_ui_source() const = 0;
    /// True when the requester used the result; else the caller shows its own failure feedback.
    virtual bool on_incent_complete(IncentType incent_type, IncentStatus status, int points,
                                    const Engine::Arg& data) = 0;
};

}  // namespace Trel
