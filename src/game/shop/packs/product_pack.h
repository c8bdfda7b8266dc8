#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/time/date_time.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/advisors/advisor_delta.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/rewards/rewardable.h"
#include "game/shop/products/product_base.h"
#include "game/spine/collections/weighted_object.h"

namespace Trel {

class ProductPackDefinition;

/// A bundle that the shop offers for a time: once to a new player, at certain ranks, or in a weekly window. When its
/// time has run out it stays on sale, as a last chance, until something deactivates it.
class ProductPack final : public ProductBase, public IRewardable, public IWeightedObject {
public:
    /// From a festival rank to the instance id of its pack, in which "{0}" stands for the world.
    using RankPacks = std::map<int, Text>;

    static constexpr Text CATEGORY = "ProductPack";
    static constexpr Text REWARD_SOURCE_CYCLE_PACK = "ProductCyclePack";
    static constexpr Text REWARD_SOURCE_STARTER_PACK = "ProductStarterPack";
    static constexpr Text REWARD_SOURCE_RANK_PACK = "ProductRankPack";
    static constexpr Text SAVE_KEY_LAST_CYCLE_PACK_ID = "ProductCyclePack::LastPackID";
    static constexpr Text SAVE_KEY_LAST_RANK_PACK_ID = "ProductRankPack::LastPackID";
    static constexpr Text SAVE_KEY_LAST_RANK_PACK_ID_FESTIVAL = "Festival::ProductRankPack::LastPackID";
    static constexpr Text RESOURCE_PATH_BASE_BACKGROUND = "Assets/Art/Textures/Products/{0}";
    static constexpr Text RESOURCE_PATH_BASE_BACKGROUND_FESTIVAL = "Assets/DLC/Festivals/{1}/Art/Textures/{0}";
    static constexpr int CYCLE_PACK_ORIGIN_HOUR = 10;
    static constexpr int RANK_PACK_RANK_MIN = 10;
    static constexpr std::array RANK_PACK_LAST_DIGIT_RANKS = {0, 3, 6};

    /// It was activated or deactivated.
    static inline Engine::Event<std::shared_ptr<ProductPack>> on_pack_changed_event;

    /// Of every world, in the order of their activation. Walk a copy if packs may change meanwhile.
    static const std::vector<std::shared_ptr<ProductPack>>& ActivePacks() { return s_active_packs; }

    /// The instance ids that were activated last.
    static std::string LastCyclePackID();
    static std::string LastRankPackID();
    static std::string LastRankPackIDFestival();

    /// After the world's packs are reset.
    static void reset_world_static(Trel::WorldType world_type);

    using ProductBase::setup;
    void setup(Trel::WorldType world_type, const ProductPackDefinition& definition);

    // What it is

    const ProductPackDefinition& Definition() const { return *m_definition; }
    Trel::ProductPackType ProductPackType() const;
    bool IsCyclePack() const { return ProductPackType() == Trel::ProductPackType::CyclePack; }
    bool IsRankPack() const { return ProductPackType() == Trel::ProductPackType::RankPack; }
    bool IsStarterPack() const { return ProductPackType() == Trel::ProductPackType::StarterPack; }

    std::string OfferDisplayName() const;
    const std::string& SpriteNameBackground() const;
    const ResourceID& ResourceIDBackground() const { return m_resource_id_background; }

    const std::vector<CurrencyDelta>& OfferCurrencies() const { return m_offer_currencies; }
    const std::vector<std::unique_ptr<AdvisorDelta>>& OfferAdvisors() const { return m_offer_advisors; }
    const std::vector<CrateDelta>& OfferCrates() const { return m_offer_crates; }

    // The offer

    bool IsActive() const;
    bool IsLastChance() const { return IsActive() && !m_cooldown->IsActive(); }
    int ActivationRank() const;
    int NumActivations() const;
    void set_is_active(bool is_active);
    void set_activation_rank(int rank);
    void set_num_activations(int count);

    /// Runs until the offer ends.
    Trel::Cooldown& Cooldown() { return m_cooldown.value(); }

    void activate(std::optional<int> activation_rank_override = {});
    void deactivate();

    // When it may start

    bool CanActivate() const;
    /// It holds the advisor of a business slot that has none yet.
    bool IsBusinessAdvisorBlocked() const;
    bool can_activate_previously_blocked_rank_pack(int target_rank) const;

    /// Whether a main-world rank is one that brings a rank pack.
    static bool is_rank_pack_rank(int rank);
    /// Null, and logged, for a world whose number of lineages has no table.
    static const RankPacks* get_festival_pack_ranks(Trel::WorldType world_type);
    /// The last rank with a pack that is not above `current_rank`, or -1.
    static int get_previous_festival_pack_rank(Trel::WorldType world_type, int current_rank);

    /// 10:00 on the latest Tuesday, which on a Tuesday morning is still ahead.
    static Engine::DateTime CyclePackDateTimeOrigin();
    static Engine::DateTime calculate_cycle_pack_date_origin();
    /// Until the weekly window closes; 0 outside it.
    double calculate_cycle_pack_time_remaining() const;

    /// The definition's while it can activate, else 0.
    int Weight() const override { return m_weight; }
    void cache_weight(Text source) override;

    const std::string& UniqueID() const override { return ProductBase::UniqueID(); }
    Text ProductCategory() const override { return CATEGORY; }
    std::string MetricsName() const override { return InstanceID(); }
    bool CanPurchase() const override;
    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;
    std::shared_ptr<RewardBase> finalize_purchase(Text ui_location, Text ui_source, const Engine::Args& args) override;
    void reset_world() override;

    std::vector<std::string> Categories() const override;
    std::shared_ptr<RewardBase> create_reward(const std::vector<std::string>& data, Text source) override;
    std::optional<std::string> get_reward_data(double value) const override;

    int SortOrder() const override { return 0; }
    int sort_int(SortType /*sort_type*/) const override { return 0; }
    std::string sort_string(SortType sort_type) const override;

protected:
    void cache_save_keys() override;
    void patch() override;

private:
    bool IsMain() const { return WorldType() == Trel::WorldType::Main; }
    double OfferSeconds() const;

    void add_offer(const std::string& reward_id, double value);

    bool CanActivateBase() const;
    bool CanActivateStarterPack() const;
    bool CanActivateRankPack() const;
    bool CanActivateCyclePack() const;
    bool is_pack_of_festival_rank(int rank) const;

    static inline std::vector<std::shared_ptr<ProductPack>> s_active_packs;
    static inline Engine::DateTime s_cycle_pack_origin;
    static inline std::optional<double> s_cycle_pack_calculation_time;

    const ProductPackDefinition* m_definition = nullptr;
    Text m_reward_source;
    std::optional<Trel::Cooldown> m_cooldown;
    std::vector<CurrencyDelta> m_offer_currencies;
    std::vector<std::unique_ptr<AdvisorDelta>> m_offer_advisors;
    std::vector<CrateDelta> m_offer_crates;
    ResourceID m_resource_id_background;
    int m_weight = 0;
    std::string m_save_key_activation_rank;
    std::string m_save_key_is_active;
    std::string m_save_key_num_activations;
    std::string m_save_key_time_remaining;
};

}  // namespace Trel
