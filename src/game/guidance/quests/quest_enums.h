/*
 * Names the kinds of quest and of quest reward, with values written out so that reordering the
 * entries does not change them.
 */
#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

ENGINE_ENUM(QuestType, Invalid = -1, CollectAdvisors = 3150122, CollectCurrency = 3150321, SaveBusiness = 19010221,
            SaveCurrency = 19010321, SpendCurrency = 19160321, Trade = 20180000, UnlockLineage = 21141209,
            UpgradeAdvisors = 21160104);

ENGINE_ENUM(QuestRewardType, Invalid = -1, Crate = 0, Currency = 1);

}  // namespace Trel
