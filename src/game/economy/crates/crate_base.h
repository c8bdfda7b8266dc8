#pragma once

#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/advisors/perk_type.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/rewardable.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// A kind of crate of one world. Opening it rolls afresh and changes nothing in it. Crates live as long as the game.
class CrateBase : public Engine::Tracked, public IRewardable {
public:
    static constexpr std::string_view VIDEO_BONUS_VISUAL_ID = "Crate00";
    static constexpr std::string_view ICON_FORMAT = "Icon{0}";
    static constexpr std::string_view FESTIVAL_PREFIX = "FESTIVAL_";
    static constexpr std::string_view LOCALIZATION_KEY_DISPLAY_NAME_FORMAT = "DISPLAY_NAME_{0}";
    static constexpr std::string_view LOCALIZATION_KEY_DISPLAY_NAME_SHORT_FORMAT = "DISPLAY_NAME_SHORT_{0}";
    static constexpr std::string_view LOCALIZATION_KEY_DISPLAY_NAME_VIDEO_FORMAT = "DISPLAY_NAME_VIDEO_{0}";

    /// These three give the empty text for an empty id.
    static std::string get_display_name(std::string_view visual_id);
    static std::string get_display_name_short(std::string_view visual_id);
    static std::string get_icon(std::string_view visual_id);

    virtual const std::string& CrateID() const = 0;
    virtual const std::string& CrateVisualId() const = 0;
    Trel::WorldType WorldType() const { return m_world_type; }

    std::string DisplayName() const;
    std::string DisplayNameShort() const;
    std::string DisplayNameVideo() const;
    const std::string& Icon() const { return m_icon; }
    const std::string& SpriteClosed() const { return m_sprite_closed; }
    const std::string& SpriteOpen() const { return m_sprite_open; }
    std::string SpriteClosedVideoBonus() const;
    std::string SpriteOpenVideoBonus() const;

    // What is inside: before perks, and after them

    virtual int AdvisorDuplicatesBase() const = 0;
    virtual double CurrencyAdvisorMinBase() const = 0;
    virtual double CurrencyAdvisorMaxBase() const = 0;
    int AdvisorDuplicates() const { return m_advisor_duplicates; }
    double CurrencyAdvisorMin() const { return m_currency_advisor_min; }
    double CurrencyAdvisorMax() const { return m_currency_advisor_max; }
    void refresh();

    /// The cards of that rarity that are guaranteed.
    double RarityMinRare() const { return get_rarity_min(AdvisorRarityType::Rare); }
    double RarityMinEpic() const { return get_rarity_min(AdvisorRarityType::Epic); }
    double RarityMinLegendary() const { return get_rarity_min(AdvisorRarityType::Legendary); }
    AdvisorRarityType MaxRarityGuaranteed() const;
    double MaxRarityGuaranteedCount() const;
    virtual double get_chance_for_legendary_advisor() const = 0;

    bool IsIncentVideoBonusAvailable() const;
    int AdvisorDuplicatesVideoBonus() const;
    int CurrencyAdvisorVideoBonus() const;

    // Opening

    /// Rolls the contents and claims them. An `IncentRewardStatus` among `args` can add the video bonus.
    RewardList claim_reward(std::string_view source, const Engine::Args& args = {});

    /// By weight, or by plain chance when nobody has any.
    Advisor* roll_for_advisor(AdvisorRarityType rarity) const;
    static Advisor* roll_for_advisor(const std::vector<Advisor*>& advisors, std::string_view weight_source = {});

    /// Appends `lineage_bonus` seconds of that lineage's income.
    static void apply_currency_lineage_bonus(RewardList& rewards, Trel::WorldType world, std::string_view source,
                                             LineageType lineage_type, double lineage_bonus);
    static void apply_currency_lineage_bonus(RewardList& rewards, Trel::WorldType world, std::string_view source,
                                             PerkType perk_type, std::string_view perk_target);

    const std::string& UniqueID() const override { return CrateID(); }
    std::vector<std::string> Categories() const override { return {Engine::enum_name(m_world_type)}; }
    RewardPtr create_reward(const std::vector<std::string>& data, std::string_view source) override;
    std::optional<std::string> get_reward_data(double value) const override;
    int SortOrder() const override { return m_definition->SortOrder(); }
    int sort_int(SortType sort_type) const override { return m_definition->sort_int(sort_type); }
    std::string sort_string(SortType sort_type) const override { return m_definition->sort_string(sort_type); }

protected:
    /// One opening while it is rolled.
    struct Opening {
        void add_premium(double amount);
        /// With its part of the video's cards, which is added to `bonus`. Any bonus marks the reward with the status.
        void add_cards(Advisor* advisor, double amount, int bonus = 0);

        std::string_view source;
        IncentRewardStatus video_status = IncentRewardStatus::Invalid;
        /// Not handed out yet.
        int video_cards = 0;
        bool is_rare_bonus_given = false;
        RewardList rewards;
    };

    /// The last step of each kind's constructor.
    void setup(Trel::WorldType world_type, const DefinitionBase& definition);

    virtual double get_rarity_min(AdvisorRarityType rarity) const = 0;
    virtual void roll_currency_premium(Opening& opening) const = 0;
    virtual void roll_advisors(Opening& opening) const = 0;

    /// The player's, in the crate's world.
    int Rank() const;
    const std::vector<Advisor*>& get_advisors(AdvisorRarityType rarity) const;

    /// Both ends included; 0 for a range that is none.
    static double roll_amount(double min, double max);
    /// Not reversed, not below 0, and above 0 at its top.
    static bool is_payable_range(double min, double max);

private:
    void roll_currency_lineage(Opening& opening) const;
    void roll_currency_advisor(Opening& opening) const;

    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    const DefinitionBase* m_definition = nullptr;
    int m_advisor_duplicates = 0;
    double m_currency_advisor_min = 0, m_currency_advisor_max = 0;
    std::string m_icon, m_sprite_closed, m_sprite_open;
    std::string m_localization_key_display_name, m_localization_key_display_name_short,
        m_localization_key_display_name_video;
};

/// A number of crates on offer.
struct CrateDelta {
    CrateBase* Crate = nullptr;
    double Amount = 0;
};

}  // namespace Trel
