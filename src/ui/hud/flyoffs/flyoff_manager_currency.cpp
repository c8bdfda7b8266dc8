#include "engine/async/frame_time.h"
#include "engine/core/console.h"
#include "game/economy/currencies/currency_manager.h"
#include "ui/core/widgets/widget_base.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {
namespace {

using namespace Engine;

/// Releases a counter when it goes out of scope, unless an icon has taken that over.
class Freeze {
public:
    explicit Freeze(Action<> release) : m_release(std::move(release)) {}
    Freeze(const Freeze&) = delete;
    ~Freeze() {
        if (m_release) run_guarded(m_release);
    }

    const Action<>& Release() const { return m_release; }
    void hand_over() { m_release = nullptr; }

private:
    Action<> m_release;
};

FlyoffDepth depth_of(const FlyoffManager::Target& target) {
    return target ? target->FlyoffDepth() : FlyoffDepth::Invalid;
}

}  // namespace

void FlyoffManager::register_flyoff_currency_target(const Target& target) {
    std::erase_if(s_flyoff_currency_targets, [](const Target& known) { return !known; });
    if (std::ranges::count(s_flyoff_currency_targets, target) == 0) s_flyoff_currency_targets.push_back(target);
}

FlyoffManager::Target FlyoffManager::get_target(CurrencyType currency_type, bool include_inactive) {
    for (const Target& target : s_flyoff_currency_targets) {
        if (target && target->is_flyoff_relevant(currency_type)) return target;
    }
    const auto top = HUD::Top();
    return top ? Target(top->get_widget(currency_type, include_inactive).get()) : nullptr;
}

FlyoffManager::Target FlyoffManager::prep_currency_flyoffs(const Node& requester, CurrencyType currency_type) {
    const Target target = requester && currency_type.IsValid() ? get_target(currency_type, true) : nullptr;
    if (!target) return nullptr;
    if (const auto widget = target.as<WidgetBase>(); widget && !widget->Owner().IsActiveSelf()) widget->show();
    // Frozen for this requester whatever else froze it: the flight that follows thaws it when its first icon lands.
    target->pause(requester);
    return target;
}

Action<> FlyoffManager::hold(const Target& target, const Node& requester) {
    if (!target) return nullptr;
    std::erase_if(s_holds, [](const Hold& held) { return !held.target || !held.requester; });
    // A counter that one flight froze counts on as soon as that flight lands, and would show what a later flight
    // brings before its icons arrive: every flight freezes it, and the last to land lets it go.
    target->pause(requester);
    auto held =
        std::ranges::find_if(s_holds, [&](const Hold& h) { return h.target == target && h.requester == requester; });
    if (held == s_holds.end()) held = s_holds.insert(s_holds.end(), Hold{target, requester});
    ++held->flights;
    auto done = std::make_shared<bool>(false);
    return [target, requester, done] {
        if (std::exchange(*done, true)) return;
        auto held = std::ranges::find_if(s_holds,
                                         [&](const Hold& h) { return h.target == target && h.requester == requester; });
        if (held != s_holds.end() && --held->flights > 0) return;
        if (held != s_holds.end()) s_holds.erase(held);
        if (target) target->unpause(requester);
    };
}

FlyoffManager::Options FlyoffManager::get_resource_text_options(const Target& target, CurrencyType currency_type,
                                                                double amount, float delay) {
    Options options{.Text = CurrencyManager::build_string(currency_type, amount, 1), .ShowDelay = delay};
    if (target) options.BezierOptions.Start = target->FlyoffTextOrigin();
    return options;
}

FlyoffManager::Seconds FlyoffManager::show_flyoffs_async(Flight flight, Token cancel_token) {
    if (flight.amount <= 0 || !flight.requester || !flight.currency_type.IsValid()) co_return 0;
    cancel_token = or_default(cancel_token);
    if (flight.flyoff_id.IsNull()) flight.flyoff_id = Data()->m_flyoff_currency_id;

    const Target target = get_target(flight.currency_type);
    if (target) {
        target->pull_to_foreground(flight.delay, true);
        if (std::ranges::count(s_resolve_targets, target) == 0) s_resolve_targets.push_back(target);
        // The counter goes back even if the flight comes to nothing.
        resolve_targets_after(flight.delay + SPAWN_DELAY);
    }

    const int count = flight.flyoff_limit >= 1
                          ? flight.flyoff_limit
                          : count_with_room(flight.currency_type, depth_of(target), get_flyoff_count(flight.amount));
    co_await launch_icons(flight, target, count, cancel_token);
    const float duration = std::max(get_flyoff_duration(flight.flyoff_id, count), 0.0f);

    float text_duration = 0;
    if (flight.show_text) {
        const Options text =
            get_resource_text_options(target, flight.currency_type, flight.amount, duration + flight.delay);
        const FlyoffID& text_id =
            Data()->m_flyoff_text_up_gain_id.IsNull() ? Data()->m_flyoff_text_up_id : Data()->m_flyoff_text_up_gain_id;
        show_flyoff_async(text_id, text, depth_of(target), cancel_token);
        text_duration = std::max(get_flyoff_duration(text_id, 1), 0.0f);
    }
    if (target && std::ranges::count(s_resolve_targets, target) > 0)
        resolve_targets_after(flight.delay + duration + text_duration);
    co_return duration + (duration > 0 && flight.add_duration_text ? text_duration : 0);
}

Task<> FlyoffManager::launch_icons(Flight flight, Target target, int count, Token token) {
    Freeze freeze(hold(target, flight.requester));
    BezierPath::Options& path = flight.options.BezierOptions;
    if (flight.start.index() != 0) path.Start = flight.start;
    if (target) path.End = target->FlyoffDestination();

    for (int index = 0; index < count; ++index) {
        path.clear_events();
        if (freeze.Release()) path.OnFinishedEvent.subscribe(freeze.Release());
        flight.options.ShowDelay = flight.delay + SPAWN_DELAY * static_cast<float>(index);
        const Shown shown = co_await show_flyoff_async(flight.flyoff_id, flight.options, depth_of(target), token);
        if (!shown.flyoff) continue;
        freeze.hand_over();
        if (const auto icon = shown.flyoff.as<FlyoffCurrency>())
            co_await icon->change_currency_type_async(flight.currency_type);
    }
}

/// On the map a quick run of deliveries would heap its icons over the business that made them: a flight there takes
/// only the room that those of its currency still in the air leave, none when they fill it. The counter still counts
/// up to all that each flight brings, and its text says all of it.
int FlyoffManager::count_with_room(CurrencyType currency_type, FlyoffDepth depth, int count) {
    if (depth != FlyoffDepth::Map || count <= 0) return count;
    const auto flying = std::ranges::count_if(active_flyoffs(depth), [&](const Ref<FlyoffBase>& flyoff) {
        const auto icon = flyoff.as<FlyoffCurrency>();
        return icon && icon->CurrencyType() == currency_type;
    });
    return std::clamp(Data()->m_count_max_map - static_cast<int>(flying), 0, count);
}

/// One wait serves all flights, and lasts until the last of them is over.
void FlyoffManager::resolve_targets_after(float delay) {
    if (s_restore_handle && s_restore_time >= FrameTime::Time() + delay) return;
    s_restore_time = FrameTime::Time() + delay;
    wait_to_call(&on_wait_to_resolve_widgets, s_restore_handle, static_cast<double>(delay));
}

void FlyoffManager::on_wait_to_resolve_widgets() {
    s_restore_handle = nullptr;
    for (const Target& target : std::exchange(s_resolve_targets, {})) {
        if (target) target->restore_parent();
    }
}

FlyoffManager::Seconds FlyoffManager::show_flyoffs_async(Node requester, std::vector<CurrencyDelta> deltas, float delay,
                                                         Place start, bool show_text, Token cancel_token) {
    if (!requester || deltas.empty()) co_return 0;
    std::vector<Seconds> flights;
    for (const CurrencyDelta& delta : deltas)
        flights.push_back(show_flyoffs_async({requester, delta.CurrencyType(), delta.Amount(), delay, start, show_text},
                                             cancel_token));

    float longest = std::max(delay, 0.0f);
    for (const Seconds& flight : flights) longest = std::max(longest, co_await flight);
    co_return longest;
}

float FlyoffManager::show_flyoffs(Node requester, std::vector<CurrencyDelta> deltas, float delay, Place start,
                                  bool show_text) {
    return now(show_flyoffs_async(std::move(requester), std::move(deltas), delay, std::move(start), show_text));
}

float FlyoffManager::show_flyoffs(Node requester, const CurrencyDelta& delta, float delay, Place start,
                                  bool show_text) {
    return show_flyoffs(
        {std::move(requester), delta.CurrencyType(), delta.Amount(), delay, std::move(start), show_text});
}

}  // namespace Trel
