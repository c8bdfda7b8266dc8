/*
 * Looks up interface colours in the `TrelColors` asset by currency, world or advisor rarity. A
 * currency is first turned into a key and then sought in a map built from the asset's list, while
 * worlds are sought in the lists themselves. Lookups that return a colour give magenta when the
 * asset, the entry or the rarity is missing, so callers need no check; those that return a pointer
 * give null. The `describe` functions name the fields for the engine's reflection.
 */
#include "game/content/colors/trel_colors.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {
namespace {

using Engine::Color;

// Currencies of the three groups share one entry under the group's key, so one entry colours all
// lineage currencies, and an entry under such a currency's own name is not consulted. Other
// currencies use their own name.
std::string_view color_key(CurrencyType currency) {
    if (CurrencyType::is_lineage_currency(currency)) return TrelColors::COLOR_KEY_CURRENCY_LINEAGE;
    if (CurrencyType::is_advisor_duplicate_currency(currency)) return TrelColors::COLOR_KEY_CURRENCY_ADVISOR_DUPLICATE;
    if (CurrencyType::is_time_warp_currency(currency)) return TrelColors::COLOR_KEY_CURRENCY_TIME_WARP;
    return currency.to_string();
}

// Takes the first entry for the world, where the currency table keeps the last of two. The pointer
// leads into the vector and holds only while that list is unchanged.
template <class Entry>
const Entry* find_world(const std::vector<Entry>& entries, WorldType world) {
    const auto found = std::ranges::find(entries, world, &Entry::m_world_type);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

void RarityColors::describe(Engine::TypeInfo<RarityColors>& type) {
    type.field("m_common", &RarityColors::m_common)
        .field("m_rare", &RarityColors::m_rare)
        .field("m_epic", &RarityColors::m_epic)
        .field("m_legendary", &RarityColors::m_legendary)
        .field("m_event", &RarityColors::m_event);
}

void WorldRarityColors::describe(Engine::TypeInfo<WorldRarityColors>& type) {
    type.field("m_world_type", &WorldRarityColors::m_world_type)
        .field("m_advisor_rarity_background", &WorldRarityColors::m_advisor_rarity_background)
        .field("m_advisor_rarity_icon_background", &WorldRarityColors::m_advisor_rarity_icon_background)
        .field("m_advisor_rarity_label", &WorldRarityColors::m_advisor_rarity_label)
        .field("m_advisor_rarity_label_header", &WorldRarityColors::m_advisor_rarity_label_header)
        .field("m_business_locked_label", &WorldRarityColors::m_business_locked_label)
        .field("m_business_locked_label_outline", &WorldRarityColors::m_business_locked_label_outline)
        .field("m_trade_locked", &WorldRarityColors::m_trade_locked)
        .field("m_trade_locked_outline", &WorldRarityColors::m_trade_locked_outline)
        .field("m_trade_profits", &WorldRarityColors::m_trade_profits)
        .field("m_trade_progress_back", &WorldRarityColors::m_trade_progress_back)
        .field("m_trade_sprite_layout_back", &WorldRarityColors::m_trade_sprite_layout_back)
        .field("m_trade_sprite_layout_header", &WorldRarityColors::m_trade_sprite_layout_header)
        .field("m_trade_sprite_layout_left", &WorldRarityColors::m_trade_sprite_layout_left)
        .field("m_trade_sprite_layout_right", &WorldRarityColors::m_trade_sprite_layout_right);
}

void CurrencyColors::describe(Engine::TypeInfo<CurrencyColors>& type) {
    type.field("m_currency", &CurrencyColors::m_currency)
        .field("m_card_label", &CurrencyColors::m_card_label)
        .field("m_card_label_outline", &CurrencyColors::m_card_label_outline)
        .field("m_label", &CurrencyColors::m_label)
        .field("m_label_outline", &CurrencyColors::m_label_outline);
}

void WorldColor::describe(Engine::TypeInfo<WorldColor>& type) {
    type.field("m_world_type", &WorldColor::m_world_type).field("m_color", &WorldColor::m_color);
}

void TrelColors::describe(Engine::TypeInfo<TrelColors>& type) {
    type.base<Engine::DataAsset>()
        .field("m_world_rarity_colors", &TrelColors::m_world_rarity_colors)
        .field("m_currency_colors", &TrelColors::m_currency_colors)
        .field("m_more_button", &TrelColors::m_more_button)
        .field("m_hud_currency_advisor", &TrelColors::m_hud_currency_advisor)
        .field("m_hud_currency_festival_advisor", &TrelColors::m_hud_currency_festival_advisor);
}

const std::map<std::string, CurrencyColors, std::less<>>& TrelColors::CurrencyColorTable() {
    // Needs the asset to be loaded: `get_colors` checks `Data()` before it comes here, and a
    // direct caller has to do the same.
    if (!s_currency_color_table) {
        auto& table = s_currency_color_table.emplace();
        // Entries are copied, so later changes to the asset's list do not reach a table already
        // built.
        for (const CurrencyColors& entry : Data()->m_currency_colors) table.insert_or_assign(entry.m_currency, entry);
    }
    return *s_currency_color_table;
}

const CurrencyColors* TrelColors::get_colors(CurrencyType currency) {
    if (!Data() || !currency.IsValid()) return nullptr;
    const auto& table = CurrencyColorTable();
    // The map's std::less<> lets it compare with a string_view directly, without building a
    // std::string for each lookup.
    const auto found = table.find(color_key(currency));
    return found == table.end() ? nullptr : &found->second;
}

Color TrelColors::get_color_label(CurrencyType currency, bool is_card) {
    const auto* colors = get_colors(currency);
    if (!colors) return Color::MAGENTA;
    return is_card ? colors->m_card_label : colors->m_label;
}

Color TrelColors::get_color_label_outline(CurrencyType currency, bool is_card) {
    const auto* colors = get_colors(currency);
    if (!colors) return Color::MAGENTA;
    return is_card ? colors->m_card_label_outline : colors->m_label_outline;
}

Color TrelColors::get_color_hud_currency_advisor_label(CurrencyType currency) {
    if (!Data()) return Color::MAGENTA;
    // Every currency but the festival advisor's gets the general advisor colour, an invalid one
    // included.
    const bool is_festival = currency == CurrencyType::CURRENCY_FESTIVAL_ADVISOR;
    return is_festival ? Data()->m_hud_currency_festival_advisor : Data()->m_hud_currency_advisor;
}

const WorldRarityColors* TrelColors::get_world_rarity_colors(WorldType world) {
    return Data() ? find_world(Data()->m_world_rarity_colors, world) : nullptr;
}

const WorldRarityColors& TrelColors::of(WorldType world) {
    // Static, because the function returns a reference that must outlive the call; its default
    // fields supply the magenta.
    static const WorldRarityColors MISSING;
    const auto* colors = get_world_rarity_colors(world);
    return colors ? *colors : MISSING;
}

Color TrelColors::get_color(const RarityColors& colors, AdvisorRarityType rarity) {
    switch (rarity) {
        case AdvisorRarityType::Common: return colors.m_common;
        case AdvisorRarityType::Rare: return colors.m_rare;
        case AdvisorRarityType::Epic: return colors.m_epic;
        case AdvisorRarityType::Legendary: return colors.m_legendary;
        case AdvisorRarityType::Event: return colors.m_event;
        // Catches a rarity without a case of its own, so a newly added one shows as magenta until
        // it gets a field and a case.
        default: return Color::MAGENTA;
    }
}

// Has a list of its own, so a world may have rarity colours and still lack this one.
Color TrelColors::get_color_more_button(WorldType world) {
    const auto* entry = Data() ? find_world(Data()->m_more_button, world) : nullptr;
    return entry ? entry->m_color : Color::MAGENTA;
}

std::string TrelColors::format_color(WorldType world, AdvisorRarityType rarity, std::string_view text) {
    const Color color = get_color_label(world, rarity);
    // Without the clamp, a channel above 1 could need three digits and a negative one a sign, and
    // either would break the six-digit form.
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
    return fmt::format("[{:02X}{:02X}{:02X}]{}[-]", byte(color.r), byte(color.g), byte(color.b), text);
}

}  // namespace Trel
