#pragma once

#include <map>

#include "game/economy/trades/trade.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

class Advisor;
class BusinessSlot;
class QuestRequirement;

/// The trades of one world. It pays what they earn together, in whole seconds, however long ago it last paid.
class TradeManager : public ManagerScriptableWorldSpecific<TradeManager> {
public:
    static constexpr double MATURATION_DURATION = 1;
    static constexpr double OFFLINE_INCOME_SECONDS_THRESHOLD = 90;
    static constexpr std::string_view SAVE_KEY_IS_UNLOCKED = "TradeManager::IsUnlocked";
    static constexpr std::string_view SAVE_KEY_LAST_MATURATION_TIME = "TradeManager::LastMaturationTime";
    static constexpr std::string_view SAVE_KEY_LAST_MATURATION_TIME_FESTIVAL =
        "TradeManager::Festival::LastMaturationTime";
    static constexpr std::string_view SOURCE_TRADE_INCOME = "TradeIncome";
    static constexpr std::string_view SOURCE_WORLD_RESET = "WorldReset";

    static inline Engine::Event<double> on_currency_soft_rate_changed_event;
    /// The seconds that passed, and what they paid.
    static inline Engine::Event<double, double> on_offline_income_event;
    static inline Engine::Event<> on_trades_unlocked_event;
    /// With the old count and the new.
    static inline Engine::Event<Trel::WorldType, int, int> on_num_upgradable_trades_changed_event;

    static void describe(Engine::TypeInfo<TradeManager>& type);

    static void setup(Trel::WorldType world_type);
    void setup() override;
    void shutdown() override;

    /// One flag for all worlds. It opens the screen; the trades pay before that too.
    static bool IsUnlocked();
    static void set_is_unlocked(bool is_unlocked);
    static const QuestRequirement& UnlockRequirement();

    Trade* get_trade(LineageType lineage_type) const;
    bool HasAnyUpgrades() const;
    bool is_relevant(TradeSpeechType speech_type) const;

    /// Of the lineages whose first business the player has bought and seen.
    double CurrencySoftRate() const { return m_currency_soft_rate; }
    /// How much of the running second has passed.
    double MaturationPercent() const { return m_maturation_percent; }
    /// The affordable levels of all trades.
    int NumUpgradableTrades() const { return m_num_upgradable_trades; }
    double LastMaturationTime() const;

    void update(double time);
    bool upgrade(Trade* trade);
    void refresh();
    void reset();
    void reset_world();

    /// Pays nothing: it appends what that span earns to `results`.
    void time_warp(double seconds, std::vector<CurrencyDelta>* results) const;

private:
    static void unlock_if_due(Trel::WorldType world_type);
    void set_last_maturation_time(double time);
    void refresh_num_upgradable_trades();

    void add_listeners();
    void remove_listeners();
    void on_advisor_level_changed_listener(Advisor& advisor);
    void on_business_slot_unlocked_listener(BusinessSlot& slot);
    void on_player_rank_progress_changed_listener(Trel::WorldType world_type, int progress);

    std::vector<TradeDefinition> m_definitions;

    std::map<LineageType, std::unique_ptr<Trade>> m_trades;
    std::string_view m_save_key_last_maturation_time;
    double m_currency_soft_rate = 0;
    double m_maturation_percent = 0;
    int m_num_upgradable_trades = 0;
};

}  // namespace Trel
