/*
 * Flattens rewards into one run of cards and steps through it by taps and delayed calls.
 * load_assets_async fills m_rewards, the summary positions and the card widgets; on_show_start
 * resets the run and schedules claim, which starts at index 0. From there show_reward, the intro,
 * a tap, the outro and show_next_reward form a loop around m_index, with a summary after the
 * contents of a crate or time warp. The active card and the three wait slots tell which step is
 * under way, and taps, tombstones and resumes branch on them. on_dismiss_start releases the
 * counters and the HUD.
 */
#include "ui/rewards/screen_rewards.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/economy/rewards/reward_pack.h"
#include "game/economy/rewards/reward_rank.h"
#include "game/economy/rewards/reward_time_warp.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/map/screen/screen_map.h"
#include "ui/progression/leaderboard/widget_leaderboard.h"
#include "ui/progression/rankup/screen_prestige.h"
#include "ui/rewards/widget_reward_bar.h"
#include "ui/rewards/widget_reward_base.h"
#include "ui/rewards/widget_reward_currency.h"
#include "ui/rewards/widget_rewards_summary.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

constexpr float MUSIC_DELAY_SHOW = 0.5f;
constexpr float MUSIC_DELAY_DISMISS = 1.0f;

// Puts the contents of each container right behind it, in place and at any depth. With [crate{A,
// B}, C] the block [A, B] goes in at index 1 and i moves to 2, so the loop goes on with C at index
// 3. Null entries stay where they are.
void flatten_into(RewardList& rewards, bool keeps_order) {
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const RewardPtr reward = rewards[i];
        if (!reward || reward->SubRewards().empty()) continue;
        // Sorting and flattening work on a copy, so the container's own list keeps its order.
        RewardList block = reward->SubRewards();
        // Sorted before it is flattened, so that a nested container takes its contents along
        // instead of having them mixed in among its siblings.
        if (!keeps_order) ScreenRewardsSorting::sort(block);
        flatten_into(block, keeps_order);
        rewards.insert(rewards.begin() + static_cast<std::ptrdiff_t>(i) + 1, block.begin(), block.end());
        // The block is flat already; walking into it would insert the contents of nested
        // containers a second time.
        i += block.size();
    }
}

}  // namespace

// Sorting

int ScreenRewardsSorting::get_currency_sort_value(std::string_view currency_id) {
    static constexpr std::pair<std::string_view, int> TABLE[] = {
        {"CurrencySoft", 1},      {"CurrencyAdvisor", 2},   {"CurrencyPremium", 3},   {"CurrencyLineage00", 4},
        {"CurrencyLineage01", 5}, {"CurrencyLineage02", 6}, {"CurrencyLineage03", 7}, {"CurrencyLineage04", 8},
    };
    for (const auto& [id, value] : TABLE) {
        if (id == currency_id) return value;
    }
    // An id outside the table comes before CurrencySoft.
    return 0;
}

int ScreenRewardsSorting::get_rarity_sort_value(int rarity) {
    switch (static_cast<AdvisorRarityType>(rarity)) {
        case AdvisorRarityType::Common: return 1;
        case AdvisorRarityType::Rare: return 2;
        case AdvisorRarityType::Epic: return 3;
        case AdvisorRarityType::Legendary: return 4;
        case AdvisorRarityType::Event: return 5;
        // A rarity without a case of its own goes ahead of Common, as 0 is below every listed
        // value.
        default: return 0;
    }
}

// Compares by kind first and by the kind's own key after that. A null reward goes behind
// everything else, so the casts below work on two real pointers.
int ScreenRewardsSorting::compare(const RewardPtr& a, const RewardPtr& b) {
    if (a == b) return 0;
    if (!a) return 1;
    if (!b) return -1;

    const auto currency_a = std::dynamic_pointer_cast<RewardCurrency>(a);
    const auto currency_b = std::dynamic_pointer_cast<RewardCurrency>(b);
    if (currency_a || currency_b) {
        if (!currency_b) return -1;
        if (!currency_a) return 1;
        // CurrencyPremium against CurrencySoft gives 3 - 1 = 2, so the soft currency comes first.
        // Amounts play no part: two rewards of one currency tie.
        return get_currency_sort_value(currency_a->CurrencyType().to_string()) -
               get_currency_sort_value(currency_b->CurrencyType().to_string());
    }

    const auto advisor_a = std::dynamic_pointer_cast<RewardAdvisor>(a);
    const auto advisor_b = std::dynamic_pointer_cast<RewardAdvisor>(b);
    if (advisor_a || advisor_b) {
        if (!advisor_b) return -1;
        if (!advisor_a) return 1;
        const Advisor* left = advisor_a->Advisor();
        const Advisor* right = advisor_b->Advisor();
        // A reward whose advisor is missing goes behind one that has it: a null left gives 0 + 1 =
        // 1, a null right gives -1 + 0 = -1, and two nulls tie.
        if (!left || !right) return (left ? -1 : 0) + (right ? 1 : 0);
        const int rarity = get_rarity_sort_value(static_cast<int>(left->RarityType())) -
                           get_rarity_sort_value(static_cast<int>(right->RarityType()));
        // The id decides only between equal rarities. A Rare against a Common advisor gives 2 - 1
        // = 1, so the Common one comes first whatever the ids are.
        if (rarity != 0) return rarity;
        return left->AdvisorID().compare(right->AdvisorID());
    }
    return 0;
}

// The sort is not stable, so rewards that tie may change places with each other.
void ScreenRewardsSorting::sort(RewardList& rewards) {
    std::ranges::sort(rewards, &ScreenRewardsSorting::less);
}

// Records

void ScreenRewards::WidgetRewardReference::describe(Engine::TypeInfo<WidgetRewardReference>& type) {
    type.field("m_reward_type", &WidgetRewardReference::m_reward_type)
        .field("m_widget_id", &WidgetRewardReference::m_widget_id);
}

// Also null when no load was started, so callers must check it each time.
Engine::Ref<WidgetRewardBase> ScreenRewards::WidgetRewardReference::Widget() const {
    return AsyncOperationHelper::has_result(Handle) ? Handle.Result() : nullptr;
}

// The screen

void ScreenRewards::describe(Engine::TypeInfo<ScreenRewards>& type) {
    type.base<ScreenBase>()
        .field("m_widgets_reward", &ScreenRewards::m_widgets_reward)
        .field("m_widget_leaderboard_id", &ScreenRewards::m_widget_leaderboard_id)
        .field("m_widget_reward_bar", &ScreenRewards::m_widget_reward_bar)
        .field("m_widget_rewards_summary", &ScreenRewards::m_widget_rewards_summary)
        .field("m_button_next", &ScreenRewards::m_button_next)
        .field("m_panel_foreground", &ScreenRewards::m_panel_foreground)
        .field("m_animation_flyoffs", &ScreenRewards::m_animation_flyoffs)
        .method("on_next_click", &ScreenRewards::on_next_click);
}

std::optional<RewardList> ScreenRewards::read_rewards(const Args& args) {
    if (auto list = args.find<RewardList>()) return list;
    if (auto reward = args.find<RewardPtr>()) return RewardList{*reward};
    // No list at all is told apart from an empty one, since on_show_start dismisses with a
    // different source for each.
    return std::nullopt;
}

RewardList ScreenRewards::flatten_rewards(const Args& args) {
    return flatten_rewards(read_rewards(args).value_or(RewardList{}));
}

RewardList ScreenRewards::flatten_rewards(const RewardList& rewards) {
    if (rewards.empty()) return {};
    RewardList flat = rewards;
    // The first reward alone decides for the whole list: with a festival or pack in front, no
    // container's contents are sorted. This must be settled before flatten_into runs, as its
    // insertions can reallocate the list and leave this reference dangling. The top level keeps
    // the order it was given in either case.
    const RewardPtr& first = flat.front();
    const bool keeps_order =
        std::dynamic_pointer_cast<RewardFestival>(first) || std::dynamic_pointer_cast<RewardPack>(first);
    flatten_into(flat, keeps_order);
    return flat;
}

// Expects the flattened list, as the positions count on the contents standing right behind their
// container.
std::vector<ScreenRewards::RewardSummaryData> ScreenRewards::build_summary_data(const RewardList& rewards) {
    std::vector<RewardSummaryData> data;
    for (int i = 0; i < std::ssize(rewards); ++i) {
        const RewardPtr& reward = rewards[i];
        if (!reward || reward->SubRewards().empty()) continue;
        if (!std::dynamic_pointer_cast<RewardCrate>(reward) && !std::dynamic_pointer_cast<RewardTimeWarp>(reward))
            continue;
        // A crate at index 2 with three sub-rewards has them at 3, 4 and 5, so its summary is due
        // after the card at 2 + 3 = 5.
        data.push_back({i + static_cast<int>(reward->SubRewards().size()), reward});
    }
    return data;
}

// Claimed and unclaimed rewards count alike: 100 and 50 of one currency become a single entry of
// 150.
std::map<std::string, double, std::less<>> ScreenRewards::build_currency_deltas(const RewardList& rewards) {
    std::map<std::string, double, std::less<>> totals;
    for (const RewardPtr& reward : rewards) {
        const auto currency = std::dynamic_pointer_cast<RewardCurrency>(reward);
        if (!currency) continue;
        const CurrencyDelta delta = currency->CurrencyDelta();
        totals[delta.CurrencyType().to_string()] += delta.Amount();
    }
    return totals;
}

// The method has the same name as the class and hides it in this scope, which is why the type is
// written with Trel:: throughout.
Engine::Ref<Trel::WidgetLeaderboard> ScreenRewards::WidgetLeaderboard() const {
    return AsyncOperationHelper::has_result(m_widget_leaderboard_handle) ? m_widget_leaderboard_handle.Result()
                                                                         : nullptr;
}

Engine::Ref<WidgetRewardBase> ScreenRewards::ActiveWidget() const {
    return m_widget_reward_active ? m_widget_reward_active->Widget() : nullptr;
}

void ScreenRewards::show(const Args& args) {
    // Rewards that are already set win over those in the arguments.
    if (m_rewards.empty()) m_rewards = flatten_rewards(args);
    hold_hud_counters(m_rewards);
    auto totals = build_currency_deltas(m_rewards);
    // The totals cover the whole run, not one card, and are handed over before the base class
    // starts the show.
    WidgetRewardCurrency::set_currency_deltas(std::move(totals));
    ScreenBase::show(args);
}

void ScreenRewards::hold_hud_counters(const Args& args) {
    hold_hud_counters(flatten_rewards(args));
}

void ScreenRewards::hold_hud_counters(const RewardList& rewards) {
    const auto top = HUD::Top();
    if (!top) return;
    // What was granted before is taken off the balance; what the reveal is still to claim is not in it yet.
    std::map<std::string, double, std::less<>> granted;
    for (const RewardPtr& reward : rewards) {
        const auto currency = std::dynamic_pointer_cast<RewardCurrency>(reward);
        if (!currency || !(currency->CurrencyDelta().Amount() > 0)) continue;
        // An unclaimed reward adds 0 but still makes an entry, so its counter is held as well
        // before claim raises the balance. With 500 in the balance, of which 100 came from a
        // claimed reward, and 50 still unclaimed, the counter shows 400.
        granted[currency->CurrencyDelta().CurrencyType().to_string()] +=
            currency->IsClaimed() ? currency->CurrencyDelta().Amount() : 0;
    }
    for (const auto& [id, amount] : granted) {
        const CurrencyType currency_type(id);
        const auto widget = top->get_widget(currency_type, true);
        if (!widget) continue;
        // Some of the grant may be spent by now: a balance of 50 less a grant of 80 shows 0, not
        // -30.
        widget->override_amount(std::max(0.0, CurrencyManager::get_amount(currency_type) - amount), true);
        // The list is static and may hold the counter from an earlier call, such as one made
        // before the screen was shown; each counter is listed once.
        if (std::ranges::find(s_held_hud_counters, widget) == s_held_hud_counters.end())
            s_held_hud_counters.push_back(widget);
    }
}

// Rebuilds all that depends on the reward list, then starts the loads that this list needs and
// returns them as one group. Handles from an earlier load are kept and waited for again.
Engine::AsyncHandle<> ScreenRewards::load_assets_async(const Args& args) {
    const auto given = read_rewards(args);
    m_is_reward_list_missing = !given.has_value();
    m_rewards = flatten_rewards(given.value_or(RewardList{}));
    // A show without rewards keeps nothing of the one before: no summary, and the dismiss sound of a plain list.
    m_reward_summary_data = build_summary_data(m_rewards);
    m_reward_rank = nullptr;
    if (m_rewards.empty()) return {};

    std::vector<Engine::AsyncHandle<>> handles;
    for (const RewardPtr& reward : m_rewards) {
        // The first rank reward in the flat list is the one kept.
        if (!m_reward_rank) m_reward_rank = std::dynamic_pointer_cast<RewardRank>(reward);
        WidgetRewardReference* reference = reward ? find_reference(*reward) : nullptr;
        if (!reference) continue;
        load_card(*reference);
        // Rewards of one type share one card and so one handle, which belongs in the group only
        // once.
        if (reference->Handle.IsValid() && std::ranges::find(handles, reference->Handle) == handles.end())
            handles.push_back(reference->Handle);
    }
    // Must follow the loop, as load_leaderboard does nothing until m_reward_rank is set.
    load_leaderboard();
    if (m_widget_leaderboard_handle.IsValid()) handles.push_back(m_widget_leaderboard_handle);
    return AsyncOperationHelper::to_group_operation(std::move(handles));
}

// The first entry for the type wins. The result points into m_widgets_reward and is kept as the
// active card, so that vector must not grow or shrink during a run.
ScreenRewards::WidgetRewardReference* ScreenRewards::find_reference(const RewardBase& reward) {
    const auto found = std::ranges::find_if(m_widgets_reward, [&](const auto& entry) { return entry.matches(reward); });
    return found == m_widgets_reward.end() ? nullptr : &*found;
}

void ScreenRewards::load_card(WidgetRewardReference& reference) {
    // A valid handle means that the card was requested before, for another reward of this type or
    // an earlier show, and is reused.
    if (reference.Handle.IsValid() || reference.m_widget_id.IsNull()) return;
    const Node parent = m_panel_foreground ? m_panel_foreground : Node(&Owner());
    reference.Handle = ResourceManager::create_async<WidgetRewardBase>(reference.m_widget_id, parent);
    // The callback captures the animation by value and not the screen, so it does not rely on the
    // screen still being there when the load ends.
    reference.Handle.when_done([animation = m_animation_flyoffs](const Engine::LoadHandle<WidgetRewardBase>& done) {
        if (!AsyncOperationHelper::has_result(done)) return;
        const auto widget = done.Result();
        widget->set_animation_flyoffs(animation);
        widget->reset();
    });
}

void ScreenRewards::load_leaderboard() {
    if (!m_reward_rank || m_widget_leaderboard_id.IsNull() || m_widget_leaderboard_handle.IsValid()) return;
    if (!Trel::WidgetLeaderboard::IsEnabled()) return;
    const Node parent = m_panel_foreground ? m_panel_foreground : Node(&Owner());
    m_widget_leaderboard_handle =
        ResourceManager::create_async<Trel::WidgetLeaderboard>(m_widget_leaderboard_id, parent);
    m_widget_leaderboard_handle.when_done([](const Engine::LoadHandle<Trel::WidgetLeaderboard>& done) {
        // It stays hidden until end_sequence shows it; is_leaderboard_shown reads this same flag,
        // and on_next_click drops taps while it is set.
        if (AsyncOperationHelper::has_result(done)) done.Result()->Owner().set_active(false);
    });
}

bool ScreenRewards::is_leaderboard_shown() const {
    const auto leaderboard = WidgetLeaderboard();
    return leaderboard && leaderboard->Owner().IsActiveSelf();
}

bool ScreenRewards::ShouldPlaySoundDismiss() const {
    // A run with a rank reward goes without the dismiss sound.
    return m_reward_rank ? false : ScreenBase::ShouldPlaySoundDismiss();
}

void ScreenRewards::on_show_start() {
    ScreenBase::on_show_start();
    // With nothing to reveal, the screen leaves before it hides the HUD, so its dismissal has no
    // HUD to bring back.
    if (m_rewards.empty()) return dismiss(m_is_reward_list_missing ? Source::NullReference : Source::InvalidState);
    if (is_resurrection()) return resume();

    // Shown again over itself with new rewards, the screen still holds the bars it hid the first time.
    if (!std::exchange(m_is_hud_dismissed, true)) HUD::dismiss(Source::Invalid);
    if (const auto leaderboard = WidgetLeaderboard()) leaderboard->Owner().set_active(false);
    if (m_widget_reward_bar) {
        m_widget_reward_bar->reset();
        m_widget_reward_bar->Owner().set_active(false);
    }
    if (m_widget_rewards_summary) {
        // Taken off before the reset, so that nothing from an earlier run can reach the listener
        // and move m_index.
        m_widget_rewards_summary->on_dismiss_event.unsubscribe(this, &ScreenRewards::on_summary_dismiss_listener);
        m_widget_rewards_summary->reset();
        m_widget_rewards_summary->Owner().set_active(false);
    }
    for (const auto& reference : m_widgets_reward) {
        if (const auto widget = reference.Widget()) widget->reset();
    }
    m_widget_reward_active = nullptr;
    m_is_summary_filling = false;
    // No card is current until claim sets the index to 0.
    m_index = -1;

    SoundManager::stop_music(true);
    SoundManager::play_music(SoundType::MusicCrates, true, MUSIC_DELAY_SHOW, true);
    CoroutineHelper::wait_to_call(this, {this, &ScreenRewards::claim}, m_wait_to_claim);
}

bool ScreenRewards::is_resurrection() const {
    const Source source = m_show_args.get(Source::Invalid);
    return source == Source::ScreenManagerResurrect || source == Source::PopupManagerResurrect;
}

void ScreenRewards::on_tombstone() {
    // Hidden, the screen's delayed calls stop; the step that was under way is taken up again when it comes back.
    m_step_paused = std::exchange(m_is_next_reward_due_on_show, false) ? PausedStep::Outro
                    : m_wait_to_claim                                  ? PausedStep::Claim
                    : m_wait_for_intro                                 ? PausedStep::Intro
                    : m_wait_for_outro                                 ? PausedStep::Outro
                                                                       : PausedStep::None;
    // The slots have to be read before this call: once the delayed calls stop,
    // on_stop_all_coroutines empties them and the step could no longer be told.
    ScreenBase::on_tombstone();
}

void ScreenRewards::resume() {
    // Uncovered, the run goes on where it was: what it has revealed is not revealed again. The bars it hid are
    // still asked away by it, once: a second request would outlast its one release at the end.
    if (!std::exchange(m_is_hud_dismissed, true)) HUD::dismiss(Source::Invalid);
    SoundManager::play_music(SoundType::MusicCrates, true, MUSIC_DELAY_SHOW, true);
    if (const auto widget = ActiveWidget()) widget->refresh_after_cover();
    switch (std::exchange(m_step_paused, PausedStep::None)) {
        case PausedStep::Claim:
            CoroutineHelper::wait_to_call(this, {this, &ScreenRewards::claim}, m_wait_to_claim);
            return;
        case PausedStep::Intro:
            // The intro is not replayed: the card jumps to its end state and then gets the same
            // tap hint and flyoffs as after a full intro.
            if (const auto widget = ActiveWidget()) widget->skip_animation_intro();
            return on_wait_for_intro_complete();
        case PausedStep::Outro:
            if (const auto widget = ActiveWidget()) widget->skip_animation_outro();
            // show_next_reward returns at once during a transition. Finishing the outro now would
            // clear the active card and then go nowhere, so on_show_complete does it instead.
            if (IsTransitioning()) {
                m_is_next_reward_due_on_show = true;
                return;
            }
            return on_wait_for_outro_complete();
        case PausedStep::None: return;
    }
}

void ScreenRewards::on_show_complete() {
    ScreenBase::on_show_complete();
    if (std::exchange(m_is_next_reward_due_on_show, false)) on_wait_for_outro_complete();
}

// Runs once the delay set in on_show_start or resume is over. The list is not empty here, as
// on_show_start dismisses an empty one.
void ScreenRewards::claim() {
    m_wait_to_claim = {};
    for (const RewardPtr& reward : m_rewards) {
        // Claimed rewards are passed over, so rewards granted earlier are not granted twice.
        if (reward && !reward->IsClaimed()) reward->claim_reward("");
    }
    m_index = 0;
    if (m_widget_reward_bar) m_widget_reward_bar->populate(m_rewards.front());
    show_reward();
}

// Brings up the card at m_index and starts its intro. After the intro the run waits for a tap; it
// does not move on by itself.
void ScreenRewards::show_reward() {
    stop_delayed_calls();
    if (m_index < 0 || m_index >= std::ssize(m_rewards)) return;
    const RewardPtr& reward = m_rewards[m_index];
    WidgetRewardReference* reference = reward ? find_reference(*reward) : nullptr;
    // A null reward, or a type without a card, is passed over. No card is active at this point, so
    // show_next_reward goes straight to a summary due at this index or to the next index.
    if (!reference) return show_next_reward();

    m_widget_reward_active = reference;
    if (m_widget_reward_bar) m_widget_reward_bar->next_reward(reward);
    const auto widget = reference->Widget();
    // Without a loaded widget the wait has length 0 and the step still completes, so a failed load
    // does not stop the run.
    float duration = 0;
    if (widget) {
        widget->populate_async(reward, m_widget_reward_bar);
        widget->Owner().set_active(true);
        duration = widget->play_animation_intro();
    }
    CoroutineHelper::wait_to_call(this, {this, &ScreenRewards::on_wait_for_intro_complete}, m_wait_for_intro,
                                  static_cast<double>(duration));
}

void ScreenRewards::on_wait_for_intro_complete() {
    // The empty slot tells on_next_click that the intro is over, so the next tap asks for the next
    // reward instead of skipping.
    m_wait_for_intro = {};
    if (const auto widget = ActiveWidget()) {
        widget->show_tap_hint();
        widget->show_flyoffs();
    }
}

void ScreenRewards::on_wait_for_outro_complete() {
    m_wait_for_outro = {};
    if (const auto widget = ActiveWidget()) widget->reset();
    // Cleared before the call below, which would otherwise play the outro of the same card again.
    m_widget_reward_active = nullptr;
    show_next_reward();
}

// Passes twice for each card that is shown: first to play its outro, then, with no card active, to
// open a summary or move on. For [crate, A, B] the summary is due at index 2: once the outro of B
// is done it opens, and its dismissal moves the index to 3, the end of the list.
void ScreenRewards::show_next_reward() {
    // A call that comes during a transition or a fill is dropped, not queued.
    if (IsTransitioning() || m_is_summary_filling) return;
    stop_delayed_calls();

    // The outro's end leads to on_wait_for_outro_complete, which clears the active card and calls
    // back here.
    if (m_widget_reward_active) {
        const auto widget = ActiveWidget();
        const float duration = widget ? widget->play_animation_outro() : 0;
        CoroutineHelper::wait_to_call(this, {this, &ScreenRewards::on_wait_for_outro_complete}, m_wait_for_outro,
                                      static_cast<double>(duration));
        return;
    }

    // Checked before the index moves, as a summary belongs to the card that has just left.
    const auto summary =
        std::ranges::find_if(m_reward_summary_data, [&](const auto& data) { return data.m_index_summary == m_index; });
    if (summary != m_reward_summary_data.end() && m_widget_rewards_summary) {
        show_summary_async(summary->m_reward, CancellationSourceDisable().token());
        return;
    }

    ++m_index;
    if (m_index >= std::ssize(m_rewards)) return dismiss(Source::Invalid);
    // The bar is paused when the run leaves the crate's own card for its contents, and
    // on_summary_dismiss_listener lets it go on. This comes before show_reward, which passes the
    // next reward to the bar.
    if (m_widget_reward_bar && std::dynamic_pointer_cast<RewardCrate>(m_rewards[m_index - 1]))
        m_widget_reward_bar->set_is_paused(true);
    show_reward();
}

// The flag is set before the first suspension, so a second tap in the same frame already finds the
// fill under way.
Engine::Task<> ScreenRewards::show_summary_async(RewardPtr container, Engine::CancellationToken token) {
    m_is_summary_filling = true;
    // Taken off first so that the listener is attached once; attached twice, one dismissal would
    // move m_index by two and skip a card.
    m_widget_rewards_summary->on_dismiss_event.unsubscribe(this, &ScreenRewards::on_summary_dismiss_listener);
    m_widget_rewards_summary->on_dismiss_event.subscribe(this, &ScreenRewards::on_summary_dismiss_listener);
    RewardList contents = container->SubRewards();
    // The summary is always sorted, even in a run whose cards kept their given order.
    ScreenRewardsSorting::sort(contents);
    co_await m_widget_rewards_summary->populate_async(std::move(contents));
    // Cleared before the token is checked, as a cancelled fill would otherwise leave taps and
    // show_next_reward blocked.
    m_is_summary_filling = false;
    if (token.is_cancelled()) co_return;
    if (m_widget_reward_bar) m_widget_reward_bar->set_visible(false);
}

// Takes over where show_next_reward stopped for the summary: it undoes the changes to the bar and
// moves past the container's last card.
void ScreenRewards::on_summary_dismiss_listener() {
    if (m_widget_rewards_summary)
        m_widget_rewards_summary->on_dismiss_event.unsubscribe(this, &ScreenRewards::on_summary_dismiss_listener);
    if (m_widget_reward_bar) {
        m_widget_reward_bar->set_is_paused(false);
        m_widget_reward_bar->set_visible(true);
    }
    ++m_index;
    if (m_index < std::ssize(m_rewards)) return show_reward();
    end_sequence();
}

// Reached when a summary closes the run. The first target that is enabled wins, in the order
// leaderboard, the two prestige screens, the map's sequence, and last the plain map.
void ScreenRewards::end_sequence() {
    if (!m_reward_rank) return dismiss(Source::Invalid);
    if (Trel::WidgetLeaderboard::IsEnabled()) {
        const auto leaderboard = WidgetLeaderboard();
        if (!leaderboard) return;
        // The screen stays up beneath the leaderboard, and its dismissal is left to the callback.
        return leaderboard->show(m_reward_rank->RankNew(), {this, [this] { dismiss(Source::Invalid); }});
    }
    if (ScreenPrestige00::IsEnabled()) {
        dismiss(Source::Invalid);
        return ScreenManager::show<ScreenPrestige00>();
    }
    if (ScreenPrestige01::IsEnabled()) {
        dismiss(Source::Invalid);
        return ScreenManager::show<ScreenPrestige01>();
    }
    if (ScreenMap::IsPrestigeSequenceEnabled()) return ScreenMap::show_prestige_sequence();
    dismiss(Source::Invalid);
    ScreenManager::show<ScreenMap>({Source::Invalid});
    if (const auto map = ScreenManager::get<ScreenMap>()) map->scroll_to_bottom(true);
}

bool ScreenRewards::is_summary_shown() const {
    return m_widget_rewards_summary && m_widget_rewards_summary->Owner().IsActiveSelf() && !m_is_summary_filling;
}

// The order of the checks matters: an open summary takes the tap first, then come the states that
// swallow it, then the skips, and only a card at rest moves the run on.
void ScreenRewards::on_next_click() {
    if (is_summary_shown()) return m_widget_rewards_summary->on_click();
    // A summary still filling takes no tap: a second fill would double its cells and skip a card.
    if (m_is_summary_filling) return;
    if (is_leaderboard_shown()) return;
    const auto widget = ActiveWidget();
    if (m_wait_for_intro) {
        if (widget && !widget->CanSkipIntro()) return;
        // Stopped before the handler is called by hand, or the handler would run a second time
        // when the delay ends.
        CoroutineHelper::stop_coroutine(this, m_wait_for_intro);
        if (widget) widget->skip_animation_intro();
        return on_wait_for_intro_complete();
    }
    if (m_wait_for_outro) {
        CoroutineHelper::stop_coroutine(this, m_wait_for_outro);
        if (widget) widget->skip_animation_outro();
        return on_wait_for_outro_complete();
    }
    // The card itself can hold the run back after its intro; without a widget nothing does.
    if (widget && !widget->CanShowNextReward()) return;
    show_next_reward();
}

// Going back acts as a tap on the next button. The result is true only when input is enabled and
// that button is missing or inactive.
bool ScreenRewards::navigate_backwards() {
    validate_disable_input_requests();
    if (IsInputDisabled()) return false;
    if (!m_button_next || !m_button_next->Owner().IsActiveInHierarchy()) return true;
    on_next_click();
    return false;
}

// Undoes what the run changed outside the screen, whichever way it ended.
void ScreenRewards::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    stop_delayed_calls();
    SoundManager::stop_music(true);
    SoundHelperTrel::play_music_main(true, MUSIC_DELAY_DISMISS, true);
    if (m_widget_reward_bar) m_widget_reward_bar->dismiss();
    for (const RewardPtr& reward : m_rewards) {
        Advisor* advisor = nullptr;
        if (const auto advisor_reward = std::dynamic_pointer_cast<RewardAdvisor>(reward))
            advisor = advisor_reward->Advisor();
        else if (const auto rarity_reward = std::dynamic_pointer_cast<RewardAdvisorRarity>(reward))
            advisor = rarity_reward->Advisor();
        // Applies to every advisor in the list, including those whose card was never reached.
        if (advisor) advisor->set_is_new_auto_upgraded(false);
    }
    // The static list is emptied as it is read, so the next show starts with no counters held. A
    // counter may be gone by now, hence the null check.
    for (const auto& widget : std::exchange(s_held_hud_counters, {})) {
        if (widget) widget->clear_override_amount(true);
    }
    if (std::exchange(m_is_hud_dismissed, false)) HUD::show(Source::InvalidState);
}

// show_reward and show_next_reward call this first, so a delay left from one step cannot fire in
// the middle of the next.
void ScreenRewards::stop_delayed_calls() {
    CoroutineHelper::stop_coroutine(this, m_wait_to_claim);
    CoroutineHelper::stop_coroutine(this, m_wait_for_intro);
    CoroutineHelper::stop_coroutine(this, m_wait_for_outro);
}

bool ScreenRewards::is_active(const Slot& routine) const {
    // The empty routine is ruled out first, as it would equal any slot that has been cleared.
    if (routine && (routine == m_wait_to_claim || routine == m_wait_for_intro || routine == m_wait_for_outro))
        return true;
    return ScreenBase::is_active(routine);
}

void ScreenRewards::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    // A slot left set would make on_next_click take a stopped intro or outro for one that still
    // runs.
    m_wait_to_claim = {};
    m_wait_for_intro = {};
    m_wait_for_outro = {};
}

}  // namespace Trel
