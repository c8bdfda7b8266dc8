/*
 * Asks the player to confirm a rank-up, then prestiges the current world and opens the rewards
 * screen. show builds the message and hands confirm to the base popup, and on_show_start fills the
 * bound widgets from the rank, advisor and business managers. confirm runs rank_up directly when
 * the existing-player bundle is on disk, and otherwise passes it to the loading screen. Until the
 * rank-up tutorial is complete, the dismiss and cancel buttons are locked, and navigate_backwards
 * relies on that lock.
 */
#include "ui/progression/rankup/popup_rank_up.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/downloads/asset_bundle_manager_trel.h"
#include "game/content/themes/theme_manager.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/progression/rankup/screen_prestige.h"

namespace Trel {

namespace {

constexpr std::string_view TUTORIAL_02 = "TutorialRankUp_02";

// Read afresh on each call, so show and on_show_start each see the rank of whichever world is
// current at that moment.
int current_rank() {
    return PlayerRankManager::get_rank(WorldManager::CurrentWorld());
}

}  // namespace

void PopupRankUp::describe(Engine::TypeInfo<PopupRankUp>& type) {
    // The names are string literals, so renaming a member does not rename its entry here.
    type.base<PopupConfirmation>()
        .field("m_labels_rank_phrase", &PopupRankUp::m_labels_rank_phrase)
        .field("m_labels_rank", &PopupRankUp::m_labels_rank)
        .field("m_labels_crate", &PopupRankUp::m_labels_crate)
        .field("m_icons_crate", &PopupRankUp::m_icons_crate)
        .field("m_icon_currency_advisor", &PopupRankUp::m_icon_currency_advisor)
        .field("m_label_currency_advisor", &PopupRankUp::m_label_currency_advisor)
        .field("m_displays_advisor", &PopupRankUp::m_displays_advisor)
        .field("m_displays_currency_advisor", &PopupRankUp::m_displays_currency_advisor)
        .field("m_displays_no_currency_advisor", &PopupRankUp::m_displays_no_currency_advisor)
        .field("m_button_cancel", &PopupRankUp::m_button_cancel)
        .method("confirm", &PopupRankUp::confirm);
}

// The incoming args are dropped because the message is built from the current rank;
// WidgetRankProgress::on_rank_up_click passes none.
void PopupRankUp::show(const Args& args) {
    (void)args;
    // The message names the city of the next rank: at rank 3 it uses the name for rank 4.
    const std::string message = Engine::Localization::Format("DESCRIPTION_RANK_UP_CONFIRMATION",
                                                             RankUpSequence::get_city_name(current_rank() + 1));
    invoke_show({this, &PopupRankUp::confirm}, nullptr, Args{std::string(), message});
}

void PopupRankUp::on_show_start() {
    PopupConfirmation::on_show_start();
    const WorldType world = WorldManager::CurrentWorld();
    const int rank = current_rank();
    const int next = rank + 1;
    UIHelper::set_loc(m_labels_rank_phrase, "PHRASE_RANK", next);
    UIHelper::set_value(m_labels_rank, next);

    const auto ranks = PlayerRankManager::get_world_specific(world);
    // The crate is looked up with the rank being left, while the labels and advisors use the next
    // one. At rank 3 the popup shows rank 4, the crate for 3 and the advisors unlocked at 4. With
    // no manager or no crate, the crate labels and icons keep what they had.
    if (const auto crate = ranks ? ranks->get_reward_crate(rank) : nullptr) {
        UIHelper::set_value(m_labels_crate, crate->DisplayNameShort());
        for (const auto& icon : m_icons_crate) {
            if (icon) icon->set_sprite_async(crate->get_reward_sprite_info_async(CancellationSourceDisable().token()));
        }
    }
    if (m_icon_currency_advisor) {
        m_icon_currency_advisor->set_sprite_async(
            ThemeManager::get_currency_sprite_async(CurrencyType(CurrencyType::CURRENCY_ADVISOR),
                                                    ThemeManager::CurrentTheme(), CancellationSourceDisable().token()));
    }
    const auto advisors = AdvisorManager::get_world_specific(world);
    const bool has_advisors = advisors && advisors->get_num_advisors_unlocked_at_rank(next) > 0;
    for (const auto& display : m_displays_advisor) {
        if (display) display->set_active(has_advisors);
    }
    const auto businesses = BusinessManager::get_world_specific(world);
    // A world without a business manager counts as having 0 waiting.
    const double waiting = businesses ? businesses->get_milestone_currency_available() : 0;
    for (const auto& display : m_displays_currency_advisor) {
        if (display) display->set_active(waiting > 0);
    }
    // Negating the same test, rather than writing waiting <= 0, keeps the two groups exact
    // opposites for every value, NaN included.
    for (const auto& display : m_displays_no_currency_advisor) {
        if (display) display->set_active(!(waiting > 0));
    }
    if (waiting > 0) UIHelper::set_value({m_label_currency_advisor}, waiting, 2, true);

    // The player cannot back out before the tutorial is complete; this is evaluated again on each
    // show.
    const bool is_lesson_done = TutorialManager::is_complete(TUTORIAL_02);
    if (const auto dismiss = TransformButtonDismiss()) {
        if (const auto button = dismiss->get_component<Engine::KitButton>()) button->set_isEnabled(is_lesson_done);
    }
    if (m_button_cancel) m_button_cancel->set_is_available(is_lesson_done);
}

bool PopupRankUp::navigate_backwards() {
    // Without a bound cancel button the decision falls to the base class alone.
    if (m_button_cancel && !m_button_cancel->IsAvailable()) return false;
    return PopupConfirmation::navigate_backwards();
}

void PopupRankUp::confirm() {
    if (AssetBundleManager::is_available_on_disk(std::string(AssetBundleManagerTrel::LABEL_EXISTING_PLAYER))) {
        return rank_up();
    }
    // rank_up is static, so the loading screen receives a plain function pointer that needs no
    // popup instance when it is called.
    ScreenManager::show_loading_dlc(std::string(AssetBundleManagerTrel::LABEL_EXISTING_PLAYER), &PopupRankUp::rank_up,
                                    true);
}

void PopupRankUp::rank_up() {
    const auto ranks = PlayerRankManager::CurrentWorldSpecific();
    // The prestige comes before the rewards screen opens, so the scenes that follow already read
    // the new rank. A missing manager ends in the same empty optional as a refused prestige.
    std::optional<PlayerRankManager::Rewards> rewards = ranks ? ranks->prestige() : std::nullopt;
    // A rank-up that did not happen hands over no list, and the reveal closes as one given nothing.
    ScreenManager::show(ScreenID::from_name("ScreenRewards"), rewards ? Args{*rewards} : Args{});
}

}  // namespace Trel
