#pragma once

#include <gtest/gtest.h>

#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Testing {

/// The economy's managers over the small worlds of content/economy, on a virtual clock. The main world has three slots
/// in its first lineage and two in its second, and ten ranks; the festival F08 has two slots and three ranks.
/// Quests, the shop and the festival calendar are left for those who need them to set up.
class Economy {
public:
    Economy();

    /// Hides the data asset at `path` behind this one. Call it before `start`.
    void put_data(std::string_view path, std::string_view xml) const;

    /// Loads the save, if there is one, sets up the main world and runs the first tick.
    static void start();
    static void setup_world(Trel::WorldType world);

    /// Runs frames of `step` seconds, with their routines, and ticks the current world in each.
    static void play(double seconds, double step = 0.125);
    /// Goes to the background for that long, and runs the first frame after.
    static void away(double seconds);
    static void save();

    static double amount(Trel::CurrencyType currency) { return Trel::CurrencyManager::get_amount(currency); }
    static void give(Trel::CurrencyType currency, double amount) {
        Trel::CurrencyManager::add_amount(currency, amount, "Test");
    }

    static Trel::BusinessManager& businesses() { return *Trel::BusinessManager::CurrentWorldSpecific(); }
    static Trel::PlayerRankManager& ranks() { return *Trel::PlayerRankManager::CurrentWorldSpecific(); }
    static Trel::BusinessSlot& slot(Trel::BusinessSlotID id);

    /// Opens the slot, whatever it asks for, with the business of the same number and a loadout that changes nothing.
    static Trel::BusinessSlot& build(Trel::BusinessSlotID id, double level = 1);
    static Trel::BusinessSlot& automate(Trel::BusinessSlot& slot);

private:
    Sandbox m_sandbox;
};

class EconomyFixture : public ::testing::Test, public Economy {
protected:
    /// Override it to put data in place first, or to start later.
    void SetUp() override { start(); }

    LogCapture m_log;
};

}  // namespace Testing
