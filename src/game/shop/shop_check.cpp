/*
 * Walks one world's shop tables and collects a readable line for each rule they break.
 * find_shop_faults() builds a ShopCheck and runs it once; run() first makes sure the managers
 * exist, then goes through prices, advisor offers, crates, packs and bundles, which all report
 * through require(). Faults add up in m_faults instead of stopping the run, so one pass lists them
 * together. An empty result means that none of these rules was broken.
 */
#include "game/shop/shop_check.h"

#include "engine/kit/localization.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/crates/product_crates_manager.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/offers/product_advisors_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/packs/product_pack_manager.h"
#include "game/shop/prices/product_price_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"

namespace Trel {
namespace {

/// What a pack's card has room for.
constexpr std::size_t PACK_CRATES_MAX = 1;
// Counts crates, advisors and currencies together, so a crate uses up one of the four places.
constexpr std::size_t PACK_ITEMS_MAX = 4;

class ShopCheck {
public:
    // Reads the highest rank through the world's rank manager at once, so that manager must exist
    // before a ShopCheck is built.
    explicit ShopCheck(WorldType world)
        : m_world(world),
          m_max_rank(PlayerRankManager::get_world_specific(world)->MaxRank()),
          m_shop(ProductManager::get_world_specific(world)) {}

    std::vector<std::string> run() {
        // The checks below use these managers without testing them for null, so a missing one ends
        // the run here with a single fault.
        if (!ProductPriceManager::get_world_specific(m_world) || !ProductAdvisorsManager::get_world_specific(m_world) ||
            !ProductCratesManager::get_world_specific(m_world) || !ProductPackManager::get_world_specific(m_world)) {
            require(false, "a table is missing");
            return m_faults;
        }
        check_prices();
        check_offers();
        check_crates();
        check_packs();
        check_bundles(m_shop->ProductsCurrencyAdvisor());
        // The shared products are the same for all worlds; checking them with Main alone keeps
        // their faults from being repeated for the other worlds.
        if (m_world == WorldType::Main) check_shared();
        return m_faults;
    }

private:
    // Records a fault and carries on, so code after a failed require() must still cope with the
    // bad value. The arguments are evaluated even when the rule holds; only the formatting is
    // skipped.
    template <class... Arguments>
    void require(bool holds, std::string_view fault, const Arguments&... arguments) {
        if (!holds) m_faults.push_back(fmt::format("The shop of {}: {}", m_world, Engine::format(fault, arguments...)));
    }

    void check_price(const ProductBase& product) {
        const ProductPrice& price = product.Price();
        // Only a price in a currency needs a valid amount; other kinds of price pass untested.
        require(!price.IsCurrency() || price.CurrencyDelta().IsValid(), "{0} has no price", product.UniqueID());
    }

    void check_currency(const ProductBase& product, CurrencyType currency) {
        require(CurrencyManager::get(currency), "{0} holds the unknown '{1}'", product.UniqueID(), currency);
    }

    template <class Bundle>
    void check_bundles(const ProductManager::List<Bundle>& bundles) {
        const auto amount = [](const auto& bundle) { return bundle->OfferCurrencyDelta().Amount(); };
        require(!bundles.empty(), "there is no {0}", Bundle::CATEGORY);
        // Equal neighbours pass: 100, 100, 500 is in order, while 500, 100 is a fault.
        require(std::ranges::is_sorted(bundles, {}, amount), "the amounts of {0} do not ascend", Bundle::CATEGORY);
        for (const auto& bundle : bundles) {
            check_price(*bundle);
            check_currency(*bundle, bundle->OfferCurrencyDelta().CurrencyType());
            require(bundle->CanPurchase(), "{0} holds nothing", bundle->UniqueID());
            require(Engine::Localization::Has(bundle->DisplayNameLocalizationKey()), "{0} has no name",
                    bundle->UniqueID());
        }
    }

    void check_prices() {
        const auto& prices = ProductPriceManager::get_world_specific(m_world);
        require(prices->get_currency_premium_cost_per_currency_advisor() > 0, "missing advisor currency has no price");
        for (const AdvisorRarityType rarity : AdvisorEnums::RARITY_TYPES) {
            for (const PriceType price_type : {PriceType::CurrencyAdvisor, PriceType::CurrencyPremium}) {
                // Each rarity needs a price above zero in both currencies, so one rarity can add
                // two faults.
                require(prices->get_price(rarity, price_type) > 0, "{0} cards have no price in {1}", rarity,
                        price_type);
            }
        }
    }

    void check_offers() {
        const auto& table = ProductAdvisorsManager::get_world_specific(m_world);
        require(!AdvisorManager::get_world_specific(m_world)->get_advisors(AdvisorRarityType::Common).empty(),
                "there is no common advisor to fall back on");
        for (const auto& offer : m_shop->ProductsAdvisors()) {
            const auto* slot = table->get_slot(offer->InstanceID());
            // A missing slot is reported the same way as one that cannot be rolled; the null test
            // comes first to protect the call.
            require(slot && slot->IsRollable(), "{0} needs a rarity, and a price that is always or never a video",
                    offer->UniqueID());
        }
        for (const AdvisorRarityType rarity : AdvisorEnums::RARITY_TYPES) {
            // Event cards are left out of the duplicate amounts, though check_prices() does ask
            // for their prices.
            if (rarity == AdvisorRarityType::Event) continue;
            // Starting at 1 means only an amount of zero or less can lower it. Amounts of 3, 2 and
            // 5 leave it at 1 and pass; 3, 0 and 5 bring it to 0 and give one fault for the
            // rarity, however many ranks are empty.
            int fewest = 1;
            for (int rank = 1; rank <= m_max_rank; ++rank) {
                fewest = std::min({fewest, table->get_free_advisor_duplicate_amount(rank, rarity, false),
                                   table->get_free_advisor_duplicate_amount(rank, rarity, true)});
            }
            require(fewest > 0, "an offer of {0} cards is empty at some rank", rarity);
        }
    }

    void check_crates() {
        const auto check_id = [this](const std::string& id) {
            require(CrateManager::get_world_specific(m_world)->get_crate(id), "there is no crate '{0}'", id);
        };
        const auto& sequence = ProductCratesManager::get_world_specific(m_world)->Definition();
        require(!sequence.CrateCycle().empty(), "the free crate has no cycle");
        std::ranges::for_each(sequence.CrateFTUE(), check_id);
        std::ranges::for_each(sequence.CrateCycle(), check_id);
        for (const auto& crate : m_shop->ProductsCrates()) {
            check_price(*crate);
            // A free crate's own id is not looked up here; the ids in the two sequences were
            // checked above.
            if (!crate->Price().IsFree()) check_id(crate->CrateID());
        }
    }

    void check_packs() {
        std::vector<std::string> instance_ids;
        for (const auto* rewardable : m_shop->Rewardables()) {
            // Casting to a reference throws std::bad_cast on a mismatch instead of giving null, so
            // the rewardables of the shop must all be packs.
            const auto& pack = dynamic_cast<const ProductPack&>(*rewardable);
            instance_ids.push_back(pack.InstanceID());
            check_pack(pack);
        }
        // Main has no festival ranks to compare, and a world without a rank table skips the
        // comparison as well.
        const auto* rank_packs = m_world == WorldType::Main ? nullptr : ProductPack::get_festival_pack_ranks(m_world);
        if (!rank_packs) return;
        for (const auto& [rank, pattern] : *rank_packs) {
            // The pattern becomes an instance id once the world is filled in, and must match one
            // gathered in the loop above.
            require(std::ranges::count(instance_ids, Engine::format(pattern, m_world)) > 0, "rank {0} has no pack",
                    rank);
        }
    }

    void check_pack(const ProductPack& pack) {
        const std::string& id = pack.UniqueID();
        const auto items = pack.OfferCrates().size() + pack.OfferAdvisors().size() + pack.OfferCurrencies().size();
        // One crate, two advisors and one currency make four items and fit. Two crates alone are
        // only two items but break the crate limit, and an empty pack fails too.
        require(items > 0 && items <= PACK_ITEMS_MAX && pack.OfferCrates().size() <= PACK_CRATES_MAX,
                "the contents of {0} fit no card", id);
        require(pack.ProductPackType() != ProductPackType::Invalid, "{0} is of no kind", id);
        check_price(pack);
        for (const CurrencyDelta& offer : pack.OfferCurrencies()) check_currency(pack, offer.CurrencyType());

        const auto& segments = PlayerSegmentManager::Data()->Definitions();
        for (const std::string& segment : pack.Definition().PlayerSegmentsComparable()) {
            // The two built-in segments are accepted by name because they need no definition; any
            // other name must match one exactly in its comparable form.
            require(segment == PlayerSegmentManager::SEGMENT_ALL ||
                        segment == PlayerSegmentManager::SEGMENT_ALL_BUT_ONBOARDING ||
                        std::ranges::count(segments, segment, &PlayerSegmentDefinition::SegmentIdComparable) > 0,
                    "{0} names the unknown segment '{1}'", id, segment);
        }
    }

    void check_shared() {
        check_bundles(ProductManager::ProductsCurrencyPremium());
        check_bundles(ProductManager::ProductsTimeWarps());
        require(ProductManager::ProductVIP() != nullptr, "there is no VIP membership");
        for (const auto& [size, currency] : CurrencyType::CURRENCIES_FESTIVAL_PASS()) {
            if (size == FestivalSize::Invalid) continue;
            const auto pass = ProductManager::get_product_festival_pass(size);
            require(pass != nullptr, "{0} festivals have no pass", size);
            // The test is needed because require() has only noted a null pass and not returned.
            if (pass) check_currency(*pass, currency);
        }
        // Finds gaps between segments: with a top rank of 20 and segments for 1 to 10 and 12 to
        // 20, rank 11 is reported. Ranks may lie in several segments.
        for (int rank = 1; rank <= m_max_rank; ++rank) {
            const auto has_rank = [rank](const auto& segment) { return segment.has_rank(rank); };
            require(std::ranges::any_of(PlayerSegmentManager::Data()->Definitions(), has_rank),
                    "rank {0} is in no segment", rank);
        }
    }

    WorldType m_world;
    int m_max_rank;
    Engine::Ref<ProductManager> m_shop;
    std::vector<std::string> m_faults;
};

}  // namespace

std::vector<std::string> find_shop_faults(WorldType world) {
    return ShopCheck(world).run();
}

}  // namespace Trel
