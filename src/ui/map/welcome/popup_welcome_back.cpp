/*
 * Fills two popups about earnings: what came in while the player was away, and what a time warp
 * brought. The first holds the HUD's soft currency counter below the real balance while it is
 * open, follows the balance as it changes, and on dismissal sends the amount flying and lets the
 * counter go. It may then lead on to the bidding game. The figures are read from static members,
 * which have to be set before a popup starts to show.
 */
#include "ui/map/welcome/popup_welcome_back.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/currencies/currency_type.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/bidding/popup_bidding_game.h"
#include "ui/core/popups/popup_id.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

namespace {

// Until this tutorial is complete the popup does not lead on to the bidding game, even when the
// day's pitch is open.
constexpr std::string_view TUTORIAL_MINIGAME_BUTTON = "TutorialMiniGameButton_00";

/// Whether the day's pitch is still open: the minigame is offered (its gate passed and a pitch to play), no pitch was
/// completed today and no cooldown runs.
bool is_daily_pitch_open() {
    return BiddingMinigameManager::IsUnlocked() && BiddingMinigameManager::CompletedDailyPitches() == 0 &&
           !BiddingMinigameManager::PitchCooldown().IsActive();
}

// Worked out from the current world on each call, so the answer changes when the world does.
CurrencyType soft_currency() {
    return CurrencyType::get_currency_soft_type(WorldManager::CurrentWorld());
}

/// The HUD's counter of the current world's soft currency, if there is one yet.
Engine::Ref<WidgetCurrency> soft_counter() {
    const auto top = HUD::Top();
    return top ? top->get_widget(soft_currency(), true) : nullptr;
}

}  // namespace

void PopupWelcomeBack::describe(Engine::TypeInfo<PopupWelcomeBack>& type) {
    type.base<PopupBase>()
        .field("m_display_default", &PopupWelcomeBack::m_display_default)
        .field("m_display_festival", &PopupWelcomeBack::m_display_festival)
        .field("m_table_default", &PopupWelcomeBack::m_table_default)
        .field("m_table_festival", &PopupWelcomeBack::m_table_festival)
        .field("m_labels_rank", &PopupWelcomeBack::m_labels_rank)
        .field("m_labels_time_away", &PopupWelcomeBack::m_labels_time_away)
        .field("m_labels_currency_soft", &PopupWelcomeBack::m_labels_currency_soft)
        .field("m_labels_button", &PopupWelcomeBack::m_labels_button)
        .field("m_icon_festival", &PopupWelcomeBack::m_icon_festival)
        .field("m_label_festival", &PopupWelcomeBack::m_label_festival)
        .field("m_anchor_flyoff", &PopupWelcomeBack::m_anchor_flyoff);
}

void PopupWelcomeBack::on_show_start() {
    PopupBase::on_show_start();
    refresh();
}

void PopupWelcomeBack::refresh() {
    PopupBase::refresh();
    const WorldType world = WorldManager::CurrentWorld();
    UIHelper::set_value(m_labels_rank, static_cast<double>(PlayerRankManager::get_rank(world)), 2, true);
    UIHelper::set_loc(m_labels_time_away, "DESCRIPTION_YOU_WERE_OFFLINE_FOR",
                      StringHelper::build_timer(s_time_offline));
    UIHelper::set_value(m_labels_currency_soft, s_currency_soft, 2, true);
    // The first hold is immediate; the later ones, for changes while the popup is open, are not.
    hold_counter(true);

    const bool is_main = world == WorldType::Main;
    if (m_display_default) m_display_default->set_active(is_main);
    if (m_display_festival) m_display_festival->set_active(!is_main);

    // Decided here and kept, so that the button's text and what the dismissal does agree, even if
    // a cooldown ends while the popup is open. In the main world with the tutorial complete, no
    // pitch completed and no cooldown, the button leads to the game; one completed pitch turns it
    // back into a plain claim.
    m_is_bidding_on_dismiss =
        is_main && is_daily_pitch_open() && TutorialManager::is_complete(TUTORIAL_MINIGAME_BUTTON);
    UIHelper::set_loc(m_labels_button,
                      m_is_bidding_on_dismiss ? "PHRASE_CONTINUE_TO_VORSK_ZUVO" : "LABEL_CLAIM_CONTINUE");

    // The tables are laid out after the labels have their texts and the right display is active,
    // so that they measure the final contents.
    if (is_main) {
        if (m_table_default) m_table_default->reposition();
        return;
    }
    if (m_table_festival) m_table_festival->reposition();
    if (m_icon_festival) {
        const Trel::ResourceID texture = FestivalManager::get_resource_id_festival_texture_01(world);
        // The callback captures the icon and not the popup, so a load that finishes late touches
        // no member of the popup. A failed load leaves the icon with the texture it had.
        ResourceManager::load_async<Engine::Texture>(texture).when_done(
            [icon = m_icon_festival](const Engine::LoadHandle<Engine::Texture>& done) {
                if (icon && done.IsValid() && done.Result()) icon->set_main_texture(done.Result());
            });
    }
    UIHelper::set_value({m_label_festival}, FestivalManager::get_display_name(world));
}

// The earnings are in the balance already, but the HUD's counter keeps to what the player had without them until they
// are collected. The trades go on paying while the popup is open, and that the counter shows as it comes, so that the
// collect adds to it just what the popup names.
void PopupWelcomeBack::hold_counter(bool is_immediate) {
    // With a balance of 500 and earnings of 120 the counter shows 380; a trade that pays 10 makes
    // it 390, and after the collect it reaches 510. A balance below the earnings, after spending,
    // shows 0 and not a negative amount. During the dismissal nothing is held, or a late change of
    // the balance would bring back the hold that on_dismiss_start lifts.
    if (const auto counter = soft_counter(); counter && s_currency_soft > 0 && !IsDismissInProgress())
        counter->override_amount(std::max(0.0, CurrencyManager::get_amount(soft_currency()) - s_currency_soft),
                                 is_immediate);
}

void PopupWelcomeBack::add_listeners() {
    PopupBase::add_listeners();
    // Remembered, because remove_listeners has to name the same currency, and the current world
    // may have changed by then.
    m_currency_soft_type = soft_currency();
    // Kept as a member, since the removal needs the listener that was added, and its being set
    // shows that there is one to remove.
    m_currency_soft_listener = Currency::CurrencyChange(this, &PopupWelcomeBack::on_currency_soft_change_listener);
    Currency::add_currency_change_listener(m_currency_soft_type, m_currency_soft_listener);
    // What came between the show's start and now.
    hold_counter(false);
}

void PopupWelcomeBack::remove_listeners() {
    PopupBase::remove_listeners();
    // Nothing was added, or it is removed already.
    if (!m_currency_soft_listener) return;
    Currency::remove_currency_change_listener(m_currency_soft_type, m_currency_soft_listener);
    m_currency_soft_listener = {};
}

// The event's amounts are not used; hold_counter reads the balance anew.
void PopupWelcomeBack::on_currency_soft_change_listener(Currency&, double, std::string_view) {
    hold_counter(false);
}

void PopupWelcomeBack::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    if (s_currency_soft > 0) {
        const CurrencyDelta delta(CurrencyType::get_currency_soft_type(WorldManager::CurrentWorld()), s_currency_soft,
                                  "TradeIncome");
        // Without an anchor of its own, the flight starts from the popup's own node.
        const Node origin = m_anchor_flyoff ? m_anchor_flyoff : Node(&Owner());
        FlyoffManager::show_flyoffs(origin, delta, 0, origin, true);
    }
    // The flight holds the counter until its first icon lands; then it counts up to the balance.
    if (const auto counter = soft_counter(); counter && counter->AmountOverride())
        counter->clear_override_amount(false);
    // The flag is cleared as it is read, so another dismissal without a refresh in between does
    // not open the game again.
    if (std::exchange(m_is_bidding_on_dismiss, false)) {
        PopupManager::show<PopupBiddingGame>({UISource::PopupWelcomeBack});
    }
}

// After a time warp

void PopupTimeWarpUse::describe(Engine::TypeInfo<PopupTimeWarpUse>& type) {
    type.base<PopupBase>()
        .field("m_icon_offer", &PopupTimeWarpUse::m_icon_offer)
        .field("m_label_time_warped", &PopupTimeWarpUse::m_label_time_warped)
        .field("m_label_currency_soft", &PopupTimeWarpUse::m_label_currency_soft);
}

// Fewer than two arguments show no popup. Among those that are doubles, the first is the warp's
// length in seconds and the second the soft currency it brought; a missing one becomes -1. Both
// are stored before the base class shows the popup, so that on_show_start finds the values of this
// call.
void PopupTimeWarpUse::show(const Args& args) {
    if (args.size() < 2) return;
    const auto numbers = args.find_all<double>();
    s_time = numbers.size() > 0 ? numbers[0] : -1;
    s_currency_soft = numbers.size() > 1 ? numbers[1] : -1;
    PopupBase::show(args);
}

void PopupTimeWarpUse::on_show_start() {
    PopupBase::on_show_start();
    // Seconds become hours, fractions included: 7200 gives 2 and 1800 gives 0.5. The product is
    // looked up by this figure.
    const double hours = s_time / 3600;
    const auto product = ProductManager::get_product_time_warp(CurrencyType::create_time_warp(hours));
    std::string text;
    // A length that matches a product takes its name and icon. Any other is described by its
    // hours, and the icon stays as it was.
    if (product) {
        text = product->DisplayName();
        if (m_icon_offer) {
            const SpriteInfo sprite =
                ThemeManagerTrel::get_sprite_info_icon(product->WorldType(), product->SpriteName());
            // An invalid sprite leaves the icon's earlier atlas and name in place, so the two are
            // changed together or not at all.
            if (sprite.IsValid()) {
                m_icon_offer->set_atlas(sprite.Atlas);
                m_icon_offer->set_sprite_name(sprite.SpriteName);
            }
        }
    } else {
        text = Engine::Localization::Format("DESCRIPTION_HOURS", hours);
    }
    UIHelper::set_loc({m_label_time_warped}, "DESCRIPTION_WARPED", text);
    UIHelper::set_value({m_label_currency_soft}, s_currency_soft, 2, true);
}

}  // namespace Trel
