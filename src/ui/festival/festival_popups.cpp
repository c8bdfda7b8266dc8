/*
 * Runs the festival popups, from the announcement and the pass offer to the reward track, the way
 * out and the end. Where a popup needs a world, show() settles it first and logs an error without
 * opening if none fits; on_show_start then fills the widgets from the festival, rank and reward
 * managers. The pass offer listens to festival events and hands over to the celebration once a
 * pass becomes active. The announcement records what it has shown in the save, and is_relevant
 * reads that record to avoid repeats. Leaving a festival comes down to setting the world to Main,
 * from the quit and the completion popups.
 */
#include "ui/festival/festival_popups.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/texture.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_reward_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/festival/screen_festival.h"
#include "ui/festival/widget_festival_rewards.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/screen/screen_map.h"
#include "ui/shop/cards/widget_product_festival_pass.h"

namespace Trel {
namespace {

using Engine::Localization;
using Ostrik::DebugManager;

// Counts each value other than Invalid and Main as a festival, so a new world type that is not one
// would pass here too.
bool is_festival(Trel::WorldType world) {
    return world != Trel::WorldType::Invalid && world != Trel::WorldType::Main;
}

// The two decimals are optional: 3 gives "3" and 2.5 gives "2.5".
std::string whole_or_two_decimals(double value) {
    return Engine::format("{0:0.##}", value);
}

/// Loads a festival texture into the icon, when it is on the device.
Engine::AsyncHandle<> load_texture(const Engine::Ref<WidgetIcon>& icon, const ResourceID& id) {
    // Without an icon or a texture on disk the result is an empty handle, and the icon keeps the
    // image it had.
    if (!icon || !ResourceManager::is_available_on_disk(id)) return {};
    const auto handle = ResourceManager::load_async<Engine::Texture>(id);
    // The load can end long after the call, so the icon is tested again here, and a load without a
    // result leaves the old image in place.
    handle.when_done([icon](const Engine::LoadHandle<Engine::Texture>& done) {
        if (icon && AsyncOperationHelper::has_result(done)) icon->set_texture(done.Result());
    });
    return handle;
}

}  // namespace

// The pass offer

void PopupFestivalPass::MilestoneDisplay::describe(Engine::TypeInfo<MilestoneDisplay>& type) {
    // The string and the member pointer are separate: renaming a member forces a change to the
    // pointer, but the compiler won't notice a string left behind.
    type.field("m_label_rank", &MilestoneDisplay::m_label_rank)
        .field("m_label_amount", &MilestoneDisplay::m_label_amount)
        .field("m_icon_reward", &MilestoneDisplay::m_icon_reward);
}

void PopupFestivalPass::describe(Engine::TypeInfo<PopupFestivalPass>& type) {
    type.base<PopupBase>()
        .field("m_milestone_displays", &PopupFestivalPass::m_milestone_displays)
        .field("m_widget_product", &PopupFestivalPass::m_widget_product);
}

void PopupFestivalPass::show(const Args& args) {
    Trel::WorldType world = args.find<Trel::WorldType>().value_or(static_cast<Trel::WorldType>(0));
    // With no usable world given, the first valid one of active, current and next festival is
    // taken. If nothing is active or current but a next festival is known, the offer is for that
    // next one.
    if (world == Trel::WorldType::Invalid) {
        for (const Trel::WorldType each :
             {FestivalManager::ActiveFestival(), FestivalManager::CurrentFestival(), FestivalManager::NextFestival()}) {
            if (each != Trel::WorldType::Invalid) {
                world = each;
                break;
            }
        }
        if (world == Trel::WorldType::Invalid)
            return DebugManager::log_error("PopupFestivalPass", "No valid festival!");
    }
    if (world == Trel::WorldType::Main) return DebugManager::log_error("PopupFestivalPass", "Invalid WorldType!");
    const auto& products = ProductManager::WorldSpecificMain();
    // A missing product manager ends the same way as a missing product: null here, then an error
    // below.
    const auto product =
        products ? products->get_product_festival_pass(FestivalEnums::get_festival_size(world)) : nullptr;
    if (!product)
        return DebugManager::log_error("PopupFestivalPass",
                                       fmt::format("No {} for {}!", "ProductFestivalPass", Engine::enum_name(world)));
    // Both members are written only after the checks have passed, so a refused call leaves them as
    // they were. They must be set before PopupBase::show, because on_show_start works from them.
    m_world_type = world;
    m_product = product;
    PopupBase::show(args);
}

void PopupFestivalPass::on_show_start() {
    PopupBase::on_show_start();
    // The reward manager belongs to the offered world, which need not be the one being played.
    // Without it there are no prizes to show, so the popup dismisses itself before filling
    // anything.
    auto* rewards = FestivalRewardManager::get_world_specific(m_world_type);
    if (!rewards) {
        DebugManager::log_error("PopupFestivalPass", fmt::format("No {} found for {}!", "FestivalRewardManager",
                                                                 Engine::enum_name(m_world_type)));
        return dismiss(Source::InvalidState);
    }
    if (m_widget_product) m_widget_product->populate_async(m_product);
    std::size_t next = 0;
    const auto& tiers = rewards->FestivalRewardTiers();
    // Walks the tiers from the back, so the last milestones get the first cards. With three cards
    // and milestones at positions 2, 5, 8 and 11, the cards show 11, 8 and 5, and 2 is left out.
    for (auto tier = tiers.rbegin(); tier != tiers.rend() && next < m_milestone_displays.size(); ++tier) {
        if (*tier && (*tier)->IsMilestone()) fill_milestone(m_milestone_displays[next++], **tier);
    }
    // A festival with fewer milestones than cards shows only its own, side by side.
    for (std::size_t index = 0; index < m_milestone_displays.size(); ++index) {
        // The card is found as the parent of its rank label, so the label has to sit directly
        // under the node that is to be hidden. With two of three cards filled, 0 and 1 are
        // switched on and 2 off; switching on matters too, as an earlier show may have hidden
        // them.
        const auto& rank = m_milestone_displays[index].m_label_rank;
        if (rank && rank->Owner().Parent()) rank->Owner().Parent()->set_active(index < next);
    }
    refresh();
}

void PopupFestivalPass::fill_milestone(MilestoneDisplay& display, const RewardFestivalTier& tier) {
    // Only the paid side of the tier is shown, since this popup sells the pass.
    const auto& reward = tier.RewardPaid();
    if (!reward) return;
    if (display.m_label_rank) display.m_label_rank->set_text(Localization::Format("PHRASE_RANK", tier.Rank()));
    // Hidden first and brought back below only when there is a number to show, so a card used
    // before doesn't keep an old amount.
    if (display.m_label_amount) display.m_label_amount->Owner().set_active(false);
    if (!display.m_icon_reward) return;
    // Crates get no amount, whatever theirs is, and neither does an amount below 1. A plain reward
    // of exactly 1 does show its number.
    if (!std::dynamic_pointer_cast<RewardCrate>(reward) && reward->Amount() >= 1 && display.m_label_amount) {
        display.m_label_amount->Owner().set_active(true);
        display.m_label_amount->set_text(
            Localization::Format("LABEL_TIMES_MULTIPLIER", Engine::format("{0:N0}", reward->Amount())));
    }
    // The sprite is fetched asynchronously, with a token from CancellationSourceDisable so that
    // the request can be cancelled.
    display.m_icon_reward->set_sprite_async(reward->get_reward_sprite_info_async(CancellationSourceDisable().token()));
}

void PopupFestivalPass::refresh() {
    PopupBase::refresh();
    if (m_widget_product) m_widget_product->refresh();
}

void PopupFestivalPass::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    // Gives up this popup's share of the product, so Product() is null from here until the next
    // successful show. The world type stays.
    m_product = nullptr;
}

void PopupFestivalPass::add_listeners() {
    // Unsubscribing first keeps a second call from registering the handlers twice, which would
    // queue the celebration twice for one activation. It also removes the base's listeners, so the
    // base has to add its own after this line.
    remove_listeners();
    PopupBase::add_listeners();
    FestivalManager::on_festival_pass_activated_event.subscribe(
        this, &PopupFestivalPass::on_festival_pass_activated_listener);
    FestivalManager::on_festival_schedule_changed_event.subscribe(
        this, &PopupFestivalPass::on_festival_schedule_changed_listener);
}

void PopupFestivalPass::remove_listeners() {
    PopupBase::remove_listeners();
    FestivalManager::on_festival_pass_activated_event.unsubscribe(
        this, &PopupFestivalPass::on_festival_pass_activated_listener);
    FestivalManager::on_festival_schedule_changed_event.unsubscribe(
        this, &PopupFestivalPass::on_festival_schedule_changed_listener);
}

void PopupFestivalPass::on_festival_pass_activated_listener(bool is_active) {
    // A pass that is no longer active only changes what the offer shows; the popup stays open.
    if (!is_active) return refresh();
    dismiss(Source::Festival);
    // The purchase's reveal screen comes first and would close it, so it waits its turn.
    PopupManager::add_pending_popup(PopupID::from_class<PopupFestivalPassUnlocked>(), true);
    PopupManager::queue_pending_popups(UISource::Festival, 0.1f);
}

void PopupFestivalPass::on_festival_schedule_changed_listener() {
    // The offer stays as long as its festival is still the active, current or next one, and is
    // dismissed once the schedule has dropped it. Invalid entries are skipped, so an unset world
    // can't match an empty slot.
    for (const Trel::WorldType each :
         {FestivalManager::ActiveFestival(), FestivalManager::CurrentFestival(), FestivalManager::NextFestival()}) {
        if (each != Trel::WorldType::Invalid && each == m_world_type) return refresh();
    }
    dismiss(Source::Festival);
}

// The pass taken

void PopupFestivalPassUnlocked::describe(Engine::TypeInfo<PopupFestivalPassUnlocked>& type) {
    type.base<PopupBase>()
        .field("m_animation", &PopupFestivalPassUnlocked::m_animation)
        .field("m_animation_clip_intro", &PopupFestivalPassUnlocked::m_animation_clip_intro)
        .field("m_animation_clip_outro", &PopupFestivalPassUnlocked::m_animation_clip_outro);
}

void PopupFestivalPassUnlocked::on_show_start() {
    PopupBase::on_show_start();
    // The popup can be shown again, and a flag left over from the last time would make the first
    // click skip the outro.
    m_is_dismissed = false;
    const float length = AnimationHelper::play(m_animation, m_animation_clip_intro);
    // Input stays off for the length of the intro, so a quick tap can't start the outro over it.
    disable_input(&Owner());
    Ostrik::CoroutineHelper::wait_to_call(
        this,
        [self = Engine::Ref<PopupFestivalPassUnlocked>(this)] {
            // The wait may end after the popup is gone, hence the test before any member is used.
            if (!self) return;
            // Emptying the slot first means is_active no longer counts this finished wait as
            // running.
            self->m_wait_input = {};
            self->enable_input(&self->Owner());
        },
        m_wait_input, length);
}

void PopupFestivalPassUnlocked::on_dismiss_click() {
    // The exchange returns the old value and sets the flag in one step. The first click gets false
    // and goes on to the outro; a later one gets true and goes straight to the base.
    if (std::exchange(m_is_dismissed, true)) return PopupBase::on_dismiss_click();
    const float length = AnimationHelper::play(m_animation, m_animation_clip_outro);
    disable_input(&Owner());
    Ostrik::CoroutineHelper::wait_to_call(
        this,
        [self = Engine::Ref<PopupFestivalPassUnlocked>(this)] {
            if (!self) return;
            self->m_wait_outro = {};
            // Undoes the disabling made at the click, so the popup isn't left without input for
            // its next show.
            self->enable_input(&self->Owner());
            // Calls dismiss directly and not on_dismiss_click, with the source that
            // UISourceDismiss reports.
            self->dismiss(self->UISourceDismiss());
        },
        m_wait_outro, length);
}

bool PopupFestivalPassUnlocked::navigate_backwards() {
    // Returning true reports the back press as handled. While input is disabled, as during the
    // intro and outro, the press is swallowed; otherwise it counts as a click and so also plays
    // the outro.
    if (IsInputDisabled()) return true;
    on_dismiss_click();
    return true;
}

void PopupFestivalPassUnlocked::on_stop_all_coroutines() {
    // Empties both slots, so is_active matches neither wait afterwards, and resets the animation
    // before the base does its own stopping.
    m_wait_input = m_wait_outro = {};
    AnimationHelper::reset(m_animation);
    PopupBase::on_stop_all_coroutines();
}

// The announcement

void PopupFestivalPreview::describe(Engine::TypeInfo<PopupFestivalPreview>& type) {
    type.base<PopupBase>()
        .field("m_display_coming_soon", &PopupFestivalPreview::m_display_coming_soon)
        .field("m_display_started", &PopupFestivalPreview::m_display_started)
        .field("m_icon_banner", &PopupFestivalPreview::m_icon_banner)
        .field("m_icon_festival", &PopupFestivalPreview::m_icon_festival)
        .field("m_label_festival_name", &PopupFestivalPreview::m_label_festival_name)
        .field("m_label_timer", &PopupFestivalPreview::m_label_timer)
        .method("on_more_info_click", &PopupFestivalPreview::on_more_info_click);
}

bool PopupFestivalPreview::is_relevant() {
    if (!FestivalManager::IsUnlockedScreen() || !ScreenManager::is_active<ScreenMap>()) return false;
    if (PopupManager::is_any_active(false)) return false;
    // A festival that has started takes precedence: while there is a current one, this branch
    // decides alone and the next festival isn't looked at.
    if (const Trel::WorldType current = FestivalManager::CurrentFestival(); current != Trel::WorldType::Invalid) {
        // The saved world is the last one announced as started, so each start is announced once in
        // a row. Nothing is announced while a festival is active, or before its content is on the
        // device.
        return current != SaveSystem::get_enum<Trel::WorldType>(SAVE_KEY_FESTIVAL_ACTIVE) &&
               FestivalManager::is_available_on_disk(current) &&
               FestivalManager::ActiveFestival() == Trel::WorldType::Invalid;
    }
    const Trel::WorldType next = FestivalManager::NextFestival();
    if (next == Trel::WorldType::Invalid) return false;
    // The limit itself is excluded: 172799 seconds before the start qualifies, 172800 doesn't.
    return next != SaveSystem::get_enum<Trel::WorldType>(SAVE_KEY_FESTIVAL_COMING_SOON) &&
           FestivalManager::is_available_on_disk(next) && FestivalManager::SecondsUntilNextFestival() < PREVIEW_SECONDS;
}

void PopupFestivalPreview::reset_world() {
    // With both marks back at Invalid, is_relevant can announce a festival that was already shown.
    SaveSystem::set_enum(SAVE_KEY_FESTIVAL_ACTIVE, Trel::WorldType::Invalid);
    SaveSystem::set_enum(SAVE_KEY_FESTIVAL_COMING_SOON, Trel::WorldType::Invalid);
}

void PopupFestivalPreview::on_show_start() {
    PopupBase::on_show_start();
    // Must be set before start_timer, because get_timer_format returns this stored text.
    m_timer_format = Localization::Get("PHRASE_STARTS_IN");
    // Makes the same choice as is_relevant, but asks afresh, so a festival that started in between
    // is shown as started.
    const Trel::WorldType current = FestivalManager::CurrentFestival();
    const bool is_started = current != Trel::WorldType::Invalid;
    m_world_type = is_started ? current : FestivalManager::NextFestival();
    if (m_display_started) m_display_started->set_active(is_started);
    if (m_display_coming_soon) m_display_coming_soon->set_active(!is_started);
    // Marked as soon as it is shown, not when it is closed. The two keys are separate, so one
    // festival can be announced twice: once as coming soon and once as started.
    SaveSystem::set_enum(is_started ? SAVE_KEY_FESTIVAL_ACTIVE : SAVE_KEY_FESTIVAL_COMING_SOON, m_world_type);
    // The timer counts down to the next festival, so it has no meaning once one has started.
    if (!is_started) start_timer(m_label_timer);
    if (m_icon_banner) m_icon_banner->set_sprite(ThemeManagerTrel::get_sprite_info_icon(m_world_type, SPRITE_BANNER));
    load_texture(m_icon_festival, FestivalManager::get_resource_id_festival_texture_01(m_world_type));
    UIHelper::set_value(m_label_festival_name, WorldManager::get_display_name(m_world_type));
}

double PopupFestivalPreview::get_timer_seconds(const Label&) {
    return FestivalManager::SecondsUntilNextFestival();
}

void PopupFestivalPreview::on_more_info_click() {
    dismiss(Source::Festival);
    // Opens the screen on the announced festival, which the popup still remembers after the
    // dismissal above.
    ScreenManager::show<ScreenFestival>({m_world_type, UISource::Festival});
}

// Leaving a festival

void PopupFestivalQuit::describe(Engine::TypeInfo<PopupFestivalQuit>& type) {
    type.base<PopupConfirmation>()
        .field("m_icon_festival", &PopupFestivalQuit::m_icon_festival)
        .field("m_label_festival", &PopupFestivalQuit::m_label_festival)
        .field("m_label_time_remaining", &PopupFestivalQuit::m_label_time_remaining);
}

Engine::AsyncHandle<> PopupFestivalQuit::load_assets_async(const Args&) {
    // The picture is that of the world being left, which is still the current world at this point.
    // The handle is empty when the texture isn't on the device.
    return load_texture(m_icon_festival,
                        FestivalManager::get_resource_id_festival_texture_01(WorldManager::CurrentWorld()));
}

void PopupFestivalQuit::show(const Args& args) {
    // The entries are positional: title, description, a third text and then the caller's own
    // arguments.
    const Args texts{Localization::Get("TITLE_FESTIVAL_QUIT"), Localization::Get("DESCRIPTION_FESTIVAL_QUIT"),
                     std::string(), args};
    invoke_show({this, &PopupFestivalQuit::confirm}, nullptr, texts);
}

void PopupFestivalQuit::on_show_start() {
    PopupConfirmation::on_show_start();
    UIHelper::set_value(m_label_festival, WorldManager::get_display_name(WorldManager::CurrentWorld()));
    start_timer(m_label_time_remaining);
}

std::string PopupFestivalQuit::get_timer_format(const Label&) {
    return Localization::Get("DESCRIPTION_EVENT_ENDS_IN");
}

double PopupFestivalQuit::get_timer_seconds(const Label&) {
    const double seconds = FestivalManager::TimeRemaining();
    // The last second already counts as over: 1.5 stays 1.5, while 1, 0.3 and negative values
    // become 0.
    return seconds <= 1 ? 0 : seconds;
}

void PopupFestivalQuit::confirm() {
    // The world changes only here, after the player has confirmed; opening the popup changes
    // nothing.
    WorldManager::set_world(Trel::WorldType::Main);
}

// The reward overview

void PopupFestivalRewards::describe(Engine::TypeInfo<PopupFestivalRewards>& type) {
    type.base<PopupBase>()
        .field("m_festival_name", &PopupFestivalRewards::m_festival_name)
        .field("m_icon_banner", &PopupFestivalRewards::m_icon_banner)
        .field("m_icon_festival", &PopupFestivalRewards::m_icon_festival)
        .field("m_icon_rank", &PopupFestivalRewards::m_icon_rank)
        .field("m_label_rank", &PopupFestivalRewards::m_label_rank)
        .field("m_label_timer", &PopupFestivalRewards::m_label_timer)
        .field("m_widget_festival_rewards", &PopupFestivalRewards::m_widget_festival_rewards)
        .method("on_festival_pass_click", &PopupFestivalRewards::on_festival_pass_click)
        .method("on_settings_click", &PopupFestivalRewards::on_settings_click);
}

void PopupFestivalRewards::show(const Args& args) {
    const Trel::WorldType world = args.find<Trel::WorldType>().value_or(WorldManager::CurrentWorld());
    // The current world is the fallback when none is passed, so a call without one from the main
    // world ends here with an error and opens nothing.
    if (!is_festival(world))
        return DebugManager::log_error("PopupFestivalRewards",
                                       fmt::format("Can't show PopupFestivalRewards for {}", world));
    m_world_type = world;
    PopupBase::show(args);
}

void PopupFestivalRewards::on_show_start() {
    PopupBase::on_show_start();
    refresh();
    // The timer counts to the next festival, not to the end of the one shown, so it starts only
    // when a next one is known.
    if (m_label_timer && FestivalManager::NextFestival() != Trel::WorldType::Invalid) start_timer(m_label_timer);
}

void PopupFestivalRewards::refresh() {
    PopupBase::refresh();
    // Before the first successful show the world is still Invalid, and there is nothing to look up
    // for it.
    if (!is_festival(m_world_type)) return;
    // The close button is hidden only if rewards are unclaimed and the track shown is that of the
    // active festival. The track of another festival can be closed even with rewards waiting.
    const bool must_claim = FestivalManager::HasUnclaimedRewards() && FestivalManager::ActiveFestival() == m_world_type;
    if (const Node close = TransformButtonDismiss()) close->set_active(!must_claim);
    UIHelper::set_sprite(m_icon_rank, ThemeManagerTrel::get_sprite_info_icon(m_world_type, "IconRank00"));
    if (m_icon_banner) m_icon_banner->set_sprite(ThemeManagerTrel::get_sprite_info_icon(m_world_type, SPRITE_BANNER));
    load_texture(m_icon_festival, FestivalManager::get_resource_id_festival_texture_00(m_world_type));
    if (m_festival_name) m_festival_name->set_text(WorldManager::get_display_name(m_world_type));
    const auto& ranks = PlayerRankManager::get_world_specific(m_world_type);
    // Without a rank manager for this world the rank shown is 1.
    UIHelper::set_value(m_label_rank, whole_or_two_decimals(ranks ? ranks->Rank() : 1));
    if (m_widget_festival_rewards) m_widget_festival_rewards->populate(m_world_type);
}

std::string PopupFestivalRewards::get_timer_format(const Label&) {
    return Localization::Get("PHRASE_STARTS_IN");
}

double PopupFestivalRewards::get_timer_seconds(const Label&) {
    return FestivalManager::SecondsUntilNextFestival();
}

void PopupFestivalRewards::on_festival_pass_click() {
    // Passing the world keeps the offer on the festival shown here; without it PopupFestivalPass
    // would search for one itself.
    PopupManager::show<PopupFestivalPass>({m_world_type});
}

void PopupFestivalRewards::on_settings_click() {
    // The screen is looked up by its name as text, so a renamed screen is not caught by the
    // compiler here.
    ScreenManager::show(ScreenID::from_name("ScreenSettings"), {UISource::PopupFestivalRewards});
}

// The end of a festival

void PopupFestivalComplete::describe(Engine::TypeInfo<PopupFestivalComplete>& type) {
    type.base<PopupConfirmation>();
}

void PopupFestivalComplete::show(const Args& args) {
    const Args texts{Localization::Get("TITLE_FESTIVAL_COMPLETE"), Localization::Get("DESCRIPTION_FESTIVAL_COMPLETE"),
                     std::string(), args};
    // The callback captures nothing, so it doesn't depend on this popup still existing when it
    // runs.
    invoke_show([] { WorldManager::set_world(Trel::WorldType::Main); }, nullptr, texts);
}

}  // namespace Trel
