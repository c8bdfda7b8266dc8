/*
 * Builds the sprite names, colour labels and localization keys of a rarity from a prefix and the
 * rarity's two-digit position in RARITY_TYPES. The texts go through name_for, which yields the
 * empty text for a rarity not in that list, so callers can test for empty instead of checking the
 * rarity first. Reordering the list would change the assets and keys that are looked up.
 */
#include "game/economy/advisors/advisor_enums.h"

#include "engine/kit/localization.h"
#include "game/content/colors/trel_colors.h"
#include "game/economy/advisors/advisor.h"
#include "game/spine/collections/collection_helper.h"

namespace Trel {

namespace {

// Rare is at index 1, so "IconCardRarity" with the suffix "_Large" gives "IconCardRarity01_Large".
std::string name_for(AdvisorRarityType rarity_type, std::string_view prefix, std::string_view suffix = {}) {
    const int index = AdvisorEnums::get_index(rarity_type);
    return index < 0 ? "" : fmt::format("{}{:02}{}", prefix, index, suffix);
}

}  // namespace

const std::map<AdvisorRarityType, std::string>& AdvisorEnums::SPRITE_LABEL_RARITY() {
    // Filled on the first call and shared afterwards; Invalid has no entry.
    static const auto s_sprites = [] {
        std::map<AdvisorRarityType, std::string> sprites;
        for (const auto rarity : RARITY_TYPES) sprites[rarity] = name_for(rarity, "SpriteLabelRarity");
        return sprites;
    }();
    return s_sprites;
}

int AdvisorEnums::get_index(AdvisorRarityType rarity_type) {
    return CollectionHelper::index_of(RARITY_TYPES, rarity_type);
}

std::string AdvisorEnums::get_numeric_id(AdvisorRarityType rarity_type) {
    return name_for(rarity_type, "");
}

std::string AdvisorEnums::get_frame_sprite_name(AdvisorRarityType rarity_type) {
    return name_for(rarity_type, "SpriteAdvisorRarityFrame");
}

std::string AdvisorEnums::get_sprite_name(AdvisorRarityType rarity_type) {
    return name_for(rarity_type, "IconCardRarity");
}

std::string AdvisorEnums::get_sprite_large_name(AdvisorRarityType rarity_type) {
    return name_for(rarity_type, "IconCardRarity", "_Large");
}

std::string AdvisorEnums::get_rarity_color_id_label(AdvisorRarityType rarity_type) {
    // That leaves labels 01 to 03, for Rare, Epic and Legendary.
    if (rarity_type == AdvisorRarityType::Common || rarity_type == AdvisorRarityType::Event) return {};
    return name_for(rarity_type, "C_LabelAdvisorCardRarity");
}

std::string AdvisorEnums::get_num_rarity_localization_key(AdvisorRarityType rarity_type) {
    return name_for(rarity_type, "PHRASE_NUM_RARITY_");
}

std::string AdvisorEnums::get_advisor_rarity_localization_key(AdvisorRarityType rarity_type, double count) {
    // Only a count of exactly 1 takes the singular; 0 and 1.5 take the plural.
    return name_for(rarity_type, count == 1 ? "PHRASE_ADVISOR_RARITY_" : "PHRASE_ADVISOR_RARITY_PLURAL_");
}

std::string AdvisorEnums::get_rarity_display_name(WorldType world_type, AdvisorRarityType rarity_type) {
    const auto key = name_for(rarity_type, "DISPLAY_NAME_RARITY_");
    // An invalid rarity stops here, before its empty key reaches the localization or the
    // colouring.
    return key.empty() ? "" : TrelColors::format_color(world_type, rarity_type, Engine::Localization::Get(key));
}

std::string AdvisorEnums::get_rarity_display_name(const Advisor& advisor) {
    return get_rarity_display_name(advisor.WorldType(), advisor.RarityType());
}

}  // namespace Trel
