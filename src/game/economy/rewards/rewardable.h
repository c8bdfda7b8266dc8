#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/spine/collections/sorting_helper.h"

namespace Trel {

class RewardBase;

/// What a reward string can name.
class IRewardable : public ISortable {
public:
    virtual const std::string& UniqueID() const = 0;

    /// Further words by which the support tool finds it.
    virtual std::vector<std::string> Categories() const = 0;

    /// A new, unclaimed reward from the items of a reward string, of which the first is the id.
    virtual std::shared_ptr<RewardBase> create_reward(const std::vector<std::string>& data,
                                                      std::string_view source) = 0;

    /// The field that stands for a typed number; nothing when the number is not acceptable.
    virtual std::optional<std::string> get_reward_data(double value) const = 0;
};

class IRewardableProvider {
public:
    virtual ~IRewardableProvider() = default;

    virtual std::vector<std::string> RewardableTypes() const = 0;
    virtual std::vector<IRewardable*> Rewardables() = 0;
};

}  // namespace Trel
