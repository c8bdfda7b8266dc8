/*
 * Decides which popups and screens are reported when shown or dismissed, and tracks settings,
 * player metrics and the rating and tracking prompts. The get_..._data functions act as filters as
 * well as sources of data: no value means the view is not reported, while an empty map means it is
 * reported without extra fields. The show and dismiss listeners call them and pass the result to
 * track_ui_displayed or track_ui_dismissed. Showing a screen also sends the business upgrades
 * batched by on_business_upgraded_listener.
 */
#include "game/analytics/metrics_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/guidance/quests/quest.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/packs/product_pack.h"
#include "ui/advisors/popup_advisor_info.h"
#include "ui/advisors/screen_advisor_collection.h"
#include "ui/business/popup_business_info.h"
#include "ui/business/popup_business_upgrade_warning.h"
#include "ui/business/screen_choose_business.h"
#include "ui/business/screen_profit_boost.h"
#include "ui/business/screen_trade.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/crates/popup_choose_crate.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/festival/festival_popups.h"
#include "ui/festival/screen_festival.h"
#include "ui/lucky/screen_lucky_event_video_offer.h"
#include "ui/map/welcome/popup_welcome_back.h"
#include "ui/messaging/popup_quit_game.h"
#include "ui/messaging/popup_rate_us.h"
#include "ui/messaging/popup_update_game.h"
#include "ui/progression/rankup/popup_rank_up.h"
#include "ui/progression/rankup/screen_prestige.h"
#include "ui/settings/screen_settings.h"
#include "ui/shop/popups/popup_featured_offer.h"
#include "ui/shop/popups/popup_not_enough_currency.h"
#include "ui/shop/popups/popup_purchase_confirmation.h"
#include "ui/shop/screen/screen_shop.h"

namespace Trel {
namespace {

using Engine::ValueMap;
using Data = std::optional<ValueMap>;

// Tests and casts in one step: null when the view is not a T, so the callers can use it as a
// condition. Classes derived from T match too, which makes the order of the checks below matter if
// such a class is added.
template <class T>
const T* as(const UIBase& view) {
    return dynamic_cast<const T*>(&view);
}

// A missing slot gives the name of the Invalid ID, so the field is never empty for lack of a slot.
std::string slot_name(const BusinessSlot* slot) {
    return Engine::enum_name(slot ? slot->SlotID() : BusinessSlotID::Invalid);
}

// Compared for equality in get_popup_dismiss_data, so it names a single rank and not an upper
// limit.
constexpr int MAIN_RANK_FEATURED_OFFER_DISMISS = 4;

}  // namespace

// Popups

std::optional<ValueMap> MetricsManager::get_featured_offer_data(const PopupBase& popup) {
    // Serves both showing and dismissing. An offer without a product pack has no ID to report and
    // is treated like any other popup that is not an offer.
    const auto* offer = as<PopupFeaturedOffer>(popup);
    if (!offer || !offer->ProductPack()) return std::nullopt;
    return ValueMap{{"uiName", offer->ProductPack()->InstanceID()},
                    {"uiLocation", PopupFeaturedOffer::PendingShowSource()},
                    {"uiSource", "Auto"}};
}

std::optional<ValueMap> MetricsManager::get_popup_data(const PopupBase& popup) {
    // The first matching type wins. A new popup needs a branch here to be reported; returning an
    // empty map is enough if it has no extra fields.
    if (const auto* info = as<PopupAdvisorInfo>(popup)) {
        return ValueMap{{"uiSource", info->Advisor() ? info->Advisor()->AdvisorID() : std::string()}};
    }
    if (const auto* info = as<PopupBusinessInfo>(popup)) return ValueMap{{"uiSource", slot_name(info->BusinessSlot())}};
    if (const auto* warning = as<PopupBusinessUpgradeWarning>(popup)) {
        return ValueMap{{"uiLocation", slot_name(warning->BusinessSlot())}};
    }
    // A quest's crate replaces the product's crate when both are present. With neither, the popup
    // is still reported, just without a source.
    if (const auto* choose = as<PopupChooseCrate>(popup)) {
        ValueMap data;
        if (choose->ProductCrate() && choose->ProductCrate()->Crate()) {
            data["uiSource"] = choose->ProductCrate()->Crate()->CrateID();
        }
        if (choose->Quest()) {
            const auto* crate = dynamic_cast<const RewardCrate*>(choose->Quest()->Reward().get());
            if (crate && crate->Crate()) data["uiSource"] = crate->Crate()->CrateID();
        }
        return data;
    }
    if (const auto* info = as<PopupCrateInfo>(popup)) {
        // The crate popup is reported under the quest popup's name when it was opened from a
        // quest, and without extra fields otherwise.
        if (!info->Quest()) return ValueMap{};
        return ValueMap{{"uiName", "QuestInfoPopup"}, {"uiSource", std::to_string(info->Quest()->QuestNumber())}};
    }
    // Has a value only for a featured offer with a pack; otherwise the checks continue.
    if (auto offer = get_featured_offer_data(popup)) return offer;
    if (as<PopupFestivalComplete>(popup) || as<PopupFestivalQuit>(popup)) return ValueMap{};
    // Only two origins are reported. Opened from the festival screen, the source is the festival
    // state; opened from the HUD claim button, no fields are added. Any other origin falls through
    // to the end and is not reported.
    if (as<PopupFestivalRewards>(popup)) {
        const auto source = popup.ShowSource();
        if (source == UISource::ScreenFestival) {
            return ValueMap{{"uiSource", Engine::enum_name(FestivalManager::FestivalState())}};
        }
        if (source == UISource::HUDButtonClaimRewards) return ValueMap{};
    }
    // Names the product the player could not afford, or the missing currency when no product was
    // involved.
    if (const auto* missing = as<PopupNotEnoughCurrency>(popup)) {
        return ValueMap{{"uiSource", missing->Product() ? missing->Product()->UniqueID()
                                                        : missing->MissingCurrency().CurrencyType().to_string()}};
    }
    if (const auto* confirm = as<PopupPurchaseConfirmation>(popup)) {
        return ValueMap{{"uiSource", confirm->Product() ? confirm->Product()->UniqueID() : std::string()}};
    }
    if (as<PopupQuitGame>(popup)) return ValueMap{};
    // Above the rank limit this test fails, no later branch applies, and the rank-up popup goes
    // unreported. The RankUp_ debug events stop at the same limit.
    if (as<PopupRankUp>(popup) && MainRank() <= RANK_LIMIT_RANK_UP_AVAILABLE) return ValueMap{};
    if (as<PopupUpdateGame>(popup) || as<PopupWelcomeBack>(popup)) return ValueMap{};
    return std::nullopt;
}

std::optional<ValueMap> MetricsManager::get_popup_dismiss_data(const PopupBase& popup) {
    // Dismissing the rating popup is reported at any rank. The source key is left out when it is
    // Invalid, rather than sent under that name.
    if (as<PopupRateUs>(popup)) {
        ValueMap data{{"uiLocation", "none"}};
        if (popup.ShowSource() != UISource::Invalid) data["uiSource"] = Engine::enum_name(popup.ShowSource());
        return data;
    }
    // Dismissed featured offers are reported at this one main rank. At other ranks showing them is
    // still reported, but closing them is not.
    if (MainRank() == MAIN_RANK_FEATURED_OFFER_DISMISS) return get_featured_offer_data(popup);
    return std::nullopt;
}

void MetricsManager::on_popup_show_listener(PopupBase::Popup popup) {
    if (!popup) return;
    auto data = get_popup_data(*popup);
    // No value means the popup is not tracked. An empty map does pass this test, because the
    // optional is checked and not the map's size.
    if (data) track_ui_displayed(*popup, get_ui_type(&*popup).value_or(""), &*data);
}

void MetricsManager::on_popup_dismiss_start_listener(PopupBase::Popup popup) {
    if (!popup) return;
    auto data = get_popup_dismiss_data(*popup);
    if (data) track_ui_dismissed(*popup, get_ui_type(&*popup).value_or(""), &*data);
}

// Screens

std::optional<ValueMap> MetricsManager::get_screen_data(const ScreenBase& screen) {
    // Follows the same contract as get_popup_data: an empty map reports the screen, no value skips
    // it.
    if (as<ScreenAdvisorCollection>(screen)) return ValueMap{};
    if (const auto* choose = as<ScreenChooseBusiness>(screen)) {
        return ValueMap{{"uiSource", slot_name(choose->BusinessSlot())}};
    }
    if (as<ScreenFestival>(screen)) return ValueMap{{"uiSource", Engine::enum_name(FestivalManager::FestivalState())}};
    if (const auto* offer = as<ScreenLuckyEventVideoOffer>(screen)) {
        // Without a lucky event or reward the map stays empty, and the screen is still reported.
        ValueMap data;
        const auto& lucky_event = offer->LuckyEvent();
        if (lucky_event && lucky_event->Reward()) data["uiSource"] = lucky_event->Reward()->CurrencyType().to_string();
        return data;
    }
    // This screen is tracked as a debug step instead of a display event, so calling this function
    // has a side effect. Calling it twice for one showing would track the step twice.
    if (as<ScreenPrestige00>(screen)) {
        if (MainRank() <= RANK_LIMIT_RANK_UP_AVAILABLE) track_debug("RankUp_CityAnimation");
        return std::nullopt;
    }
    if (as<ScreenProfitBoost>(screen) || as<ScreenSettings>(screen) || as<ScreenShop>(screen) ||
        as<ScreenTrade>(screen)) {
        return ValueMap{};
    }
    return std::nullopt;
}

void MetricsManager::on_screen_show_listener(ScreenBase::Screen screen) {
    if (!screen) return;
    // Comes before the filter below, so the batch is sent on any screen change, even to a screen
    // that is not reported itself. Moving it after the check would hold upgrades back until a
    // reported screen appears.
    create_batch();
    s_batch_business_upgrade->send();
    auto data = get_screen_data(*screen);
    if (data) track_ui_displayed(*screen, get_ui_type(&*screen).value_or(""), &*data);
}

// Settings

void MetricsManager::on_main_notifications_changed_listener(bool on) {
    track_settings_change("Notifications", on);
}

void MetricsManager::on_main_vibration_changed_listener(bool on) {
    track_settings_change("Vibration", on);
}

void MetricsManager::on_volume_music_changed_listener() {
    // The signal carries no value, so the volume is read from SoundManager at the time of the
    // call. The effects volume works the same way.
    track_settings_change("MusicVolume", SoundManager::VolumeMusic());
}

void MetricsManager::on_volume_sfx_changed_listener() {
    track_settings_change("SFXVolume", SoundManager::VolumeSFX());
}

void MetricsManager::on_language_selected_listener(std::string language) {
    track_settings_change("Language", language);
}

// Player metrics and prompts

void MetricsManager::on_segment_changed_listener(const PlayerSegmentDefinition*,
                                                 const PlayerSegmentDefinition* current) {
    // Losing a segment without getting a new one is not reported, so the last segment sent remains
    // the latest in the data.
    if (current) track_player_metrics("monetizationSegment", current->SegmentId());
}

void MetricsManager::on_permission_state_changed_listener(Ostrik::DevicePermissionState,
                                                          Ostrik::DevicePermissionState new_state) {
    track_player_metrics("adTracking", Engine::enum_name(new_state));
}

void MetricsManager::on_show_finished_listener(bool shown, std::string button) {
    // Nothing is sent when the prompt was not shown, for example when the system had no need to
    // ask.
    if (!shown) return;
    // Both events are sent when the prompt finishes, because this one signal brings the result and
    // the button together. Their order keeps displayed ahead of pressed, but the time between them
    // says nothing about how long the player took.
    track_ui_interaction("ATTNative", "displayed", "AppleNative", "Auto", "FirstLaunch");
    track_ui_interaction("ATTNative", "Pressed", "AppleNative", button, "FirstLaunch");
}

void MetricsManager::on_popup_rate_us_rate_listener() {
    const auto popup = PopupManager::get<PopupRateUs>();
    // The popup may no longer be found when the button signal arrives. In that case, or when its
    // source is Invalid, the press is still reported with an empty source.
    const bool has_source = popup && popup->ShowSource() != UISource::Invalid;
    track_ui_interaction("PopupRateUs", "Pressed", "Dialog", "RateUsNowBtn",
                         has_source ? Engine::enum_name(popup->ShowSource()) : std::string());
}

}  // namespace Trel
