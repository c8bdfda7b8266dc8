/*
 * Extends the cloud save rules with the player's rank in the main world and posts at important
 * moments. setup() subscribes to premium spending, claimed festival rewards, rank changes and
 * successful purchases, which all lead to on_significant_game_event(). The overrides keep the two
 * rank fields in step with the base class's cloud data, so each of them also calls its base
 * version.
 */
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/main/main.h"

namespace Trel {

namespace {

constexpr std::string_view LOG_SYSTEM_TREL = "CloudSaveHandlerTrel";

// Null while the main world has no rank manager; the callers then leave rank out.
const PlayerRankManager* main_ranks() {
    return PlayerRankManager::WorldSpecificMain().get();
}

}  // namespace

CloudSaveHandlerTrel& CloudSaveHandlerTrel::Instance() {
    // Created on first use and not deleted, so it stays valid for code that runs while the program
    // exits.
    static CloudSaveHandlerTrel* s_instance = new CloudSaveHandlerTrel();
    return *s_instance;
}

void CloudSaveHandlerTrel::setup() {
    CloudSaveHandler::setup();
    Currency::add_currency_change_listener(CurrencyType::CURRENCY_PREMIUM,
                                           Currency::CurrencyChange(this, [this](Currency&, double amount, auto) {
                                               // Only spending counts: a change of -50 posts, a
                                               // gain of 50 does not.
                                               if (amount < 0) on_significant_game_event();
                                           }));
    FestivalManager::on_festival_rewards_claimed_event.subscribe(this,
                                                                 [this](const auto&) { on_significant_game_event(); });
    PlayerRankManager::on_player_rank_changed_event.subscribe(
        this, [this](WorldType, int, int, const auto&) { on_significant_game_event(); });
    ProductManager::on_purchase_ended_event.subscribe(this, [this](const auto&, bool success) {
        if (success) on_significant_game_event();
    });
}

void CloudSaveHandlerTrel::on_significant_game_event() {
    // A better cloud save, or one not yet seen, is never replaced by itself.
    if (IsCloudDataProgressionGreater() || !IsAutoPostSafe()) return;
    // Forcing skips the wait for the heartbeat, and with it the checks in IsAutoPostActive(),
    // which is why progress and permission are tested above.
    post(Main::save(true), true);
}

bool CloudSaveHandlerTrel::IsCloudDataProgressionGreater() const {
    // Rank decides first, then progress within it: a cloud at rank 7 with 40 beats a device at
    // rank 7 with 30. If neither puts the cloud ahead, play time decides.
    if (const auto* ranks = main_ranks()) {
        if (ranks->Rank() < m_cloud_data_player_rank) return true;
        if (ranks->Rank() == m_cloud_data_player_rank && ranks->RankProgress() < m_cloud_data_player_rank_progression)
            return true;
    }
    return CloudSaveHandler::IsCloudDataProgressionGreater();
}

void CloudSaveHandlerTrel::clear_cloud_data() {
    m_cloud_data_player_rank = 0;
    m_cloud_data_player_rank_progression = 0;
    CloudSaveHandler::clear_cloud_data();
}

void CloudSaveHandlerTrel::set_cloud_data() {
    // Without a rank manager the fields keep their values, which are the zeros of
    // clear_cloud_data() when post() is the caller.
    if (const auto* ranks = main_ranks()) {
        m_cloud_data_player_rank = ranks->Rank();
        m_cloud_data_player_rank_progression = ranks->RankProgress();
    }
    CloudSaveHandler::set_cloud_data();
}

bool CloudSaveHandlerTrel::try_parse_game_data() {
    if (!CloudData()) {
        Ostrik::DebugManager::log_error(LOG_SYSTEM_TREL, "Could not get game data, m_dictionary_int is null!");
        return false;
    }
    const auto& ints = CloudData()->int_map;
    const auto rank = ints.find(std::string(PlayerRankManager::SAVE_KEY_RANK));
    if (rank == ints.end()) {
        Ostrik::DebugManager::log_error(LOG_SYSTEM_TREL, "Could not get Player Rank, missing data!");
        return false;
    }
    m_cloud_data_player_rank = rank->second;
    const auto progress = ints.find(std::string(PlayerRankManager::SAVE_KEY_RANK_PROGRESS));
    if (progress == ints.end()) {
        Ostrik::DebugManager::log_error(LOG_SYSTEM_TREL, "Could not get Player Rank Progression, missing data!");
        return false;
    }
    m_cloud_data_player_rank_progression = progress->second;
    // The base comes last, so play time and version are judged only once both rank values are
    // present. An earlier return leaves the newer-version mark as it was.
    return CloudSaveHandler::try_parse_game_data();
}

}  // namespace Trel
