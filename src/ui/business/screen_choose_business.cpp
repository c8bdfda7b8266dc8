/*
 * Runs the full-screen choice between two businesses for one slot, from loading to the reward.
 * show() starts a coroutine that fills both options, and the screen opens only when that succeeds.
 * From then on advance() drives it: taps, the back action and the start of the screen lead there,
 * and it steps through the intro clips until on_intro_complete() frees the two buttons. A purchase
 * pays, unlocks the business, plays the chosen option's outro and dismisses. m_reward_advisor is
 * the shared mark of a choice made: it stops a second purchase, turns advance() into a dismissal
 * and lets on_dismiss_start() open the reward screen.
 */
#include "ui/business/screen_choose_business.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/perk.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/city/widget_business_texture.h"

namespace Trel {

using Engine::Task;
using Ostrik::CoroutineHelper;
using Ostrik::DebugManager;

namespace {

constexpr std::string_view SYSTEM_ID = "ScreenChooseBusiness";
constexpr std::string_view LANGUAGE_ENGLISH = "English";
/// How long the two ventures stand on the screen before their buttons take a tap: longer than a quick second tap.
constexpr float CHOICE_SETTLE_SECONDS = 0.5f;

ScreenID reward_screen_id() {
    return ScreenID::from_name("ScreenRewards");
}

/// Our language ids carry the brand's tag ("[VZ]English"); the rules are about the language itself.
std::string current_language() {
    std::string language = LocalizationManager::Language();
    if (language.starts_with('[')) {
        const auto end = language.find(']');
        // For "[VZ]English" the bracket closes at index 3, so four characters go and "English"
        // stays. An id that opens a bracket and never closes it is returned whole.
        if (end != std::string::npos) language.erase(0, end + 1);
    }
    return language;
}

bool is_language_english() {
    return current_language() == LANGUAGE_ENGLISH;
}

int current_rank() {
    return PlayerRankManager::get_rank(WorldManager::CurrentWorld());
}

}  // namespace

void ScreenChooseBusiness::BusinessPerkBar::describe(Engine::TypeInfo<BusinessPerkBar>& type) {
    type.field("m_label_name", &BusinessPerkBar::m_label_name)
        .field("m_sprite_fill_small", &BusinessPerkBar::m_sprite_fill_small)
        .field("m_sprite_fill_medium", &BusinessPerkBar::m_sprite_fill_medium)
        .field("m_sprite_fill_large", &BusinessPerkBar::m_sprite_fill_large);
}

void ScreenChooseBusiness::BusinessOption::describe(Engine::TypeInfo<BusinessOption>& type) {
    type.field("m_clip_outro", &BusinessOption::m_clip_outro)
        .field("m_icon_advisor", &BusinessOption::m_icon_advisor)
        .field("m_icon_logo", &BusinessOption::m_icon_logo)
        .field("m_label_name", &BusinessOption::m_label_name)
        .field("m_label_pitch", &BusinessOption::m_label_pitch)
        .field("m_label_debug_advisor_id", &BusinessOption::m_label_debug_advisor_id)
        .field("m_perk_bar_top", &BusinessOption::m_perk_bar_top)
        .field("m_perk_bar_bottom", &BusinessOption::m_perk_bar_bottom)
        .field("m_texture_building", &BusinessOption::m_texture_building)
        .field("m_button_cost", &BusinessOption::m_button_cost);
}

void ScreenChooseBusiness::describe(Engine::TypeInfo<ScreenChooseBusiness>& type) {
    type.base<ScreenBase>()
        .field("m_threshold_medium", &ScreenChooseBusiness::m_threshold_medium)
        .field("m_threshold_large", &ScreenChooseBusiness::m_threshold_large)
        .field("m_animation", &ScreenChooseBusiness::m_animation)
        .field("m_label_tap", &ScreenChooseBusiness::m_label_tap)
        .field("m_clips_intro", &ScreenChooseBusiness::m_clips_intro)
        .field("m_auto_dismiss_delay", &ScreenChooseBusiness::m_auto_dismiss_delay)
        .field("m_option_a", &ScreenChooseBusiness::m_option_a)
        .field("m_option_b", &ScreenChooseBusiness::m_option_b)
        .field("m_widget_currency_lineage", &ScreenChooseBusiness::m_widget_currency_lineage)
        .field("m_widget_business_texture", &ScreenChooseBusiness::m_widget_business_texture)
        .field("m_texture_business", &ScreenChooseBusiness::m_texture_business)
        .method("advance", &ScreenChooseBusiness::advance)
        .method("on_purchase_a", &ScreenChooseBusiness::on_purchase_a)
        .method("on_purchase_b", &ScreenChooseBusiness::on_purchase_b)
        .method("on_allow_continue_event", &ScreenChooseBusiness::on_allow_continue_event);
}

UIBase::Node ScreenChooseBusiness::TransformWidgetButtonCostA() const {
    return m_option_a.m_button_cost ? Node(&m_option_a.m_button_cost->Owner()) : Node();
}

UIBase::Node ScreenChooseBusiness::TransformWidgetButtonCostB() const {
    return m_option_b.m_button_cost ? Node(&m_option_b.m_button_cost->Owner()) : Node();
}

void ScreenChooseBusiness::show(const Args& args) {
    const auto slot = args.get<Engine::Ref<Trel::BusinessSlot>>();
    if (!slot) return;
    // An active screen goes straight to the base with the new arguments: neither the slot nor the
    // options are loaded again. While a load is running, further calls are dropped, since both
    // would write into the same two options.
    if (Owner().IsActiveSelf()) return ScreenBase::show(args);
    if (m_is_populating) return;
    m_business_slot = slot.get();
    (void)show_async(args);
}

// The arguments are taken by value because they are used after the wait, when the caller's
// reference may be gone.
Task<> ScreenChooseBusiness::show_async(Args args) {
    m_is_populating = true;
    // Clears the flag on every way out of the coroutine, the failed load included; a flag left set
    // would make show() ignore later calls to open the screen.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_is_populating};
    // Without choices the options would be dead and the player held here with no way out: it does not open.
    if (!co_await populate_async(m_business_slot)) co_return;
    done.flag = false;
    ScreenBase::show(args);
}

Task<bool> ScreenChooseBusiness::populate_async(Trel::BusinessSlot* slot) {
    // The token is taken before the first wait, so a cancellation during loading is noticed by the
    // checks below and reported as false, which keeps show_async() from opening the screen.
    const auto token = CancellationSourceDisable().token();
    const auto& manager = slot ? BusinessManager::get_world_specific(slot->WorldType()) : nullptr;
    const auto choices = manager ? manager->get_business_choices(slot) : std::nullopt;
    // Empty when the slot is null, its world has no manager or the manager finds no choices.
    if (!choices) {
        DebugManager::log_error(SYSTEM_ID, Engine::format("Could not find valid business choices for slot {0}",
                                                          slot ? Engine::enum_name(slot->SlotID()) : "null"));
        co_return false;
    }
    const CurrencyDelta cost = slot->UnlockCost();
    auto task_a = populate_option_async(m_option_a, cost, choices->BusinessIDA(), choices->LoadoutIndexA(),
                                        {this, &ScreenChooseBusiness::on_purchase_a});
    auto task_b = populate_option_async(m_option_b, cost, choices->BusinessIDB(), choices->LoadoutIndexB(),
                                        {this, &ScreenChooseBusiness::on_purchase_b});
    co_await task_a;
    if (token.is_cancelled()) co_return false;
    co_await task_b;
    co_return !token.is_cancelled();
}

// Fills one option's card and waits for its portrait and button. It relies on m_business_slot,
// which show() sets before loading starts.
Task<> ScreenChooseBusiness::populate_option_async(BusinessOption& option, CurrencyDelta cost, BusinessID business_id,
                                                   int loadout_index, Engine::Action<> on_purchase) {
    const auto token = CancellationSourceDisable().token();
    const auto& manager = BusinessManager::CurrentWorldSpecific();
    option.Business = manager ? manager->get_business(business_id) : nullptr;
    option.Advisor = option.Business ? option.Business->BusinessAdvisor() : nullptr;
    option.LoadoutIndex = loadout_index;
    if (option.m_texture_building) option.m_texture_building->Owner().set_active(false);

    const auto& loadouts = m_business_slot->Loadouts();
    // With three loadouts the indexes 0 to 2 pass; -1 or 3 leaves the perk bars as they are.
    if (loadout_index >= 0 && loadout_index < static_cast<int>(loadouts.size())) {
        const auto& loadout = loadouts[static_cast<std::size_t>(loadout_index)];
        populate_perk_bar(option.m_perk_bar_bottom, loadout.PerkBottom(), m_threshold_medium, m_threshold_large);
        populate_perk_bar(option.m_perk_bar_top, loadout.PerkTop(), m_threshold_medium, m_threshold_large);
    }
    if (!option.Business) co_return;

    UIHelper::set_value(option.m_label_pitch, option.Business->FlavorTextUnlock());
    // The logo spells the name in English.
    UIHelper::set_value(option.m_label_name, is_language_english() ? std::string() : option.Business->DisplayName());
    // The advisor's id is for the makers: a player sees the card's picture and name.
    if (option.Advisor && Engine::Device::IsDebugBuild())
        UIHelper::set_value(option.m_label_debug_advisor_id, option.Advisor->AdvisorID());

    // Stays empty when there is no icon or no advisor, and is awaited below all the same. The wait
    // is put off so that the logo and the button are set up first.
    Task<> portrait;
    if (option.m_icon_advisor && option.Advisor) {
        portrait = option.m_icon_advisor->set_texture_async(option.Advisor->ResourceIDPortrait());
    }
    if (option.m_icon_logo) {
        // A logo spells the name in the language of its lettering: the player's own one comes first when drawn.
        const auto world = option.Business->WorldType();
        std::string logo = option.Business->SpriteNameLogo() + "_" + current_language();
        auto atlas = ThemeManagerTrel::get_atlas_business_logo(world, logo);
        // With a logo named "Bakery" and the language French, "Bakery_French" is tried first, then
        // "Bakery"; if neither has an atlas, the icon gets an empty name and no atlas.
        if (!atlas) {
            logo = option.Business->SpriteNameLogo();
            atlas = ThemeManagerTrel::get_atlas_business_logo(world, logo);
        }
        option.m_icon_logo->set_sprite(atlas ? logo : std::string(), atlas);
    }
    Task<> button;
    if (option.m_button_cost) button = option.m_button_cost->populate_async(cost, std::move(on_purchase));

    co_await portrait;
    if (token.is_cancelled()) co_return;
    co_await button;
}

// One of the three fills gets the percentage and the others go to zero, which holds as long as the
// medium threshold is not above the large one. With thresholds of 10 and 20, a value of 9 fills
// the small bar, 10 the medium and 20 the large: each threshold belongs to the larger size.
void ScreenChooseBusiness::populate_perk_bar(const BusinessPerkBar& bar, const BusinessSlotLoadoutPerk& perk,
                                             int threshold_medium, int threshold_large) {
    UIHelper::set_value(bar.m_label_name, Perk::get_display_name(perk.PerkType()));
    // The raw value decides the size for every perk, the crit bonus with its larger scale too.
    const int value = perk.Value();
    const float percent = perk.ValuePercent();
    const auto fill = [](const Engine::Ref<Engine::KitSprite>& sprite, float amount) {
        if (sprite) sprite->set_fill_amount(amount);
    };
    fill(bar.m_sprite_fill_small, value < threshold_medium ? percent : 0);
    fill(bar.m_sprite_fill_medium, value >= threshold_medium && value < threshold_large ? percent : 0);
    fill(bar.m_sprite_fill_large, value >= threshold_large ? percent : 0);
}

void ScreenChooseBusiness::on_show_start() {
    ScreenBase::on_show_start();
    // They come back once the intro has played.
    hide_debug_tables();
    m_has_selected_business = false;
    if (!m_business_slot) {
        dismiss(Source::NullReference);
        return;
    }
    if (m_widget_currency_lineage) {
        m_widget_currency_lineage->change_currency_type(
            CurrencyType::get_currency_type(m_business_slot->LineageType()));
    }
    const CurrencyDelta cost = m_business_slot->UnlockCost();
    // Buying an option is the way out of this screen, so a lineage business must be payable. The
    // full cost is given, not the gap: with a price of 10 and 4 held the player has 14, and 4
    // again after buying.
    if (m_business_slot->IsLineageBusiness() && !CurrencyManager::has_amount(cost)) CurrencyManager::add_amount(cost);

    SoundManager::play_music(SoundType::MusicLuckyEvent, false, 0, true);
    HUD::dismiss(UISource());

    // The same screen object can be shown again: a leftover advisor would make advance() dismiss,
    // and a leftover clip index would skip the intro.
    m_reward_advisor = nullptr;
    m_can_continue = false;
    m_clip_index = 0;
    // The choice takes no tap until it has come in and stood for a moment: a tap meant for the intro must not land on
    // a button that is still appearing under the finger.
    for (BusinessOption* option : {&m_option_a, &m_option_b}) {
        if (option->m_button_cost) option->m_button_cost->disable_input(&Owner());
    }
    AnimationHelper::reset(m_animation);
    refresh_tap_cue();
    // Without a lesson in the way the first clip starts here; otherwise the intro waits for a
    // later call to advance().
    if (!TutorialManager::is_any_active() || TutorialManager::is_complete("TutorialIntro_04")) advance();
    if (current_rank() >= RANK_ADVISOR_REVEAL) ScreenManager::preload(reward_screen_id());
}

// Each subscription here has its counterpart in remove_listeners(); a new one has to be added to
// both, or the event would keep calling a screen that should no longer listen.
void ScreenChooseBusiness::add_listeners() {
    ScreenBase::add_listeners();
    Engine::KitTouches::on_press_event.subscribe(this, &ScreenChooseBusiness::on_press_listener);
    TutorialBase::on_tutorial_show_event.subscribe(this, &ScreenChooseBusiness::on_tutorial_listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(this, &ScreenChooseBusiness::on_tutorial_listener);
}

void ScreenChooseBusiness::remove_listeners() {
    ScreenBase::remove_listeners();
    Engine::KitTouches::on_press_event.unsubscribe(this, &ScreenChooseBusiness::on_press_listener);
    TutorialBase::on_tutorial_show_event.unsubscribe(this, &ScreenChooseBusiness::on_tutorial_listener);
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(this, &ScreenChooseBusiness::on_tutorial_listener);
}

// Serves both the start and the end of a lesson: the cue is worked out from the tutorial manager's
// state, so the lesson passed in is not needed.
void ScreenChooseBusiness::on_tutorial_listener(const Engine::Ref<TutorialBase>&) {
    refresh_tap_cue();
}

// A tap goes on only while no lesson is up: the lesson's own button is then the one way on, and the screen's cue waits.
void ScreenChooseBusiness::refresh_tap_cue() {
    if (m_label_tap) m_label_tap->set_alpha(TutorialManager::is_any_active_or_pending() ? 0.0f : 1.0f);
}

void ScreenChooseBusiness::on_press_listener(const Engine::Ref<Engine::SceneObject>&, bool) {
    if (IsInputDisabled() || TutorialManager::is_any_active()) return;
    advance();
}

// Back moves the intro on as a tap does and does not abandon an unmade choice: advance() dismisses
// only after a purchase.
bool ScreenChooseBusiness::navigate_backwards() {
    if (!TutorialManager::is_any_active()) advance();
    return false;
}

// Lets advance() cut the playing clip short; each new clip of the intro takes the permission back.
void ScreenChooseBusiness::on_allow_continue_event() {
    m_can_continue = true;
}

// With three clips, the first call plays clip 0 and the index becomes 1. A call during a clip does
// nothing until m_can_continue is set; then it jumps to the clip's end and starts the next in the
// same call. Clip 2 brings the index to 3, which sets the timer for on_intro_complete(). Once that
// has run, further calls change nothing until a purchase, after which they dismiss.
void ScreenChooseBusiness::advance() {
    const bool is_playing = m_animation && m_animation->IsPlaying();
    if (IsDismissInProgress() || (is_playing && !m_can_continue)) return;
    if (m_reward_advisor) {
        dismiss(Source::Invalid);
        return;
    }
    const int count = static_cast<int>(m_clips_intro.size());
    if (is_playing) {
        AnimationHelper::skip_to_end(m_animation);
        // The last clip was cut short, so the intro ends now and not when its timer fires.
        if (m_clip_index >= count) on_intro_complete();
    }
    if (m_clip_index < 0 || m_clip_index >= count) return;

    m_can_continue = false;
    const float length = AnimationHelper::play(m_animation, m_clips_intro[static_cast<std::size_t>(m_clip_index)]);
    ++m_clip_index;
    if (m_clip_index == count) {
        CoroutineHelper::wait_to_call(this, {this, &ScreenChooseBusiness::on_intro_complete}, m_wait_for_intro_complete,
                                      length);
    }
}

void ScreenChooseBusiness::on_intro_complete() {
    refresh_debug_tables();
    for (BusinessOption* option : {&m_option_a, &m_option_b}) {
        // Has to follow refresh_debug_tables(), so that the ids stay hidden whatever that call
        // turns on.
        if (option->m_label_debug_advisor_id) option->m_label_debug_advisor_id->Owner().set_active(false);
    }
    // Reached by the timer or by an early skip; without this the timer would run the method a
    // second time after a skip.
    CoroutineHelper::stop_coroutine(this, m_wait_for_intro_complete);
    for (BusinessOption* option : {&m_option_a, &m_option_b}) {
        if (option->m_button_cost) option->m_button_cost->enable_input(&Owner(), CHOICE_SETTLE_SECONDS);
    }
    on_animation_intro_complete_event.raise();
}

void ScreenChooseBusiness::on_purchase_a() {
    purchase(m_option_a);
}

void ScreenChooseBusiness::on_purchase_b() {
    purchase(m_option_b);
}

void ScreenChooseBusiness::purchase(BusinessOption& option) {
    // m_reward_advisor blocks a second purchase from either option. The checks and the payment
    // come before the screen or the slot changes, so a refused call leaves both as they were.
    if (!m_business_slot || !option.Business || m_reward_advisor) return;
    if (!CurrencyManager::remove_amount(m_business_slot->UnlockCost())) return;

    m_has_selected_business = true;
    const Node requester(&Owner());
    for (BusinessOption* each : {&m_option_a, &m_option_b}) {
        if (each->m_button_cost) each->m_button_cost->disable_input(requester);
    }
    m_reward_advisor = m_business_slot->unlock(option.Business->BusinessID(), option.LoadoutIndex, false);
    if (m_widget_business_texture) {
        m_widget_business_texture->Owner().set_active(true);
        (void)m_widget_business_texture->render_business_texture(option.Business);
    }
    // The founder steps aside for the building.
    if (option.m_icon_advisor) option.m_icon_advisor->Owner().set_active(false);
    if (option.m_texture_building) {
        if (m_texture_business) option.m_texture_building->set_main_texture(m_texture_business);
        option.m_texture_building->Owner().set_active(true);
    }
    UIHelper::set_loc(option.m_label_pitch, "PHRASE_BUSINESS_UNLOCKED");

    // An outro of 2 seconds and a delay of 1.5 dismiss the screen after 3.5.
    const float length = AnimationHelper::play(m_animation, option.m_clip_outro);
    const Engine::Ref<ScreenChooseBusiness> self(this);
    CoroutineHelper::wait_to_call(this, {this, [this] { dismiss(Source::Invalid); }}, m_wait_to_dismiss_purchase,
                                  length + m_auto_dismiss_delay);
    (void)self;
}

void ScreenChooseBusiness::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    if (m_widget_currency_lineage) m_widget_currency_lineage->change_currency_type(CurrencyType());
    // With no business in either option, purchase() returns before it can charge during the
    // dismissal.
    m_option_a.Business = m_option_b.Business = nullptr;
    HUD::show(UISource());
    SoundManager::stop_music(true);
    SoundHelperTrel::play_music_main(true, 1, true);
    // Below the rank the business stays unlocked and only its reward screen is left out; a screen
    // closed without a choice has no advisor to show.
    if (m_reward_advisor && current_rank() >= RANK_ADVISOR_REVEAL) {
        ScreenManager::show(reward_screen_id(), {RewardPtr(m_reward_advisor)});
    }
}

void ScreenChooseBusiness::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    // The coroutines have been stopped, so their handles are reset; a later intro or purchase
    // starts with fresh ones.
    m_wait_for_intro_complete = {};
    m_wait_to_dismiss_purchase = {};
}

}  // namespace Trel
