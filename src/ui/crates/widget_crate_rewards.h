#pragma once

#include <memory>

#include "game/content/colors/apply_trel_colors.h"
#include "game/economy/advisors/advisor_enums.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitTable;
}

namespace Trel {

class CrateBase;
class Quest;
class WidgetIcon;

/// What a crate, or a quest, gives: advisor currency as a range, cards, and the currencies of a quest.
class WidgetCrateRewards : public WidgetBase, public IApplyTrelColorList {
public:
    /// One line of the list. Its value takes the colours of the currency that it shows.
    class RewardItem : public IApplyTrelColor {
    public:
        static constexpr std::string_view RANGE_FORMAT = "{0} - {1}";

        static void describe(Engine::TypeInfo<RewardItem>& type);

        Trel::CurrencyType CurrencyType() const override { return m_currency_type; }
        void apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) override;

        const Node& Display() const { return m_display; }
        const Label& LabelValue() const { return m_label_value; }

        /// `currency_type` is the invalid one for advisor cards.
        Engine::Task<> populate(Trel::WorldType world_type, Trel::CurrencyType currency_type, double min, double max,
                                Engine::CancellationToken cancellation_token, std::string_view item_currency = {});
        static std::string build_string(double value);
        /// The text of a value or a range.
        static std::string build_range(double min, double max);

    private:
        Node m_display;
        Engine::Ref<WidgetIcon> m_icon;
        Label m_label_value;
        Label m_label_reward_name;
        Trel::CurrencyType m_currency_type;
    };

    static void describe(Engine::TypeInfo<WidgetCrateRewards>& type);

    Trel::WorldType WorldType() const { return m_world_type; }
    CrateBase* Crate() const { return m_crate; }
    const std::shared_ptr<Quest>& Quest() const { return m_quest; }
    std::vector<IApplyTrelColor*> ApplyTrelColors() override;
    RewardItem& ItemAdvisorDuplicate() { return m_reward_advisor_duplicate; }
    RewardItem& ItemCurrencyAdvisor() { return m_reward_currency_advisor; }
    RewardItem& ItemCurrencyFestivalAdvisor() { return m_reward_currency_festival_advisor; }
    RewardItem& ItemCurrencyLineage() { return m_reward_currency_lineage; }
    RewardItem& ItemCurrencyPremium() { return m_reward_currency_premium; }
    RewardItem& ItemCurrencySoft() { return m_reward_currency_soft; }

    virtual void populate(Trel::WorldType world_type, CrateBase* crate, std::shared_ptr<Trel::Quest> quest);
    void refresh() override;

private:
    RewardItem m_reward_advisor_duplicate, m_reward_currency_advisor, m_reward_currency_festival_advisor,
        m_reward_currency_lineage, m_reward_currency_premium, m_reward_currency_soft;

    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    CrateBase* m_crate = nullptr;
    std::shared_ptr<Trel::Quest> m_quest;
};

/// The contents list with the guaranteed rare and epic advisors and the chance of a legendary one.
class WidgetCratePayout : public WidgetCrateRewards {
public:
    static constexpr int DISPLAY_PERCENT_CHANCE_THRESHOLD = 10;

    /// One line of the payouts.
    class Payout {
    public:
        static void describe(Engine::TypeInfo<Payout>& type);

        const Node& Display() const { return m_display; }
        const Node& DisplayChance() const { return m_display_chance; }
        const std::vector<Label>& LabelValue() const { return m_label_value; }

        Engine::Task<> populate(Trel::WorldType world_type, AdvisorRarityType rarity, double value,
                                Engine::CancellationToken cancel_token);
        /// In whole percent.
        void populate_legendary_chance(double value);

    private:
        Node m_display;
        Node m_display_chance;
        Engine::Ref<WidgetIcon> m_icon;
        std::vector<Label> m_label_value;
    };

    static void describe(Engine::TypeInfo<WidgetCratePayout>& type);

    /// The legendary chance as it shows: truncated to a whole percent, and 0 below the threshold.
    static int get_display_percent(double chance);

    const Node& DisplayRewardPayouts() const { return m_display_reward_payouts; }
    Payout& PayoutRare() { return m_payout_rare; }
    Payout& PayoutEpic() { return m_payout_epic; }
    Payout& PayoutLegendary() { return m_payout_legendary; }

    void refresh() override;
    void refresh_reward_minimums();

private:
    Node m_display_reward_payouts;
    Engine::Ref<Engine::KitTable> m_table;
    Payout m_payout_rare, m_payout_epic, m_payout_legendary;
};

}  // namespace Trel
