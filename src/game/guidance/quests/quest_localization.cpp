/*
 * Composes the texts of a quest from localization keys chosen by its kind. `get_quest_target_info`
 * first resolves the names of the currency and the lineage and the business slot, and the text
 * functions then switch on the kind and put in what its phrase needs. Titles mostly derive their
 * key from the enum name, while descriptions and progress lines use fixed keys.
 */
#include "game/guidance/quests/quest_localization.h"

#include "engine/kit/localization.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/spine/text/string_helper.h"

namespace Trel {
namespace {

using Engine::Localization;

bool is_built(const BusinessSlot* slot) {
    // A missing slot counts as not built, so callers may dereference the slot once this returns
    // true.
    return slot && slot->HasEverUnlocked();
}

}  // namespace

QuestLocalization::TargetInfo QuestLocalization::get_quest_target_info(const Quest& quest) {
    const bool has_lineage = quest.ObjectiveLineageType() != LineageType::Invalid;
    // An unlock quest has no currency objective, so the lineage's own currency stands in. The
    // names and the slot can then be looked up the same way for every kind.
    const auto currency =
        has_lineage ? LineageManager::get_currency(quest.ObjectiveLineageType()) : quest.ObjectiveCurrencyType();
    const auto businesses = BusinessManager::get_world_specific(quest.WorldType());
    // The slot is null when the world has no business manager, so users of the result must check
    // it.
    return {CurrencyManager::get_display_name_plural(currency),
            LineageManager::get_display_name(CurrencyType::get_lineage_type(currency)),
            businesses ? businesses->get_slot(CurrencyType::get_business_slot_id(currency)) : nullptr};
}

std::string QuestLocalization::get_display_name(const Quest& quest) {
    if (quest.QuestType() == QuestType::Invalid) return "";
    // The key follows the enum's name, so renaming a `QuestType` entry also changes which text is
    // looked up.
    const auto key = "DISPLAY_NAME_QUEST_" + StringHelper::pascal_to_snake(Engine::enum_name(quest.QuestType()));
    const auto [currency, lineage, slot] = get_quest_target_info(quest);

    switch (quest.QuestType()) {
        case QuestType::CollectCurrency:
            // A currency that belongs to a lineage needs both names, and therefore a key with two
            // arguments.
            if (!CurrencyType::is_lineage_currency(quest.ObjectiveCurrencyType()))
                return Localization::Format(key, currency);
            return Localization::Format("DISPLAY_NAME_QUEST_COLLECT_CURRENCY_LINEAGE", currency, lineage);
        case QuestType::SaveBusiness: return Localization::Format(key, slot ? slot->DisplayName() : "");
        case QuestType::SaveCurrency:
        case QuestType::Trade: return Localization::Format(key, currency);
        case QuestType::UnlockLineage: return Localization::Format(key, lineage);
        // CollectAdvisors, SpendCurrency and UpgradeAdvisors land here, with titles that take no
        // argument.
        default: return Localization::Get(key);
    }
}

// `multiline` matters only for a business not yet built and for upgrading advisors; other kinds
// read the same either way.
std::string QuestLocalization::get_description(const Quest& quest, bool multiline) {
    const auto [currency, lineage, slot] = get_quest_target_info(quest);
    switch (quest.QuestType()) {
        case QuestType::CollectAdvisors: return Localization::Get("DESCRIPTION_COLLECT_ADVISORS");
        case QuestType::CollectCurrency: return Localization::Format("DESCRIPTION_COLLECT", currency);
        case QuestType::SaveBusiness:
            // The business is named only once it has ever been unlocked; before that the player is
            // told to choose a new one.
            if (is_built(slot)) return Localization::Format("DESCRIPTION_OWN", slot->DisplayName());
            return Localization::Get(multiline ? "PHRASE_CHOOSE_AND_UPGRADE_NEW_BUSINESS_QUEST"
                                               : "PHRASE_CHOOSE_AND_UPGRADE_NEW_BUSINESS");
        case QuestType::SaveCurrency: return Localization::Format("DESCRIPTION_SAVE", currency);
        case QuestType::SpendCurrency: return Localization::Format("DESCRIPTION_SPEND", currency);
        // Goes to the title function of this class, which never asks for a description in turn.
        // `Quest::DisplayName` can do so.
        case QuestType::Trade: return get_display_name(quest);
        case QuestType::UnlockLineage: return Localization::Format("DESCRIPTION_UNLOCK_LINEAGE", lineage);
        case QuestType::UpgradeAdvisors:
            return Localization::Get(multiline ? "DESCRIPTION_UPGRADE_ADVISORS_QUEST" : "DESCRIPTION_UPGRADE_ADVISORS");
        default: return "";
    }
}

std::string QuestLocalization::get_description_progress(const Quest& quest) {
    const auto [currency, lineage, slot] = get_quest_target_info(quest);
    // Saved progress can exceed the target if the definition has since been lowered: 50 saved
    // against a target of 40 reads as 40 of 40.
    const auto progress = StringHelper::to_string(std::min(quest.Progress(), quest.TargetAmount()));
    const auto target = StringHelper::to_string(quest.TargetAmount());

    switch (quest.QuestType()) {
        case QuestType::CollectAdvisors:
            return Localization::Format("DESCRIPTION_COLLECTED_ADVISORS", progress, target);
        case QuestType::CollectCurrency:
            return Localization::Format("DESCRIPTION_COLLECTED", progress, target, currency);
        case QuestType::SaveBusiness:
            // Uses the same test as the description, so both lines switch to the business's name
            // at the same moment.
            if (is_built(slot)) return Localization::Format("DESCRIPTION_OWNED", progress, target, slot->DisplayName());
            return Localization::Format("PHRASE_NEW_BUSINESS_UPGRADES", progress, target);
        case QuestType::SaveCurrency: return Localization::Format("DESCRIPTION_SAVED", progress, target, currency);
        case QuestType::SpendCurrency: return Localization::Format("DESCRIPTION_SPENT", progress, target, currency);
        case QuestType::Trade: return Localization::Format("DESCRIPTION_TRADED", progress, target, currency);
        // Unlocking is done or not done, so the text carries no amounts.
        case QuestType::UnlockLineage: return Localization::Format("DESCRIPTION_UNLOCKED_LINEAGE", lineage);
        case QuestType::UpgradeAdvisors: return Localization::Format("DESCRIPTION_UPGRADED_ADVISORS", progress, target);
        default: return "";
    }
}

}  // namespace Trel
