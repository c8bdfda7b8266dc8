#pragma once

#include <map>
#include <string>

#include "framework/analytics/publisher/velmo_keys.h"
#include "framework/analytics/publisher/velmo_support.h"

namespace Velmo {

using TextMap = Engine::OrderedMap<std::string, std::string>;

/// The player events of the library, each a flat JSON object of texts.
class Events {
public:
    static void SessionStart();
    static void TrackAppInstall(const std::string& attribution);
    static void TrackUserAge(int age);
    static void TrackUserAge(bool isMinor);
    static void TrackSocialLogin(const std::string& email = {}, const std::string& firstName = {},
                                 const std::string& lastName = {}, const std::string& loginSource = {});
    static void TrackFtueProgress(int stepNumber);
    static void TrackCustomPayload(const TextMap& customPayload);
    static void AddSweepstakesEntry(const std::string& email, const std::string& sweepsEventID, int quantity,
                                    const std::string& firstName = {}, const std::string& lastName = {});
    static void Round_Start(const std::string& roomID, int roundID, int maxLevel, const TextMap* extra = nullptr);
    static void Round_End(const std::string& roomID, int roundID, int maxLevel, ResultType result,
                          const TextMap* extra = nullptr);
    static void Game_ItemBuy(const std::string& bundleID, const std::string& currencyID, int currencyQty,
                             int currencyBal, const std::string& itemID, int itemQty, int itemBal, int maxLevel,
                             const std::string& roomID = {}, int roundID = -1, const TextMap* extra = nullptr);
    static void Game_ItemFree(int maxLevel, const std::string& bundleID, const std::string& currencyID = {},
                              int currencyQty = 0, int currencyBal = 0, const std::string& itemID = {}, int itemQty = 0,
                              int itemBal = 0, const std::string& roomID = {}, int roundID = -1,
                              const TextMap* extra = nullptr);
    static void Game_StoreBuy(const std::string& productID, const std::string& currencyID, int currencyQty,
                              int currencyBal, int maxLevel, const std::string& roomID = {}, int roundID = -1,
                              const TextMap* extra = nullptr);
    static void Game_ItemUse(const std::string& bundleID, const std::string& itemID, int itemQty, int itemBal,
                             int maxLevel, const std::string& roomID = {}, int roundID = -1,
                             const TextMap* extra = nullptr);
    static void Game_Balance(int maxLevel, const std::map<std::string, int>& balances);

    static std::int64_t EpochTime();
    /// Nothing, with an error logged, while the library has no identity.
    static std::optional<Payload> GetBasePayload(std::string_view eventName);
    static void FinalizeEvent(const Payload& payload);
};

}  // namespace Velmo
