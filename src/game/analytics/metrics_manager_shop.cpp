/*
 * Reports purchases, opened crates, offerwall points and requests for rewarded videos or
 * offerwalls. The first three become local transactions with a spent and a received side, plus a
 * location and source telling where in the UI they began. That origin comes from the receipt, the
 * claim arguments, the active tutorial or the shop screen, depending on the case. Requests are
 * plain UI interactions and carry no products.
 */
#include "game/analytics/metrics_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_pack.h"
#include "game/events/incentives/incentivize_enums.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/products/product_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/views/incentivized_redirect.h"
#include "ui/shop/screen/screen_shop.h"

namespace Trel {
namespace {

using Engine::ValueList;
using Engine::ValueMap;

constexpr std::string_view TUTORIAL_CHAIN_SHOP = "TutorialShop";

// Both strings start empty, and that is what gets sent when no claim source matches.
struct Place {
    std::string location;
    std::string source;
};

// Gives the number that accompanies a prestige or festival claim, as text for the place's source.
std::string first_int_of(const Engine::Args& args) {
    return std::to_string(args.get<int>(0));
}

}  // namespace

std::string MetricsManager::get_shop_show_source() {
    // Without a shop screen the result is the name of the Invalid source, not an empty string.
    // on_points_applied_listener chooses the empty string for the same situation.
    const auto shop = ScreenManager::get<ScreenShop>();
    return Engine::enum_name(shop ? shop->ShowSource() : UISource::Invalid);
}

void MetricsManager::on_product_purchased_listener(std::shared_ptr<ProductBase> product,
                                                   std::shared_ptr<RewardBase> reward, ProductReceipt receipt) {
    // Products priced by an offerwall are left out. What offerwalls pay is reported from
    // on_points_applied_listener.
    if (!product || product->Price().IsIncentOfferwall()) return;
    ValueMap received;
    // A pack is broken down into its parts; any other reward becomes a single entry, sorted into
    // items or currencies by build_reward_entry.
    if (reward && dynamic_cast<const RewardPack*>(reward.get())) {
        received = build_sub_rewards_data(*reward, nullptr);
    } else {
        Items items, currencies;
        build_reward_entry(reward.get(), items, currencies);
        received = build_products(nullptr, items, currencies);
    }
    // The amount comes from the receipt, while the transaction type below comes from the product's
    // own price, with Free as the fallback. When there is no price data, a null spent side is
    // passed on.
    const auto spent = build_price_data(&receipt.Price);
    track_local_transaction(get_transaction_type(&product->Price(), TransactionType::Free), product->MetricsName(),
                            spent ? &*spent : nullptr, &received, receipt.UILocation, receipt.UISource);
}

void MetricsManager::on_reward_claimed_listener(std::shared_ptr<RewardBase> reward, std::string_view source,
                                                Engine::Args args) {
    // The cast gives null for an empty pointer as well as for other reward types, so one test
    // covers both. Other kinds of reward are not tracked here.
    const auto* crate_reward = dynamic_cast<const RewardCrate*>(reward.get());
    if (!crate_reward || !crate_reward->Crate()) return;
    const auto& crate_id = crate_reward->Crate()->CrateID();
    // Only a video that succeeded adds the suffix, so a crate "A" is then spent as "AVideo". A
    // consolation keeps the plain ID and is marked by the "VideoFailed" error at the end.
    const bool video = crate_reward->VideoStatus() == IncentRewardStatus::Succeeded;
    const auto spent = build_products(
        nullptr, ValueList{build_item_entry("Crate", video ? crate_id + "Video" : crate_id, 1)}, std::nullopt);
    const auto received = build_sub_rewards_data(*crate_reward, nullptr);

    // Maps the claim source to a UI place. Sources not listed leave it empty, but the transaction
    // is still sent.
    Place place;
    if (source == "Prestige") {
        place = {"levelUpReward", first_int_of(args)};
    } else if (source == "Festival") {
        place = {"FestivalReward", first_int_of(args)};
    } else if (source == "ProductCratePremium") {
        place = {"ShopButton", get_shop_show_source()};
    } else if (source == "ProductTimeWarp") {
        place = {"TimeWarpAutoClaimButton", get_shop_show_source()};
    } else if (source == "ProductCrateFree") {
        const auto tutorial = TutorialManager::get_active();
        // A free crate opened during the shop tutorial is credited to the tutorial step, so guided
        // openings can be told apart from those a player starts in the shop.
        if (tutorial && tutorial->ChainName() == TUTORIAL_CHAIN_SHOP) {
            place = {tutorial->ClassName(), std::string(TUTORIAL_CHAIN_SHOP)};
        } else {
            place = {"FreeShopButton", get_shop_show_source()};
        }
    } else if (source == Quest::CURRENCY_SOURCE) {
        // A quest crate claimed without its quest has no place to report.
        if (const auto quest = args.find<std::shared_ptr<Quest>>(); quest && *quest) {
            place = {(*quest)->WorldType() == WorldType::Main ? "QuestReward" : "FestivalQuestReward",
                     std::to_string((*quest)->QuestNumber())};
        }
    } else if (source == "BiddingMinigame") {
        // Uses the same claimed count as missionID in get_pitch_data, which lets the crate be
        // matched with its pitch as long as the count has not moved in between.
        place = {"MinigameReward", std::to_string(claimed_pitch_rewards())};
    }
    track_local_transaction(TransactionType::Trade, "CrateOpened", &spent, &received, place.location, place.source,
                            crate_reward->VideoStatus() == IncentRewardStatus::Consolation ? "VideoFailed" : "");
}

void MetricsManager::on_points_applied_listener(IncentType type, int points) {
    // Other incentive types also reach this handler and are dropped.
    if (!IncentivizeEnums::is_offerwall(type)) return;
    // The points stand on both sides, one to one: 50 points are spent as 50 "OW" items and
    // received as 50 premium currency.
    const auto spent =
        build_products(nullptr, ValueList{build_item_entry("OW", Engine::enum_name(type), points)}, std::nullopt);
    const auto received =
        build_products(nullptr, std::nullopt, ValueList{build_virtual_currency_entry("CurrencyPremium", points)});
    const auto shop = ScreenManager::get<ScreenShop>();
    // The shop may be closed by the time points arrive, or may have been opened without a source.
    // Both cases send an empty source.
    const bool has_source = shop && shop->ShowSource() != UISource::Invalid;
    track_local_transaction(TransactionType::OWPremium, "OfferwallReward", &spent, &received, "ShopButton",
                            has_source ? Engine::enum_name(shop->ShowSource()) : std::string());
}

void MetricsManager::on_ui_incent_redirect_listener(const IncentRequest& request) {
    // The requester is dereferenced below, so a request without one is dropped together with the
    // invalid type.
    if (request.IncentType == IncentType::Invalid || !request.Requester) return;
    std::string action;
    if (IncentivizeEnums::is_offerwall(request.IncentType)) {
        action = "OfferwallRequested";
    } else if (IncentivizeEnums::is_video(request.IncentType)) {
        action = "VideoRequested";
    } else {
        // Types that are neither offerwall nor video have no action name and are not reported.
        return;
    }
    // The requester need not be a UIBase; the cast then gives null, which is handed to
    // get_ui_type. Missing values in the call below are sent as empty strings.
    const auto* view = dynamic_cast<const UIBase*>(&*request.Requester);
    const auto ui_type = get_ui_type(view);
    track_ui_interaction(request.UIName().value_or(""), action, ui_type.value_or(""), request.UILocation().value_or(""),
                         request.UISource().value_or(""));
}

}  // namespace Trel
