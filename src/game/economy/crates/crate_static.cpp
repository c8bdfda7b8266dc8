/*
 * Opens crates whose contents are listed entry by entry in the definition. find_advisor turns an
 * entry's id into an advisor, get_advisor_rewards replaces those who cannot be had, and
 * roll_advisors adds the resulting cards to the opening. Chance enters only in choosing
 * replacements and in picking the entry that receives the extra cards from perks. Entries are
 * looked up afresh at each use, so an entry that names a business slot follows the advisor that
 * slot has at the time.
 */
#include "game/economy/crates/crate_static.h"

#include "engine/core/numbers.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/spine/helpers/enum_helper.h"

namespace Trel {

void CrateStaticDefinition::describe(Engine::TypeInfo<CrateStaticDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_crate_id", &CrateStaticDefinition::m_crate_id)
        .field("m_crate_visual_id", &CrateStaticDefinition::m_crate_visual_id)
        .field("m_currency_advisor", &CrateStaticDefinition::m_currency_advisor)
        .field("m_currency_premium", &CrateStaticDefinition::m_currency_premium)
        .field("m_advisors_id_00", &CrateStaticDefinition::m_advisors_id_00)
        .field("m_advisors_amount_00", &CrateStaticDefinition::m_advisors_amount_00)
        .field("m_advisors_id_01", &CrateStaticDefinition::m_advisors_id_01)
        .field("m_advisors_amount_01", &CrateStaticDefinition::m_advisors_amount_01)
        .field("m_advisors_id_02", &CrateStaticDefinition::m_advisors_id_02)
        .field("m_advisors_amount_02", &CrateStaticDefinition::m_advisors_amount_02)
        .field("m_advisors_id_03", &CrateStaticDefinition::m_advisors_id_03)
        .field("m_advisors_amount_03", &CrateStaticDefinition::m_advisors_amount_03)
        .field("m_advisors_id_04", &CrateStaticDefinition::m_advisors_id_04)
        .field("m_advisors_amount_04", &CrateStaticDefinition::m_advisors_amount_04)
        .field("m_advisors_id_05", &CrateStaticDefinition::m_advisors_id_05)
        .field("m_advisors_amount_05", &CrateStaticDefinition::m_advisors_amount_05)
        .field("m_advisors_id_06", &CrateStaticDefinition::m_advisors_id_06)
        .field("m_advisors_amount_06", &CrateStaticDefinition::m_advisors_amount_06);
}

// The ids are views into the definition's own strings and hold only as long as it lives. Unused
// entries are included, so callers that hand out cards must skip empty ids.
std::array<std::pair<std::string_view, double>, 7> CrateStaticDefinition::Advisors() const {
    return {{{m_advisors_id_00, m_advisors_amount_00},
             {m_advisors_id_01, m_advisors_amount_01},
             {m_advisors_id_02, m_advisors_amount_02},
             {m_advisors_id_03, m_advisors_amount_03},
             {m_advisors_id_04, m_advisors_amount_04},
             {m_advisors_id_05, m_advisors_amount_05},
             {m_advisors_id_06, m_advisors_amount_06}}};
}

CrateStatic::CrateStatic(Trel::WorldType world_type, const CrateStaticDefinition& definition)
    : m_definition(&definition) {
    // The definition is kept by pointer and must outlive the crate. It has to be set before setup,
    // since the overrides read from it.
    setup(world_type, definition);
}

int CrateStatic::AdvisorDuplicatesBase() const {
    double total = 0;
    for (const auto& [id, amount] : m_definition->Advisors()) total += amount;
    // The amounts are doubles, and saturating keeps a total too large for an int at the int's
    // limit.
    return Engine::saturate(total);
}

// Minimum and maximum are the same value, so the range holds a single amount.
double CrateStatic::CurrencyAdvisorMinBase() const {
    return m_definition->m_currency_advisor;
}

double CrateStatic::CurrencyAdvisorMaxBase() const {
    return m_definition->m_currency_advisor;
}

double CrateStatic::get_chance_for_legendary_advisor() const {
    // Nothing is left to chance here: a legendary card is either listed or it is not.
    return RarityMinLegendary() > 0 ? 1 : 0;
}

double CrateStatic::get_rarity_min(AdvisorRarityType rarity) const {
    double total = 0;
    for (const auto& [id, amount] : m_definition->Advisors()) {
        // Entries of the same rarity add up: 5 and 3 epic cards give 8. An entry whose advisor
        // cannot be had counts for no rarity, not even for that of its replacement.
        if (const auto* advisor = find_advisor(id); advisor && advisor->RarityType() == rarity) total += amount;
    }
    return total;
}

Advisor* CrateStatic::find_advisor(std::string_view id) const {
    // An id with this prefix names a business slot, and the entry then means that slot's advisor.
    // An unknown slot gives null, which leads to a replacement in get_advisor_rewards.
    if (id.starts_with(BusinessManager::PREFIX_BUSINESS_SLOT)) {
        const auto* slot =
            BusinessManager::get_world_specific(WorldType())->get_slot(EnumHelper::parse_enum<BusinessSlotID>(id));
        return slot ? slot->BusinessAdvisor() : nullptr;
    }
    auto* advisor = AdvisorManager::get_world_specific(WorldType())->get_advisor(id);
    // An advisor who speeds up a business but has no slot assigned would have nothing to act on,
    // so he is treated as not available.
    const bool is_unemployed = advisor && advisor->PerkType() == PerkType::BusinessSpeed &&
                               advisor->BusinessSlotID() == BusinessSlotID::Invalid;
    return is_unemployed ? nullptr : advisor;
}

std::vector<CrateStatic::Cards> CrateStatic::get_advisor_rewards() const {
    std::vector<Cards> rewards;
    for (const auto& [id, amount] : m_definition->Advisors()) {
        if (id.empty()) continue;
        auto* advisor = find_advisor(id);
        // Each replacement is rolled on its own, so two entries may end up with the same common
        // advisor. The number of cards stays that of the entry; if no common advisor is found
        // either, the entry is left out.
        if (!advisor) advisor = roll_for_advisor(AdvisorRarityType::Common);
        if (advisor) rewards.push_back({advisor, amount});
    }
    return rewards;
}

// Takes the first rarity in the order of RARITY_TYPES that occurs among the rewards, and a random
// entry within it. The result points into the given vector, which must stay alive and unchanged
// while it is used. With no rewards it is null.
const CrateStatic::Cards* CrateStatic::pick_of_lowest_rarity(const std::vector<Cards>& rewards) {
    for (const auto rarity : AdvisorEnums::RARITY_TYPES) {
        std::vector<const Cards*> matches;
        for (const auto& cards : rewards) {
            if (cards.advisor->RarityType() == rarity) matches.push_back(&cards);
        }
        if (!matches.empty()) return Ostrik::ListExtensions::get_random_entry(matches);
    }
    return nullptr;
}

void CrateStatic::roll_currency_premium(Opening& opening) const {
    opening.add_premium(m_definition->m_currency_premium);
}

void CrateStatic::roll_advisors(Opening& opening) const {
    const auto rewards = get_advisor_rewards();
    // The cards that perks add on top of the listed ones: with 20 listed and 25 after perks, 5 go
    // as a bonus to one entry.
    const int perk_cards = AdvisorDuplicates() - AdvisorDuplicatesBase();
    const auto* favoured = perk_cards >= 1 ? pick_of_lowest_rarity(rewards) : nullptr;
    // The favoured entry is recognised by its address, so the loop must go by reference. This also
    // keeps the bonus to one entry when an advisor appears twice.
    for (const auto& cards : rewards)
        opening.add_cards(cards.advisor, cards.amount, &cards == favoured ? perk_cards : 0);
}

}  // namespace Trel
