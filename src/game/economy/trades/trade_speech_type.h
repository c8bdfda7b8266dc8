/*
 * Gives each kind of trade speech a fixed number, with Invalid at -1.
 */
#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

ENGINE_ENUM(TradeSpeechType, Invalid = -1, FirstTradeAvailable = 6200100, TradeAvailable = 20010000,
            TradeNotAvailable = 20140100);

}  // namespace Trel
