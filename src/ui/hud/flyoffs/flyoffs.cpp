#include "ui/hud/flyoffs/flyoffs.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_rect.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

using namespace Engine;

FlyoffID FlyoffID::from_name(std::string_view flyoff_name) {
    if (!flyoff_name.empty()) return {fmt::format("{}{}", FOLDER, flyoff_name), ".prefab"};
    Ostrik::DebugManager::log_error("FlyoffID: flyoff_name is empty");
    return {};
}

void FlyoffBase::describe(TypeInfo<FlyoffBase>& type) {
    type.base<Choreography>().field("m_depth", &FlyoffBase::m_depth);
}

void FlyoffBase::add_listeners() {
    Choreography::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &FlyoffBase::on_screen_show_listener);
    FlyoffManager::on_flyoff_skip_event.subscribe(this, &FlyoffBase::on_skip_listener);
}

void FlyoffBase::remove_listeners() {
    Choreography::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &FlyoffBase::on_screen_show_listener);
    FlyoffManager::on_flyoff_skip_event.unsubscribe(this, &FlyoffBase::on_skip_listener);
}

void FlyoffBase::on_skip_listener() {
    if (IsPlaying()) skip();
}

bool FlyoffBase::on_finished() {
    if (!Choreography::on_finished()) return false;
    return_to_pool(false);
    return true;
}

Task<> FlyoffBase::show_currency_async(CurrencyType currency_type) {
    if (!m_icon) return {};
    return m_icon->set_sprite_async(ThemeManagerTrel::get_currency_sprite_async(
        currency_type, ThemeManagerTrel::CurrentTheme(), CancellationSourceDisable().token()));
}

void FlyoffCurrency::describe(TypeInfo<FlyoffCurrency>& type) {
    type.base<FlyoffBase>();
}

Task<> FlyoffCurrency::change_currency_type_async(Trel::CurrencyType currency_type) {
    if (std::exchange(m_currency_type, currency_type) == currency_type) return {};
    m_on_bezier_play_sound = Trel::CurrencyType::get_currency_sound_type(currency_type);
    return show_currency_async(currency_type);
}

void FlyoffVertical::play(const Options& options) {
    if (m_dy.empty()) {
        const std::vector<Vec3> layout = BezierPath().CachedPoints();
        m_count = static_cast<int>(layout.size());
        m_points.resize(layout.size());
        m_dy.assign(layout.size(), 0);
        for (std::size_t index = 1; index < layout.size(); ++index) m_dy[index] = layout[index].y - layout[index - 1].y;
    }
    // A template that holds its own place on the screen is put there first, so that a start given in the world stays
    // where it was given once the template's anchor has placed it.
    if (const auto rect = Owner().get_component<Engine::KitRect>()) rect->update_anchors();
    const Vec3 start = BezierPath().get_start(options.BezierOptions);
    float y = start.y;
    for (int index = 0; index < m_count; ++index) {
        y += m_dy[index];
        m_points[index] = {start.x, y, 0};
    }
    BezierPath().set_points(m_points);

    Options placed = options;
    placed.BezierOptions.Start = {};
    FlyoffBase::play(placed);
}

void FlyoffTextUp::describe(TypeInfo<FlyoffTextUp>& type) {
    type.base<FlyoffBase>();
}

void FlyoffTextUpCurrency::describe(TypeInfo<FlyoffTextUpCurrency>& type) {
    type.base<FlyoffTextUp>();
}

Task<> FlyoffTextUpCurrency::change_currency_type_async(Trel::CurrencyType currency_type) {
    if (std::exchange(m_currency_type, currency_type) == currency_type) return {};
    return show_currency_async(currency_type);
}

void FlyoffTransport::describe(TypeInfo<FlyoffTransport>& type) {
    type.base<FlyoffBase>();
}

void FlyoffAdvisorCard::describe(TypeInfo<FlyoffAdvisorCard>& type) {
    type.base<FlyoffBase>()
        .field("m_icon_background", &FlyoffAdvisorCard::m_icon_background)
        .field("m_icon_portrait", &FlyoffAdvisorCard::m_icon_portrait)
        .field("m_icon_rarity_frame", &FlyoffAdvisorCard::m_icon_rarity_frame);
}

Task<> FlyoffAdvisorCard::populate_async(const Trel::Advisor* advisor) {
    m_advisor = advisor;
    if (!advisor) return {};
    m_icon_rarity_frame->set_sprite(advisor->SpriteNameRarityFrame());
    return when_all({m_icon_background->set_texture_async(advisor->ResourceIDBackground()),
                     m_icon_portrait->set_texture_async(advisor->ResourceIDPortrait())});
}

}  // namespace Trel
