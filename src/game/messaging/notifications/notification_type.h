/*
 * Gives each kind of notification a fixed number, with the lapsed variants in a block of their
 * own.
 */
#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

// The PlayerLapsed values must stay consecutive, because valid_notification_types loops from the
// first to the last by adding one.
ENGINE_ENUM(NotificationType, Invalid = -1, ShopCrateReady = 0, ShopCrateAvailable = 100, QuestCrateAvailable = 200,
            AdvisorGachaAvailable = 300, ProfitBoostReady = 400, ProfitBoostAvailable = 500, FestivalStarted = 600,
            FestivalEnding = 700, FestivalEnded = 800, PlayerLapsed_00 = 10000, PlayerLapsed_01 = 10001,
            PlayerLapsed_02 = 10002, PlayerLapsed_03 = 10003, PlayerLapsed_04 = 10004, PlayerLapsed_05 = 10005,
            PlayerLapsed_06 = 10006, PlayerLapsed_07 = 10007, PlayerLapsed_08 = 10008, PlayerLapsed_09 = 10009,
            PlayerLapsed_10 = 10010, PlayerLapsed_11 = 10011);

}  // namespace Trel
