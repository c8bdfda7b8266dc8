/*
 * Checks the economy's data assets against each other and logs an error for each rule that is
 * broken. check_production_data() loads the managers by type and hands each to its own check; the
 * one for businesses groups the rows by lineage and goes down to the single slot. Nothing is
 * returned or stopped, so one run can report many errors, and a check that needs a value must test
 * for it itself after complaining.
 */
#include "game/economy/production_check.h"

#include "engine/assets/resources.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_map_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/managers/data_import_manager.h"

namespace Trel {
namespace {

using Engine::enum_name;
using Engine::Resources;
using Rows = std::vector<const BusinessSlotDefinition*>;

// The complaint is built by the caller even when all is well. Since this neither throws nor
// returns a result, the code after a call runs in both cases.
void expect(bool is_sound, std::string_view subject, std::string_view complaint) {
    if (!is_sound) Ostrik::DebugManager::log_error(fmt::format("{}: {}", subject, complaint));
}

// An empty category accepts any row that exists.
void check_currency(const CurrencyManager& currencies, CurrencyType id, std::string_view category) {
    const auto row = std::ranges::find(currencies.Definitions(), id, &CurrencyDefinition::CurrencyType);
    const bool is_found = row != currencies.Definitions().end();
    expect(is_found, id.to_string(), "has no row");
    // There is no row to read from here on, only the end of the list.
    if (!is_found) return;
    expect(category.empty() || row->has_category(category), id.to_string(),
           fmt::format("lacks the category {}", category));
    // Only slot levels have to start at 0; the other currencies may start with an amount.
    if (category != CurrencyType::CATEGORY_BUSINESS) return;
    expect(std::ranges::all_of(row->AmountStart(), [](double level) { return level == 0; }), id.to_string(),
           "must start at 0");
}

void check_currencies(const CurrencyManager& currencies) {
    for (const auto& row : currencies.Definitions()) {
        expect(row.UniqueID() == row.CurrencyType().to_string(), row.UniqueID(), "the row's id is not its currency's");
        expect(row.AmountMax() > 0, row.UniqueID(), "the maximum must be above 0");
    }
    // Looks from the other side: each currency that a business row refers to must have a row in
    // this manager. Rows that share a lineage or a world repeat its check, so one missing row can
    // be logged several times.
    for (const auto& businesses : Resources::load_all<BusinessManager>("Managers/Business")) {
        for (const auto& row : businesses->SlotDefinitions()) {
            // Such a row has no currency to look up. check_businesses reports it.
            if (row.SlotID() == BusinessSlotID::Invalid) continue;
            check_currency(currencies, CurrencyType::get_currency_type(row.SlotID()), CurrencyType::CATEGORY_BUSINESS);
            check_currency(currencies, CurrencyType::get_currency_type(row.LineageType()),
                           CurrencyType::CATEGORY_LINEAGE);
            check_currency(currencies, CurrencyType::get_currency_soft_type(row.WorldType()),
                           CurrencyType::CATEGORY_SOFT);
            check_currency(currencies, CurrencyType::get_currency_advisor_type(row.WorldType()), {});
        }
    }
}

// `position` counts from 0 within the lineage. The first slot has none below it, so it must not
// ask for business levels as a price, but it has to grant some lineage currency to begin with. The
// first slot of a whole world is the one slot that may unlock without a requirement.
void check_slot(const BusinessSlotDefinition& row, int position, bool is_first_of_world) {
    const std::string name = enum_name(row.SlotID());
    expect(BusinessEnums::get_index_in_lineage(row.SlotID()) == position, name, "is out of order in its lineage");
    expect(row.ProductionAmount() > 0 && row.ProductionTimeBase() > 0, name, "needs an output and a cycle time");
    expect(row.PurchaseCostCurrencySoftAmount() > 0, name, "cannot be bought without a soft price");
    expect(position > 0 || row.PurchaseCurrencyBusinessAmount() == 0, name, "has no slot below to pay with");
    expect(position > 0 || row.UnlockCurrencyLineageAmount() > 0, name, "grants nothing to start its lineage with");
    expect(is_first_of_world || row.UnlockCurrencyBusinessAmount() > 0, name, "cannot unlock without a requirement");
    expect(!row.SpeedPerkPowerLevels().empty(), name, "has no speeds for its advisor");
    expect(row.Loadouts().size() >= 2, name, "needs two loadouts to choose from");
    for (const auto& loadout : row.Loadouts()) {
        for (const auto& perk : loadout.Perks())
            expect(perk.is_valid_perk_value(perk.PerkType(), perk.Value()), name,
                   "has the invalid loadout " + loadout.to_string());
    }
}

void check_lineage(LineageType lineage, const Rows& rows) {
    // Only position 0 of the lineage with index 0 counts as the first of its world.
    for (int position = 0; position < std::ssize(rows); ++position)
        check_slot(*rows[position], position, position == 0 && LineageEnums::get_lineage_index(lineage) == 0);

    const auto& businesses = BusinessEnums::LINEAGE_BUSINESS_IDS().at(lineage);
    // There must be at least one business more than slots. If each is used once, 3 slots and 4
    // businesses still leave two for the last slot, where 3 businesses would leave one.
    expect(rows.size() < businesses.size(), enum_name(lineage), "has too many slots to offer two businesses for each");

    const auto variant = WorldManager::create_variant_name("Default", LineageEnums::get_world(lineage));
    const auto advisors =
        Resources::load<AdvisorManager>(DataImportManager::get_resource_path<AdvisorManager>(variant));
    for (const auto business : businesses) {
        // The target list must hold this business and nothing else, so an advisor who speeds up
        // several does not count.
        const auto runs_it = [&](const AdvisorDefinition& advisor) {
            return advisor.PerkType() == PerkType::BusinessSpeed &&
                   advisor.PerkTargetTypes() == std::vector{enum_name(business)};
        };
        // Tests the pointer first: if the advisors cannot be loaded, each business is reported as
        // lacking one, and nothing is read through null.
        expect(advisors && std::ranges::any_of(advisors->Definitions(), runs_it), enum_name(business),
               "has no advisor");
    }
}

void check_businesses(const BusinessManager& businesses) {
    // Holds pointers to the manager's rows, not copies, so it is of use only while the manager
    // lives.
    Engine::OrderedMap<LineageType, Rows> lineages;
    for (const auto& row : businesses.SlotDefinitions()) {
        expect(!row.UniqueID().empty() && row.SlotID() != BusinessSlotID::Invalid, businesses.Name(),
               "a row has no id");
        // A row that lacks only its unique id has been reported but is still checked with its
        // lineage.
        if (row.SlotID() != BusinessSlotID::Invalid) lineages[row.LineageType()].push_back(&row);
    }
    int position = 0;
    for (const auto& [lineage, rows] : lineages) {
        // The position moves on whether or not the lineage fits, so one gap is reported for those
        // after it too: indices 0, 2, 3 give two errors.
        expect(LineageEnums::get_lineage_index(lineage) == position++, enum_name(lineage),
               "is out of order in its world");
        check_lineage(lineage, rows);
    }
}

// Ranks must run 1, 2, 3 and so on in the order of the rows. After a gap the count does not catch
// up, so 1, 2, 4, 5 is reported for both 4 and 5.
void check_ranks(const PlayerRankManager& ranks) {
    expect(!ranks.Definitions().empty(), ranks.Name(), "has no ranks");
    int rank = 0;
    for (const auto& row : ranks.Definitions())
        expect(row.Rank() == ++rank, ranks.Name(), fmt::format("rank {} is out of order", row.Rank()));
}

void check_maps(const LineageMapManager& maps) {
    for (const auto& lineage : maps.Lineages()) {
        // BundleLabels() leaves out empty labels, so the sizes differ as soon as one map has none.
        // The lineage is reported once, however many are missing.
        expect(lineage.BundleLabels().size() == lineage.m_maps.size(), enum_name(lineage.m_lineage_type),
               "a map without a label is never shown");
    }
}

}  // namespace

// Each kind of manager is checked by itself, and their order does not matter. A kind of which
// nothing is found is passed over without an error.
void check_production_data() {
    for (const auto& currencies : Resources::load_all<CurrencyManager>("")) check_currencies(*currencies);
    for (const auto& businesses : Resources::load_all<BusinessManager>("Managers/Business"))
        check_businesses(*businesses);
    for (const auto& ranks : Resources::load_all<PlayerRankManager>("Managers/PlayerRank")) check_ranks(*ranks);
    for (const auto& maps : Resources::load_all<LineageMapManager>("Managers/Lineage")) check_maps(*maps);
}

}  // namespace Trel
