/*
 * Fills the list of what a crate or quest gives and, in the derived widget, the payouts by rarity.
 * populate() stores the world, crate and quest and calls the virtual refresh(), which folds the
 * quest's reward into the crate's amounts and passes an amount or range to each row. Rows hide
 * themselves when there is nothing to show, so refresh() hands zeros on rather than skipping a
 * row. Texts are set directly, while icons come from an awaited theme call under a cancellation
 * token. WidgetCratePayout runs the base refresh first, then its payout rows, then lays out its
 * table.
 */
#include "ui/crates/widget_crate_rewards.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/localization.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/guidance/quests/quest.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

void set_active(const WidgetBase::Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

}  // namespace

// One line of the contents

void WidgetCrateRewards::RewardItem::describe(Engine::TypeInfo<RewardItem>& type) {
    type.field("m_display", &RewardItem::m_display)
        .field("m_icon", &RewardItem::m_icon)
        .field("m_label_value", &RewardItem::m_label_value)
        .field("m_label_reward_name", &RewardItem::m_label_reward_name);
}

// Without a value label there is nothing to tint. The outline colour goes to the label's effect.
void WidgetCrateRewards::RewardItem::apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) {
    if (!m_label_value) return;
    m_label_value->set_color(color_label);
    m_label_value->set_effect_color(color_outline);
}

std::string WidgetCrateRewards::RewardItem::build_string(double value) {
    return StringHelper::to_string(value, 2, true, StringSettings::RewardDoubleThreshold());
}

// Gives a range only when max exceeds min: 10 and 25 give two numbers joined by a dash, 10 and 10
// give a single one.
std::string WidgetCrateRewards::RewardItem::build_range(double min, double max) {
    if (max > min) return Engine::format(RANGE_FORMAT, build_string(min), build_string(max));
    return build_string(max);
}

// Fills one row in steps: visibility, name, value, then icon. An empty `item_currency` marks a row
// that suits any world, and equal `min` and `max` mean a fixed amount.
Engine::Task<> WidgetCrateRewards::RewardItem::populate(Trel::WorldType world_type, Trel::CurrencyType currency_type,
                                                        double min, double max,
                                                        Engine::CancellationToken cancellation_token,
                                                        std::string_view item_currency) {
    const bool is_main = world_type == Trel::WorldType::Main;
    // The advisor row belongs to the main world and the festival advisor row to the others, so of
    // these two rows, which get the same range, at most one is visible.
    const bool is_relevant = !(item_currency == Trel::CurrencyType::CURRENCY_ADVISOR && !is_main) &&
                             !(item_currency == Trel::CurrencyType::CURRENCY_FESTIVAL_ADVISOR && is_main);
    set_active(m_display, is_relevant && max > 0);
    // An irrelevant row keeps its old texts and icon, because it is hidden anyway. A row hidden
    // for a zero amount is still filled below.
    if (!is_relevant) co_return;

    if (m_label_reward_name && currency_type.IsValid())
        UIHelper::set_value(m_label_reward_name, CurrencyManager::get_display_name(currency_type, max));
    const std::string text = build_range(min, max);
    if (m_label_value) {
        // The row needs a type for its colours even when it shows cards, so an invalid one is
        // replaced by ADVISOR_DUPLICATE_BASE.
        m_currency_type =
            currency_type.IsValid() ? currency_type : Trel::CurrencyType(Trel::CurrencyType::ADVISOR_DUPLICATE_BASE);
        // Raised after m_currency_type is set, so that a subscriber reading CurrencyType() gets
        // the new value.
        on_currency_type_changed_event.raise(this);
        UIHelper::set_value(m_label_value, text);
    }
    // Without a valid currency there is no sprite to ask for, so the row keeps the icon it has.
    if (!m_icon || !currency_type.IsValid()) co_return;
    // Advisor currency takes its icon from the branding theme, the other rows from the current
    // theme.
    const std::string theme = item_currency == Trel::CurrencyType::CURRENCY_ADVISOR ? ThemeManagerTrel::BrandingTheme()
                                                                                    : ThemeManager::CurrentTheme();
    SpriteInfo sprite;
    // A failed load ends the task quietly and leaves the previous icon in place, with the texts
    // already set.
    try {
        sprite = co_await ThemeManager::get_currency_sprite_async(currency_type, theme, cancellation_token);
    } catch (const Engine::Error&) {
        co_return;
    }
    // Things may have changed while the load was awaited, so both the token and the icon are
    // tested again before use.
    if (cancellation_token.is_cancelled() || !m_icon) co_return;
    m_icon->set_sprite(sprite);
}

// The contents list

void WidgetCrateRewards::describe(Engine::TypeInfo<WidgetCrateRewards>& type) {
    type.base<WidgetBase>()
        .field("m_reward_advisor_duplicate", &WidgetCrateRewards::m_reward_advisor_duplicate)
        .field("m_reward_currency_advisor", &WidgetCrateRewards::m_reward_currency_advisor)
        .field("m_reward_currency_festival_advisor", &WidgetCrateRewards::m_reward_currency_festival_advisor)
        .field("m_reward_currency_lineage", &WidgetCrateRewards::m_reward_currency_lineage)
        .field("m_reward_currency_premium", &WidgetCrateRewards::m_reward_currency_premium)
        .field("m_reward_currency_soft", &WidgetCrateRewards::m_reward_currency_soft);
}

// The pointers refer to members of this widget, so they must not be kept beyond its life.
std::vector<IApplyTrelColor*> WidgetCrateRewards::ApplyTrelColors() {
    return {&m_reward_advisor_duplicate, &m_reward_currency_advisor, &m_reward_currency_festival_advisor,
            &m_reward_currency_lineage,  &m_reward_currency_premium, &m_reward_currency_soft};
}

void WidgetCrateRewards::populate(Trel::WorldType world_type, CrateBase* crate, std::shared_ptr<Trel::Quest> quest) {
    m_world_type = world_type;
    // The crate is held as a plain pointer and read again at each refresh(), so it must live until
    // another populate() replaces it. The quest is shared and kept alive by this widget.
    m_crate = crate;
    m_quest = std::move(quest);
    refresh();
}

void WidgetCrateRewards::refresh() {
    WidgetBase::refresh();
    // Soft currency follows the current world, not m_world_type. The same value serves for the
    // comparison with the quest's reward and for the row.
    const auto soft = Trel::CurrencyType::get_currency_soft_type(WorldManager::CurrentWorld());
    // Crate and quest may each be null: the amounts they would give stay at 0, and rows left
    // without an amount hide.
    double min = m_crate ? m_crate->CurrencyAdvisorMin() : 0, max = m_crate ? m_crate->CurrencyAdvisorMax() : 0;
    const double duplicates = m_crate ? m_crate->AdvisorDuplicates() : 0;
    Trel::CurrencyType lineage;
    double premium = 0, soft_amount = 0, lineage_amount = 0;

    // The cast gives null for a quest whose reward is not a currency, and such a reward adds
    // nothing here.
    if (const auto reward = m_quest ? std::dynamic_pointer_cast<RewardCurrency>(m_quest->Reward()) : nullptr) {
        const auto currency = reward->CurrencyType();
        const double amount = reward->Amount();
        // Advisor currency from the quest shifts both ends of the crate's range: a crate of 10 to
        // 20 with a quest reward of 5 shows 15 to 25. With no crate the same reward shows as a
        // single 5. The type compared is that of the quest's own world.
        if (currency == Trel::CurrencyType::get_currency_advisor_type(m_quest->WorldType())) {
            min += amount;
            max += amount;
        } else if (currency == Trel::CurrencyType(Trel::CurrencyType::CURRENCY_PREMIUM)) {
            premium = amount;
        } else if (currency == soft) {
            soft_amount = amount;
        } else if (Trel::CurrencyType::is_lineage_currency(currency)) {
            // The concrete lineage type is kept for the row's name and icon. Without such a reward
            // it stays invalid and the amount of 0 hides the row.
            lineage = currency;
            lineage_amount = amount;
        }
    }

    const auto token = CancellationSourceDestroy().token();
    // The empty type stands for cards: populate() then skips name and icon and falls back to the
    // duplicate type for the colours.
    m_reward_advisor_duplicate.populate(m_world_type, {}, duplicates, duplicates, token);
    m_reward_currency_advisor.populate(m_world_type, Trel::CurrencyType(Trel::CurrencyType::CURRENCY_ADVISOR), min, max,
                                       token, Trel::CurrencyType::CURRENCY_ADVISOR);
    m_reward_currency_festival_advisor.populate(m_world_type,
                                                Trel::CurrencyType(Trel::CurrencyType::CURRENCY_FESTIVAL_ADVISOR), min,
                                                max, token, Trel::CurrencyType::CURRENCY_FESTIVAL_ADVISOR);
    m_reward_currency_lineage.populate(m_world_type, lineage, lineage_amount, lineage_amount, token);
    m_reward_currency_premium.populate(m_world_type, Trel::CurrencyType(Trel::CurrencyType::CURRENCY_PREMIUM), premium,
                                       premium, token);
    m_reward_currency_soft.populate(m_world_type, soft, soft_amount, soft_amount, token);
}

// The payouts

void WidgetCratePayout::Payout::describe(Engine::TypeInfo<Payout>& type) {
    type.field("m_display", &Payout::m_display)
        .field("m_display_chance", &Payout::m_display_chance)
        .field("m_icon", &Payout::m_icon)
        .field("m_label_value", &Payout::m_label_value);
}

// Shows a number of advisors of one rarity. With 0 or less the row hides, and its old text and
// icon are left as they are.
Engine::Task<> WidgetCratePayout::Payout::populate(Trel::WorldType world_type, AdvisorRarityType rarity, double value,
                                                   Engine::CancellationToken cancel_token) {
    set_active(m_display, value > 0);
    if (value <= 0) co_return;
    const std::string theme = ThemeManagerTrel::get_theme(world_type);
    UIHelper::set_loc(m_label_value, AdvisorEnums::get_num_rarity_localization_key(rarity), value);
    const std::string color_id = AdvisorEnums::get_rarity_color_id_label(rarity);
    if (!color_id.empty()) {
        // The colour lookup can come back empty; the labels then keep the colour they had.
        if (const auto color = ThemeManager::get_color(color_id, theme)) {
            for (const auto& label : m_label_value) {
                if (label) label->set_color(*color);
            }
        }
    }
    if (!m_icon) co_return;
    SpriteInfo sprite;
    try {
        sprite = co_await ThemeManager::get_sprite_async(AdvisorEnums::get_sprite_name(rarity), theme, cancel_token);
    } catch (const Engine::Error&) {
        co_return;
    }
    if (cancel_token.is_cancelled() || !m_icon) co_return;
    // An empty sprite name keeps the present icon instead of blanking it.
    if (!sprite.SpriteName.empty()) m_icon->set_sprite(sprite);
}

// Chooses between two displays by percent: 100 shows the row as one certain legendary, 25 shows
// the chance display, and 0 hides both.
void WidgetCratePayout::Payout::populate_legendary_chance(double value) {
    set_active(m_display, value > 99);
    set_active(m_display_chance, value >= 1 && value <= 99);
    if (value > 99) {
        UIHelper::set_loc(m_label_value, "PHRASE_NUM_RARITY_03", 1);
    } else {
        UIHelper::set_loc(m_label_value, "DESCRIPTION_CHANCE_RARITY_03", Engine::format("{0}%", value));
    }
}

void WidgetCratePayout::describe(Engine::TypeInfo<WidgetCratePayout>& type) {
    type.base<WidgetCrateRewards>()
        .field("m_display_reward_payouts", &WidgetCratePayout::m_display_reward_payouts)
        .field("m_table", &WidgetCratePayout::m_table)
        .field("m_payout_rare", &WidgetCratePayout::m_payout_rare)
        .field("m_payout_epic", &WidgetCratePayout::m_payout_epic)
        .field("m_payout_legendary", &WidgetCratePayout::m_payout_legendary);
}

// A chance of 0.256 gives 25, while 0.095 gives 9, which is under the threshold of 10 and becomes
// 0.
int WidgetCratePayout::get_display_percent(double chance) {
    if (chance <= 0) return 0;
    const int percent = static_cast<int>(std::trunc(chance * 100));
    return percent < DISPLAY_PERCENT_CHANCE_THRESHOLD ? 0 : percent;
}

// Runs for populate() too, since the base calls refresh() virtually.
void WidgetCratePayout::refresh() {
    WidgetCrateRewards::refresh();
    // A quest alone has no payouts, so the whole panel is turned off and its rows are not touched.
    if (!Crate()) {
        set_active(m_display_reward_payouts, false);
        return;
    }
    refresh_reward_minimums();
    // The layout comes last, because the calls above may have shown or hidden lines.
    if (m_table) m_table->reposition();
}

// Needs a crate: refresh() tests for one before it calls here.
void WidgetCratePayout::refresh_reward_minimums() {
    const CrateBase& crate = *Crate();
    const double rare = crate.RarityMinRare(), epic = crate.RarityMinEpic();
    double legendary = crate.RarityMinLegendary();
    const auto token = CancellationSourceDisable().token();
    m_payout_rare.populate(WorldType(), AdvisorRarityType::Rare, rare, token);
    m_payout_epic.populate(WorldType(), AdvisorRarityType::Epic, epic, token);
    const int percent = get_display_percent(crate.get_chance_for_legendary_advisor());
    // A chance too small to show must not keep the panel open by itself, so the minimum is dropped
    // with it.
    if (percent == 0) legendary = 0;
    m_payout_legendary.populate_legendary_chance(percent);
    set_active(m_display_reward_payouts, rare > 0 || epic > 0 || legendary > 0);
}

}  // namespace Trel
