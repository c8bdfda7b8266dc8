/*
 * Defines the colour asset and the static lookups over it. The structs are its rows: one kind per
 * world, one per currency or group of currencies, and one that ties a world to a single colour.
 * Getters by world go through `of`, which gives a full row even for an unknown world, and then
 * read a field or pass a rarity set to `get_color`. Getters by currency go through `get_colors`
 * and a table that is filled once from the asset.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/currencies/currency_type.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

// One colour for each advisor rarity. A new rarity needs a field here, a line in `describe` and a
// case in `TrelColors::get_color`.
struct RarityColors {
    static void describe(Engine::TypeInfo<RarityColors>& type);

    Engine::Color m_common = Engine::Color::MAGENTA;
    Engine::Color m_rare = Engine::Color::MAGENTA;
    Engine::Color m_epic = Engine::Color::MAGENTA;
    Engine::Color m_legendary = Engine::Color::MAGENTA;
    Engine::Color m_event = Engine::Color::MAGENTA;
};

// One world's row. If two rows name the same world, the first is used. A default-made row doubles
// as the answer for a world that has none, so a new colour field should start as magenta too.
struct WorldRarityColors {
    static void describe(Engine::TypeInfo<WorldRarityColors>& type);

    // A row left at Invalid is found only by a lookup for Invalid.
    WorldType m_world_type = WorldType::Invalid;
    // These four sets vary by rarity and are read through `get_color`; the fields after them hold
    // one colour for the whole world.
    RarityColors m_advisor_rarity_background;
    RarityColors m_advisor_rarity_icon_background;
    RarityColors m_advisor_rarity_label;
    RarityColors m_advisor_rarity_label_header;
    Engine::Color m_business_locked_label = Engine::Color::MAGENTA;
    Engine::Color m_business_locked_label_outline = Engine::Color::MAGENTA;
    Engine::Color m_trade_locked = Engine::Color::MAGENTA;
    Engine::Color m_trade_locked_outline = Engine::Color::MAGENTA;
    Engine::Color m_trade_profits = Engine::Color::MAGENTA;
    Engine::Color m_trade_progress_back = Engine::Color::MAGENTA;
    Engine::Color m_trade_sprite_layout_back = Engine::Color::MAGENTA;
    Engine::Color m_trade_sprite_layout_header = Engine::Color::MAGENTA;
    Engine::Color m_trade_sprite_layout_left = Engine::Color::MAGENTA;
    Engine::Color m_trade_sprite_layout_right = Engine::Color::MAGENTA;
};

// Two pairs of label and outline: the getters' `is_card` picks the card pair when true and the
// plain pair when false.
struct CurrencyColors {
    static void describe(Engine::TypeInfo<CurrencyColors>& type);

    /// A currency, or the key of a group.
    std::string m_currency;
    Engine::Color m_card_label = Engine::Color::MAGENTA;
    Engine::Color m_card_label_outline = Engine::Color::MAGENTA;
    Engine::Color m_label = Engine::Color::MAGENTA;
    Engine::Color m_label_outline = Engine::Color::MAGENTA;
};

// A world with a single colour, as the more button needs; the first entry for a world counts.
struct WorldColor {
    static void describe(Engine::TypeInfo<WorldColor>& type);

    WorldType m_world_type = WorldType::Invalid;
    Engine::Color m_color = Engine::Color::MAGENTA;
};

/// The colours of each world's rarities and trades, and of the currencies. What is missing is magenta, so that it
/// shows.
class TrelColors : public ManagerScriptable<TrelColors> {
public:
    using Color = Engine::Color;

    // Keys that stand for whole groups of currencies. An entry's `m_currency` must match them
    // exactly, case included, or the group falls back to magenta.
    static constexpr std::string_view COLOR_KEY_CURRENCY_LINEAGE = "CurrencyLineage";
    static constexpr std::string_view COLOR_KEY_CURRENCY_ADVISOR_DUPLICATE = "CurrencyAdvisorDuplicate";
    static constexpr std::string_view COLOR_KEY_CURRENCY_TIME_WARP = "CurrencyTimeWarp";

    static void describe(Engine::TypeInfo<TrelColors>& type);

    // Null without the asset, for an invalid currency or for one without an entry. The pointer
    // leads into the cached table, not into the asset.
    static const CurrencyColors* get_colors(CurrencyType currency);
    /// By currency key, built on the first lookup after the set-up and never again; of two entries with one key, the
    /// later holds.
    static const std::map<std::string, CurrencyColors, std::less<>>& CurrencyColorTable();
    static Color get_color_label(CurrencyType currency, bool is_card);
    static Color get_color_label_outline(CurrencyType currency, bool is_card);
    static Color get_color_hud_currency_advisor_label(CurrencyType currency);

    // Gives null for a world without a row, unlike the colour getters below, so the caller must
    // check.
    static const WorldRarityColors* get_world_rarity_colors(WorldType world);
    static Color get_color(const RarityColors& colors, AdvisorRarityType rarity);
    static Color get_color_background(WorldType world, AdvisorRarityType rarity) {
        return get_color(of(world).m_advisor_rarity_background, rarity);
    }
    static Color get_color_icon_background(WorldType world, AdvisorRarityType rarity) {
        return get_color(of(world).m_advisor_rarity_icon_background, rarity);
    }
    // Shares its name with the lookup by currency; the argument types choose between them.
    // `format_color` takes its colour from this one.
    static Color get_color_label(WorldType world, AdvisorRarityType rarity) {
        return get_color(of(world).m_advisor_rarity_label, rarity);
    }
    static Color get_color_label_header(WorldType world, AdvisorRarityType rarity) {
        return get_color(of(world).m_advisor_rarity_label_header, rarity);
    }

    static Color get_color_business_locked_label(WorldType world) { return of(world).m_business_locked_label; }
    static Color get_color_business_locked_label_outline(WorldType world) {
        return of(world).m_business_locked_label_outline;
    }
    static Color get_color_trade_locked(WorldType world) { return of(world).m_trade_locked; }
    static Color get_color_trade_locked_outline(WorldType world) { return of(world).m_trade_locked_outline; }
    static Color get_color_trade_profits(WorldType world) { return of(world).m_trade_profits; }
    static Color get_color_trade_progress_back(WorldType world) { return of(world).m_trade_progress_back; }
    static Color get_color_trade_sprite_layout_back(WorldType world) { return of(world).m_trade_sprite_layout_back; }
    static Color get_color_trade_layout_header(WorldType world) { return of(world).m_trade_sprite_layout_header; }
    static Color get_color_trade_sprite_layout_left(WorldType world) { return of(world).m_trade_sprite_layout_left; }
    static Color get_color_trade_sprite_layout_right(WorldType world) { return of(world).m_trade_sprite_layout_right; }
    // Reads `m_more_button` rather than the world's rarity row.
    static Color get_color_more_button(WorldType world);

    /// The text, marked up in the rarity's label colour.
    static std::string format_color(WorldType world, AdvisorRarityType rarity, std::string_view text);

private:
    /// All magenta for a world without an entry.
    static const WorldRarityColors& of(WorldType world);

    // Optional, so that a table built from an empty list differs from one not built yet; a plain
    // map would be filled anew at each lookup in that case.
    static inline std::optional<std::map<std::string, CurrencyColors, std::less<>>> s_currency_color_table;

    std::vector<WorldRarityColors> m_world_rarity_colors;
    // Order matters here as in the world lists, but the other way round: a later entry replaces an
    // earlier one with the same key.
    std::vector<CurrencyColors> m_currency_colors;
    std::vector<WorldColor> m_more_button;
    // These two lie outside the currency table and are read directly by
    // `get_color_hud_currency_advisor_label`.
    Color m_hud_currency_advisor = Color::MAGENTA;
    Color m_hud_currency_festival_advisor = Color::MAGENTA;
};

}  // namespace Trel
