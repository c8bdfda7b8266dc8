/*
 * Tracks how far the player has come in each world with two saved marks: the highest lineage
 * unlocked now and the highest ever unlocked. Lineages up to a mark count as unlocked, so checks
 * compare enum values and need no list. The marks move through `unlock_lineage` and the listener
 * for unlocked business slots, and both raise `on_lineage_unlocked_event` afterwards. A change of
 * a lineage's currency can also lead to an unlock. `setup` has to run first, as it fills the save
 * keys and name tables that the other methods look up.
 */
#include "game/economy/lineages/lineage_manager.h"

#include "engine/kit/localization.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_map_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"

namespace Trel {
namespace {

// Two digits, counted within the world: "03" for Lineage03 but "02" for LineageF06_02. Names that
// must differ between worlds need the world added.
std::string index_text(LineageType lineage) {
    return fmt::format("{:02}", LineageEnums::get_lineage_index(lineage));
}

bool is_in_world(WorldType world, LineageType lineage) {
    // An invalid lineage has the world Invalid, so without the first test the two would match.
    return world != WorldType::Invalid && LineageEnums::get_world(lineage) == world;
}

BusinessSlot* first_slot(WorldType world, LineageType lineage) {
    const auto& businesses = BusinessManager::get_world_specific(world);
    return businesses ? businesses->get_lineage_unlock_slot(lineage) : nullptr;
}

LineageType read_lineage(const std::string* key, WorldType world) {
    // With nothing saved, the world's first lineage counts as unlocked. `setup` stores keys just
    // for worlds in WORLD_LINEAGES, whose lists hold at least one lineage, so `front` has an
    // element. No key gives Invalid, which lies below every lineage.
    return key ? SaveSystem::get_enum(*key, LineageEnums::get_lineages(world).front()) : LineageType::Invalid;
}

}  // namespace

void LineageManager::setup() {
    // Removing each listener before adding it keeps a repeated `setup` from registering it twice,
    // which would handle each event twice.
    BusinessSlot::on_business_unlocked_event.unsubscribe(&on_business_unlocked_listener);
    BusinessSlot::on_business_unlocked_event.subscribe(&on_business_unlocked_listener);
    Currency::remove_category_change_listener(CurrencyType::CATEGORY_LINEAGE, &on_lineage_currency_change_listener);
    Currency::add_category_change_listener(CurrencyType::CATEGORY_LINEAGE, &on_lineage_currency_change_listener);

    for (const auto& [world, lineages] : LineageEnums::WORLD_LINEAGES()) {
        const auto name = Engine::enum_name(world);
        s_save_keys_highest_unlocked_lineage[world] = fmt::format("LineageManager::HighestUnlockedLineage{}", name);
        s_save_keys_highest_ever_unlocked_lineage[world] =
            fmt::format("LineageManager::HighestEverUnlockedLineage{}", name);
        for (const auto lineage : lineages) add_names(world, lineage);
    }
    if (const auto maps = LineageMapManager::load_manager()) maps->setup();
}

void LineageManager::add_names(WorldType world, LineageType lineage) {
    const std::string index = index_text(lineage);
    const std::string world_prefix = world == WorldType::Main ? "" : fmt::format("{}_", Engine::enum_name(world));
    s_currency_types[lineage] = CurrencyType::get_currency_type(lineage);
    s_display_name_localization_key[lineage] =
        "DISPLAY_NAME_" + StringHelper::pascal_to_snake(Engine::enum_name(lineage));
    s_sprite_name[lineage] = "Icon_LineageContinent" + index;
    s_transport_sprite_names[lineage] = "SpriteVehicle" + index;
    // The one name here that carries the world: Lineage03 ends in "Lineage03" and LineageF06_02 in
    // "LineageF06_02". The two sprites above use the index alone, so worlds share them.
    s_mystery_business_sprite_names[lineage] = "IconQuest_UnknownBusiness_Lineage" + world_prefix + index;
}

bool LineageManager::is_unlocked(WorldType world, LineageType lineage) {
    // With Lineage02 as the mark, Lineage00 to Lineage02 are unlocked and Lineage03 isn't. Invalid
    // is -1 and would pass the comparison, hence the separate test. The lineage must belong to the
    // world, because values of different worlds compare too: each main lineage lies below the
    // festival ones.
    return lineage != LineageType::Invalid && lineage <= get_highest_unlocked_lineage(world);
}

bool LineageManager::has_ever_unlocked(WorldType world, LineageType lineage) {
    return lineage != LineageType::Invalid && lineage <= get_highest_ever_unlocked_lineage(world);
}

LineageType LineageManager::get_highest_unlocked_lineage(WorldType world) {
    return read_lineage(s_save_keys_highest_unlocked_lineage.get(world), world);
}

LineageType LineageManager::get_highest_ever_unlocked_lineage(WorldType world) {
    return read_lineage(s_save_keys_highest_ever_unlocked_lineage.get(world), world);
}

void LineageManager::set_highest_unlocked_lineage(WorldType world, LineageType lineage) {
    if (const auto* key = s_save_keys_highest_unlocked_lineage.get(world)) SaveSystem::set_enum(*key, lineage);
}

void LineageManager::set_highest_ever_unlocked_lineage(WorldType world, LineageType lineage) {
    if (const auto* key = s_save_keys_highest_ever_unlocked_lineage.get(world)) SaveSystem::set_enum(*key, lineage);
}

bool LineageManager::can_unlock(WorldType world, LineageType lineage) {
    const auto* slot = first_slot(world, lineage);
    // Unlike `is_lineage_ready`, this asks for the player's rank and not whether the slot itself
    // is still locked.
    return slot && !is_unlocked(world, lineage) && PlayerRankManager::get_rank(world) >= slot->UnlockRank() &&
           CurrencyManager::has_amount(slot->UnlockRequirement());
}

bool LineageManager::is_lineage_ready(WorldType world, LineageType lineage) {
    const auto* slot = first_slot(world, lineage);
    return slot && !is_unlocked(world, lineage) && slot->IsLocked() &&
           CurrencyManager::has_amount(slot->UnlockRequirement());
}

bool LineageManager::unlock_lineage(WorldType world, LineageType lineage) {
    const auto* slot = first_slot(world, lineage);
    // Lineages unlock in order. For a world's first lineage the previous one is 0, which passes as
    // unlocked. Rank isn't checked here; `can_unlock` does that.
    if (!slot || is_unlocked(world, lineage) || !is_unlocked(world, LineageEnums::get_previous(world, lineage)))
        return false;

    const bool is_first_time = !has_ever_unlocked(world, lineage);
    // The requirement is paid once per lineage, on the first unlock; later ones are free. If the
    // payment fails, nothing has changed yet. As `remove_amount` refuses an amount of 0, a first
    // unlock needs a requirement above 0.
    if (is_first_time && !CurrencyManager::remove_amount(slot->UnlockRequirement())) return false;
    // Credited on repeated unlocks as well as on the first.
    CurrencyManager::add_amount(slot->UnlockCost());

    set_highest_unlocked_lineage(world, lineage);
    // Written just on a first unlock, so that regaining Lineage01 can't lower a mark that already
    // stands at Lineage04.
    if (is_first_time) set_highest_ever_unlocked_lineage(world, lineage);
    // Raised after both marks are saved, so listeners that ask for the state see the lineage as
    // unlocked.
    on_lineage_unlocked_event.raise(world, lineage);
    return true;
}

void LineageManager::reset_world(WorldType world) {
    for (const auto* keys : {&s_save_keys_highest_unlocked_lineage, &s_save_keys_highest_ever_unlocked_lineage}) {
        // With its keys gone, the world reads as new: both marks fall back to its first lineage.
        if (const auto* key = keys->get(world)) SaveSystem::delete_key<LineageType>(*key);
    }
}

CurrencyType LineageManager::get_currency(LineageType lineage) {
    return s_currency_types.value_or(lineage);
}

LineageType LineageManager::get_display_lineage(LineageType lineage) {
    if (ThemeManagerTrel::IsVorskZuvo()) return lineage;
    // Outside that theme Lineage00 and Lineage03 trade places, but only in what is shown: the
    // display name, the icon and the map name. Progress, currencies, vehicles and map resources
    // keep the real lineage.
    if (lineage == LineageType::Lineage00) return LineageType::Lineage03;
    return lineage == LineageType::Lineage03 ? LineageType::Lineage00 : lineage;
}

std::string LineageManager::get_display_name(LineageType lineage) {
    const auto* key = s_display_name_localization_key.get(get_display_lineage(lineage));
    return key ? Engine::Localization::Get(*key) : "";
}

std::string LineageManager::get_sprite_name(LineageType lineage) {
    return s_sprite_name.value_or(get_display_lineage(lineage));
}

std::string LineageManager::get_transport_sprite_name(LineageType lineage) {
    // While a boost runs in the lineage's world, all of its lineages show the same vehicle.
    if (ProfitBoostManager::is_active(LineageEnums::get_world(lineage)))
        return std::string(SPRITE_NAME_TRANSPORT_PROFIT_BOOST);
    return s_transport_sprite_names.value_or(lineage);
}

std::string LineageManager::get_mystery_business_sprite_name(LineageType lineage) {
    return s_mystery_business_sprite_names.value_or(lineage);
}

std::string LineageManager::get_map_display_name(WorldType world, LineageType lineage, int rank) {
    const auto shown = get_display_lineage(lineage);
    if (!is_in_world(world, shown)) return {};
    // The key takes the index of the shown lineage and the rank in three digits, so rank 7 goes in
    // as "007".
    return Engine::Localization::Get(
        Engine::format(MAP_LOCALIZATION_KEY_DISPLAY_NAME, index_text(shown), fmt::format("{:03}", rank)));
}

ResourceID LineageManager::get_map_resource_id(WorldType world, LineageType lineage, int rank) {
    if (rank <= 0 || !is_in_world(world, lineage)) return {};
    if (world == WorldType::Main) return LineageMapManager::Data()->get_map_resource_id(lineage, rank);
    // Festival maps don't vary by rank: the path takes just the index and the world's name.
    return {Engine::format(MAP_RESOURCE_PATH_FESTIVAL, index_text(lineage), std::string(Engine::enum_name(world))),
            ".prefab"};
}

void LineageManager::on_business_unlocked_listener(BusinessSlot& slot) {
    const auto world = slot.WorldType();
    const auto lineage = slot.LineageType();
    // Only the slot that opens a lineage counts, and it is told by its address; other slots of the
    // lineage are ignored.
    if (first_slot(world, lineage) != &slot) return;
    // Each mark is tested on its own, because after a restart of progress the current one may lag
    // behind the highest ever. Testing first also keeps a mark from being lowered.
    if (!is_unlocked(world, lineage)) set_highest_unlocked_lineage(world, lineage);
    if (!has_ever_unlocked(world, lineage)) set_highest_ever_unlocked_lineage(world, lineage);
    // Raised even if the lineage was unlocked before, for instance through `unlock_lineage`, so
    // listeners must cope with hearing of the same lineage again.
    on_lineage_unlocked_event.raise(world, lineage);
}

// After a prestige the lineages that the player once had come back by themselves.
void LineageManager::on_lineage_currency_change_listener(Currency& currency, double, std::string_view) {
    const auto lineage = CurrencyType::get_lineage_type(currency.CurrencyType());
    const auto world = LineageEnums::get_world(lineage);
    // Only the currency of the highest unlocked lineage can open the next one. The test for
    // Invalid is needed because the world of an invalid lineage has no save key, so its mark reads
    // as Invalid too and would match.
    if (lineage == LineageType::Invalid || lineage != get_highest_unlocked_lineage(world)) return;
    const auto next = LineageEnums::get_next(world, lineage);
    // A lineage never unlocked before is left for an explicit unlock. After the world's last
    // lineage `next` is 0, which passes the first test, but `can_unlock` rejects it as already
    // unlocked.
    if (has_ever_unlocked(world, next) && can_unlock(world, next)) unlock_lineage(world, next);
}

}  // namespace Trel
