#include "ui/hud/flyoffs/flyoff_manager.h"

#include "engine/core/numbers.h"
#include "engine/core/reflection/type_info.h"
#include "ui/core/widgets/ui_helper.h"

namespace Trel {

using namespace Engine;

void FlyoffManager::describe(TypeInfo<FlyoffManager>& type) {
    using Manager = FlyoffManager;
    type.base<Component>()
        .field("m_count_max", &Manager::m_count_max)
        .field("m_count_linear_cap", &Manager::m_count_linear_cap)
        .field("m_count_max_map", &Manager::m_count_max_map)
        .field("m_panel_transform_popup", &Manager::m_panel_transform_popup)
        .field("m_panel_transform_screen", &Manager::m_panel_transform_screen)
        .field("m_panel_transform_map", &Manager::m_panel_transform_map)
        .field("m_panel_transform_covered", &Manager::m_panel_transform_covered)
        .field("m_flyoff_currency_id", &Manager::m_flyoff_currency_id)
        .field("m_flyoff_text_up_id", &Manager::m_flyoff_text_up_id)
        .field("m_flyoff_text_up_currency_id", &Manager::m_flyoff_text_up_currency_id)
        .field("m_flyoff_text_up_error_id", &Manager::m_flyoff_text_up_error_id)
        .field("m_flyoff_text_up_notice_id", &Manager::m_flyoff_text_up_notice_id)
        .field("m_flyoff_text_up_gain_id", &Manager::m_flyoff_text_up_gain_id)
        .field("m_flyoff_advisor_id", &Manager::m_flyoff_advisor_id)
        .field("m_flyoff_currency_advisor", &Manager::m_flyoff_currency_advisor)
        .field("m_flyoff_currency_00", &Manager::m_flyoff_currency_00)
        .field("m_flyoff_currency_01", &Manager::m_flyoff_currency_01)
        .field("m_flyoff_currency_02", &Manager::m_flyoff_currency_02)
        .field("m_flyoff_text", &Manager::m_flyoff_text)
        .field("m_flyoff_text_up_decrease", &Manager::m_flyoff_text_up_decrease)
        .field("m_flyoff_text_up_increase", &Manager::m_flyoff_text_up_increase)
        .field("m_flyoff_business_lineage_profits", &Manager::m_flyoff_business_lineage_profits)
        .field("m_flyoff_business_lineage_profits_crit", &Manager::m_flyoff_business_lineage_profits_crit)
        .field("m_flyoff_business_profits", &Manager::m_flyoff_business_profits)
        .field("m_flyoff_business_profits_crit", &Manager::m_flyoff_business_profits_crit)
        .field("m_flyoff_transport_00", &Manager::m_flyoff_transport_00)
        .field("m_flyoff_unlocked", &Manager::m_flyoff_unlocked);
}

void FlyoffManager::preload_flyoffs(std::vector<AsyncHandle<>>& handles) {
    const FlyoffManager& data = *Data();
    for (const FlyoffID& id :
         {data.m_flyoff_currency_id, data.m_flyoff_text_up_id, data.m_flyoff_text_up_currency_id,
          data.m_flyoff_text_up_error_id, data.m_flyoff_text_up_notice_id, data.m_flyoff_text_up_gain_id}) {
        if (!id.IsNull()) handles.push_back(register_flyoff_async(id));
    }
}

void FlyoffManager::preload_flyoffs_trel(std::vector<AsyncHandle<>>& handles) {
    const FlyoffManager& data = *Data();
    for (const FlyoffID& id :
         {data.m_flyoff_advisor_id, data.m_flyoff_currency_advisor, data.m_flyoff_currency_00,
          data.m_flyoff_currency_01, data.m_flyoff_currency_02, data.m_flyoff_text, data.m_flyoff_text_up_decrease,
          data.m_flyoff_text_up_increase, data.m_flyoff_business_lineage_profits,
          data.m_flyoff_business_lineage_profits_crit, data.m_flyoff_business_profits,
          data.m_flyoff_business_profits_crit, data.m_flyoff_transport_00, data.m_flyoff_unlocked})
        handles.push_back(register_flyoff_async(id));
}

AsyncHandle<> FlyoffManager::register_flyoff_async(const FlyoffID& flyoff_id) {
    return instantiate_async(flyoff_id, FlyoffDepth::Invalid, true);
}

LoadHandle<FlyoffBase> FlyoffManager::instantiate_async(const FlyoffID& flyoff_id, FlyoffDepth depth, bool pool) {
    const auto handle = ResourceManager::create_async<FlyoffBase>(flyoff_id, get_transform(FlyoffDepth::Popup));
    if (!handle.IsValid()) return handle;
    handle.when_done([=](const LoadHandle<FlyoffBase>& done) {
        const auto flyoff = done.Result();
        if (!flyoff) return;
        UIHelper::set_parent(&flyoff->Owner(), get_transform(depth == FlyoffDepth::Invalid ? flyoff->Depth() : depth),
                             true);
        register_duration(flyoff_id, flyoff->calculate_duration());
        if (pool) flyoff->return_to_pool(false);
    });
    return handle;
}

FlyoffManager::Node FlyoffManager::get_transform(FlyoffDepth flyoff_depth) {
    if (!Data()) return nullptr;
    switch (flyoff_depth) {
        case FlyoffDepth::Popup: return Data()->m_panel_transform_popup;
        case FlyoffDepth::Screen: return Data()->m_panel_transform_screen;
        case FlyoffDepth::Map: return Data()->m_panel_transform_map;
        default: return nullptr;
    }
}

void FlyoffManager::toggle_depth(FlyoffDepth flyoff_depth, bool visible) {
    const Node panel = get_transform(flyoff_depth);
    if (!panel) return;
    panel->set_local_scale(visible ? Vec3(1) : HIDDEN_SCALE);
    if (flyoff_depth == FlyoffDepth::Popup && Data()->m_panel_transform_covered)
        Data()->m_panel_transform_covered->set_local_scale(visible ? Vec3(1) : HIDDEN_SCALE);
}

void FlyoffManager::tuck_under_views() {
    if (!Data()) return;
    const Node from = Data()->m_panel_transform_popup, to = Data()->m_panel_transform_covered;
    if (!from || !to) return;
    // Both panels stand in one place, so each flyoff keeps its own placement and goes on along its path.
    from->move_active_children_to(to);
    // The counters they fly to go back under the view with them, or a counter pulled in front would stand on the
    // view's text; the flights still release them when they end.
    for (const Target& target : s_resolve_targets) {
        if (target) target->restore_parent();
    }
}

void FlyoffManager::toggle_all_depths(bool visible) {
    for (const FlyoffDepth depth : {FlyoffDepth::Popup, FlyoffDepth::Screen, FlyoffDepth::Map})
        toggle_depth(depth, visible);
}

std::vector<Ref<FlyoffBase>> FlyoffManager::active_flyoffs(FlyoffDepth flyoff_depth) {
    const Node panel = get_transform(flyoff_depth);
    if (!panel) return {};
    std::vector<Ref<FlyoffBase>> flyoffs = panel->get_components_in_children<FlyoffBase>();
    // What was tucked under a view still flies at its own depth.
    if (flyoff_depth == FlyoffDepth::Popup && Data()->m_panel_transform_covered)
        std::ranges::copy(Data()->m_panel_transform_covered->get_components_in_children<FlyoffBase>(),
                          std::back_inserter(flyoffs));
    return flyoffs;
}

bool FlyoffManager::is_active(CurrencyType currency_type, FlyoffDepth flyoff_depth) {
    return std::ranges::any_of(active_flyoffs(flyoff_depth), [&](const Ref<FlyoffBase>& flyoff) {
        const auto icon = flyoff.as<FlyoffCurrency>();
        return icon && icon->CurrencyType() == currency_type;
    });
}

int FlyoffManager::get_flyoff_count(double amount) {
    const int count = floor_to_int(amount), cap = Data()->m_count_linear_cap;
    if (count <= cap) return count;
    return std::min(cap + ceil_to_int(std::pow(count - cap, COUNT_EXPONENT)), Data()->m_count_max);
}

float FlyoffManager::get_flyoff_duration(const FlyoffID& flyoff_id, int amount) {
    if (amount < 1) return 0;
    const auto base = s_durations.find(flyoff_id.FilePath());
    return base == s_durations.end() ? -1 : base->second + SPAWN_DELAY * static_cast<float>(amount);
}

FlyoffManager::Seconds FlyoffManager::get_flyoff_duration_async(FlyoffID flyoff_id, int amount, Token cancel_token) {
    if (!s_durations.contains(flyoff_id.FilePath())) co_await register_flyoff_async(flyoff_id);
    cancel_token.throw_if_cancelled();
    co_return get_flyoff_duration(flyoff_id, amount);
}

FlyoffManager::Token FlyoffManager::or_default(const Token& token) {
    return token == Token() ? CancellationSourceSkip.token() : token;
}

Task<FlyoffManager::Shown> FlyoffManager::show_flyoff_async(FlyoffID flyoff_id, Options options,
                                                            FlyoffDepth depth_override, Token cancel_token) {
    cancel_token = or_default(cancel_token);
    const Ref<FlyoffBase> flyoff = co_await instantiate_async(flyoff_id, depth_override, false);
    if (flyoff && cancel_token.is_cancelled()) flyoff->return_to_pool(false);
    cancel_token.throw_if_cancelled();
    if (!flyoff) co_return Shown{};
    // A currency's icons fly under the texts of their panel, so that the goods of a quick run of deliveries never
    // hide what the last of them brought.
    if (flyoff.as<FlyoffCurrency>()) flyoff->Owner().set_sibling_index(0);
    flyoff->play(options);
    co_return Shown{flyoff, get_flyoff_duration(flyoff_id, 1)};
}

float FlyoffManager::show_flyoff(const FlyoffID& flyoff_id, const Options& options, FlyoffDepth depth_override) {
    const Task<Shown> show = show_flyoff_async(flyoff_id, options, depth_override);
    return show.Status() == TaskStatus::Succeeded ? show.Result().duration : -1;
}

FlyoffManager::Seconds FlyoffManager::show_flyoffs_async(FlyoffID flyoff_id, Options options, int count, float delay,
                                                         Token cancel_token) {
    cancel_token = or_default(cancel_token);
    count = get_flyoff_count(count);
    for (int index = 0; index < count; ++index) {
        options.ShowDelay = delay + SPAWN_DELAY * static_cast<float>(index);
        co_await show_flyoff_async(flyoff_id, options, FlyoffDepth::Invalid, cancel_token);
    }
    co_return get_flyoff_duration(flyoff_id, count);
}

float FlyoffManager::show_flyoffs(const FlyoffID& flyoff_id, const Options& options, int count, float delay) {
    return now(show_flyoffs_async(flyoff_id, options, count, delay));
}

void FlyoffManager::skip_all() {
    std::exchange(CancellationSourceSkip, {}).cancel();
    on_flyoff_skip_event.raise();
}

void FlyoffManager::on_destroy() {
    ManagerSingleton::on_destroy();
    std::exchange(CancellationSourceSkip, {}).cancel();
}

}  // namespace Trel
