#pragma once

#include <string>

#include "engine/core/event.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/currencies/currency_type.h"

namespace Trel {

class BusinessSlot;
class Currency;

/// Which lineages are unlocked in each world, and what they are called. Unknown lineages have empty names.
class LineageManager {
public:
    static constexpr std::string_view MAP_LOCALIZATION_KEY_DISPLAY_NAME = "DISPLAY_NAME_CITY_LINEAGE_{0}_{1}";
    static constexpr std::string_view MAP_RESOURCE_PATH_FESTIVAL =
        "Assets/DLC/Festivals/{1}/Art/Maps/WorldObjects/WorldObjectMap{1}_{0}";
    static constexpr std::string_view SPRITE_NAME_TRANSPORT_PROFIT_BOOST = "SpriteVehicleProfitBoost";

    /// When a lineage opens, and again when its first slot does.
    static inline Engine::Event<WorldType, LineageType> on_lineage_unlocked_event;

    static void setup();

    /// At the current rank.
    static bool is_unlocked(WorldType world, LineageType lineage);
    static bool has_ever_unlocked(WorldType world, LineageType lineage);
    static LineageType get_highest_unlocked_lineage(WorldType world);
    static LineageType get_highest_ever_unlocked_lineage(WorldType world);
    static void set_highest_unlocked_lineage(WorldType world, LineageType lineage);
    static void set_highest_ever_unlocked_lineage(WorldType world, LineageType lineage);

    static bool can_unlock(WorldType world, LineageType lineage);
    /// Its requirement is held, whatever the rank.
    static bool is_lineage_ready(WorldType world, LineageType lineage);
    /// Takes the requirement, the first time only.
    static bool unlock_lineage(WorldType world, LineageType lineage);

    static void prestige(WorldType world) { set_highest_unlocked_lineage(world, LineageType::Lineage00); }
    static void reset_world(WorldType world);

    static CurrencyType get_currency(LineageType lineage);

    /// The one whose name and icon it bears: the regional brands swap two.
    static LineageType get_display_lineage(LineageType lineage);
    static std::string get_display_name(LineageType lineage);
    static std::string get_sprite_name(LineageType lineage);
    static std::string get_transport_sprite_name(LineageType lineage);
    static std::string get_mystery_business_sprite_name(LineageType lineage);
    static std::string get_map_display_name(WorldType world, LineageType lineage, int rank);
    static ResourceID get_map_resource_id(WorldType world, LineageType lineage, int rank);

private:
    template <class T>
    using PerLineage = Engine::OrderedMap<LineageType, T>;
    using SaveKeys = Engine::OrderedMap<WorldType, std::string>;

    static void add_names(WorldType world, LineageType lineage);
    static void on_business_unlocked_listener(BusinessSlot& slot);
    static void on_lineage_currency_change_listener(Currency& currency, double delta, std::string_view source);

    static inline PerLineage<CurrencyType> s_currency_types;
    static inline PerLineage<std::string> s_display_name_localization_key;
    static inline PerLineage<std::string> s_sprite_name;
    static inline PerLineage<std::string> s_transport_sprite_names;
    static inline PerLineage<std::string> s_mystery_business_sprite_names;
    static inline SaveKeys s_save_keys_highest_unlocked_lineage;
    static inline SaveKeys s_save_keys_highest_ever_unlocked_lineage;
};

}  // namespace Trel
