#include "ui/hud/flyoffs/flyoffs.h"

#include <cmath>
#include <limits>

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_rect.h"
#include "engine/kit/widgets/kit_widget.h"
#include "engine/render/camera.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/spine/helpers/trel_helper.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/ui_helper.h"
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

    // What it set out from moves with the view: a card that texts keep out of, which follows its place in the view,
    // or the view itself.
    m_scrolled = nullptr;
    m_set_out_from = nullptr;
    if (const auto* from = std::get_if<Ref<SceneObject>>(&options.BezierOptions.Start); from && *from) {
        m_set_out_from = *from;
        for (Ref<SceneObject> above = *from; above && !m_scrolled; above = above->Parent()) {
            if (std::ranges::count(s_cards, above) > 0) m_scrolled = above;
        }
        if (const auto scroll = (*from)->get_component_in_parent<KitScrollView>(); scroll && !m_scrolled)
            m_scrolled = &scroll->Owner();
    }
    if (m_scrolled) m_scrolled_at = TrelHelper::screen_position(m_scrolled);

    Options placed = options;
    placed.BezierOptions.Start = {};
    m_options_played = placed;
    m_has_waited = false;
    set_shown(true);
    FlyoffBase::play(placed);
    m_flight_start = FrameTime::Time() + ShowDelay();
    m_extent = MeasuredExtent();
    keep_apart();
}

void FlyoffVertical::on_late_update() {
    follow_scrolled();
    keep_from_under_covers();
}

void FlyoffVertical::follow_scrolled() {
    if (!m_scrolled || !IsPlaying() || m_points.empty()) return;
    if (!m_scrolled->IsActiveInHierarchy()) {
        m_scrolled = nullptr;
        return;
    }
    const Vec2 now = TrelHelper::screen_position(m_scrolled);
    const Vec3 moved(now - std::exchange(m_scrolled_at, now), 0);
    if (moved == Vec3(0)) return;
    for (Vec3& point : m_points) point += moved;
    BezierPath().set_points(m_points);
    // Where it stands this frame moves too; the path places it from its moved points from the next frame on.
    if (const Ref<SceneObject>& target = BezierPath().Target()) target->set_position(target->Position() + moved);
}

FlyoffVertical::Extent FlyoffVertical::MeasuredExtent() const {
    const Ref<SceneObject>& target = BezierPath().Target();
    auto bounds = target ? KitWidget::bounds_of_tree(*target, *target) : std::nullopt;
    // The currency's icon counts before its picture has come.
    const auto icon = m_icon ? m_icon->Owner().get_component<KitWidget>() : nullptr;
    if (target && icon && m_icon->Owner().IsActiveSelf()) {
        const Rect box = icon->bounds_in(*target);
        bounds = bounds ? Rect::between(glm::min(bounds->Min(), box.Min()), glm::max(bounds->Max(), box.Max())) : box;
    }
    if (!bounds) return {};
    const Vec3 scale = Owner().WorldScale();
    return {.left = bounds->Min().x * scale.x,
            .right = bounds->Max().x * scale.x,
            .bottom = bounds->Min().y * scale.y,
            .top = bounds->Max().y * scale.y};
}

std::optional<Vec3> FlyoffVertical::position_at(double time, Vec3 shift) {
    const float duration = BezierPath().Duration();
    if (!IsPlaying() || duration <= 0) return std::nullopt;
    const double t = (time - m_flight_start) / duration;
    if (t < 0 || t > 1) return std::nullopt;
    Vec3 at = BezierPath().get_position(static_cast<float>(t)) + shift;
    // Where the path keeps it on the screen, it stands where the screen's edge pushes it, as the path places it.
    const Ref<SceneObject>& target = BezierPath().Target();
    const auto camera = target && BezierPath().FitsOnScreen() ? UIHelper::get_ui_camera(target) : nullptr;
    if (camera) {
        const Rect whole = Rect::between(camera->viewport_to_world({0, 0, 0}), camera->viewport_to_world({1, 1, 0}));
        const float margin = std::abs(whole.width) * BezierPath().FitMargin();
        const Vec2 low(m_extent.left, m_extent.bottom), high(m_extent.right, m_extent.top);
        for (const int axis : {0, 1}) {
            at[axis] += std::max(whole.Min()[axis] + margin - (at[axis] + low[axis]), 0.0f) +
                        std::min(whole.Max()[axis] - margin - (at[axis] + high[axis]), 0.0f);
        }
    }
    return at;
}

bool FlyoffVertical::would_meet(FlyoffVertical& other, Vec3 shift) {
    constexpr double STEP = 1.0 / 60;
    const double now = FrameTime::Time();
    const double last =
        std::min(m_flight_start + BezierPath().Duration(), other.m_flight_start + other.BezierPath().Duration());
    const auto apart = [](float low, float high, float other_low, float other_high) {
        return high <= other_low || other_high <= low;
    };
    for (double time = now; time <= last + STEP / 2; time += STEP) {
        const auto mine = position_at(time, shift);
        const auto theirs = other.position_at(time);
        if (!mine || !theirs) continue;
        const Extent& a = m_extent;
        const Extent& b = other.m_extent;
        if (apart(mine->x + a.left, mine->x + a.right, theirs->x + b.left, theirs->x + b.right)) continue;
        if (apart(mine->y + a.bottom, mine->y + a.top, theirs->y + b.bottom, theirs->y + b.top)) continue;
        return true;
    }
    return false;
}

bool FlyoffVertical::stays_on_screen(Vec3 shift) const {
    const Ref<SceneObject>& target = BezierPath().Target();
    const auto camera = target ? UIHelper::get_ui_camera(target) : nullptr;
    if (!camera || m_points.empty()) return true;
    const Rect whole = Rect::between(camera->viewport_to_world({0, 0, 0}), camera->viewport_to_world({1, 1, 0}));
    const float margin = std::abs(whole.width) * BezierPath().FitMargin();
    float low = m_points.front().y, high = low;
    for (const Vec3& point : m_points) {
        low = std::min(low, point.y);
        high = std::max(high, point.y);
    }
    const float x = m_points.front().x + shift.x;
    return x + m_extent.left >= whole.Min().x + margin && x + m_extent.right <= whole.Max().x - margin &&
           low + shift.y + m_extent.bottom >= whole.Min().y + margin &&
           high + shift.y + m_extent.top <= whole.Max().y - margin;
}

void FlyoffVertical::keep_clear_of(const Ref<SceneObject>& figure) {
    std::erase_if(s_figures, [](const Ref<SceneObject>& known) { return !known; });
    if (figure && std::ranges::count(s_figures, figure) == 0) s_figures.push_back(figure);
}

void FlyoffVertical::keep_out_of(const Ref<SceneObject>& card) {
    std::erase_if(s_cards, [](const Ref<SceneObject>& known) { return !known; });
    if (card && std::ranges::count(s_cards, card) == 0) s_cards.push_back(card);
}

void FlyoffVertical::keep_from_under(const Ref<SceneObject>& cover, float reach, bool is_hollow) {
    std::erase_if(s_covers, [&](const Cover& known) { return !known.object || known.object == cover; });
    if (cover) s_covers.push_back({cover, reach, is_hollow});
}

void FlyoffVertical::keep_amounts_from_under(const Ref<SceneObject>& cover, float reach, bool shows_its_own) {
    keep_from_under(cover, reach);
    if (!cover) return;
    s_covers.back().is_for_amounts = true;
    s_covers.back().shows_its_own = shows_its_own;
}

void FlyoffVertical::forget(const Ref<SceneObject>& figure) {
    std::erase_if(s_figures, [&](const Ref<SceneObject>& known) { return !known || known == figure; });
    std::erase_if(s_cards, [&](const Ref<SceneObject>& known) { return !known || known == figure; });
    std::erase_if(s_covers, [&](const Cover& known) { return !known.object || known.object == figure; });
}

Rect FlyoffVertical::RiseRect(Vec3 shift, float rise) const {
    const Vec3 start = m_points.empty() ? Vec3(0) : m_points.front();
    float low = start.y, high = low;
    for (const Vec3& point : m_points) {
        low = std::min(low, start.y + (point.y - start.y) * rise);
        high = std::max(high, start.y + (point.y - start.y) * rise);
    }
    const float x = start.x + shift.x;
    return Rect::between({x + m_extent.left, low + shift.y + m_extent.bottom},
                         {x + m_extent.right, high + shift.y + m_extent.top});
}

namespace {

/// How finely the wait of a text for room to rise is measured, in seconds.
constexpr double WAIT_STEP = 1.0 / 30;

/// Where each of `figures` that is shown stands, in the world's units.
std::vector<Rect> shown_rects(const std::vector<Ref<SceneObject>>& figures) {
    std::vector<Rect> shown;
    for (const Ref<SceneObject>& figure : figures) {
        if (!figure || !figure->IsActiveInHierarchy()) continue;
        const auto bounds = KitWidget::bounds_of_tree(*figure, *figure);
        if (!bounds) continue;
        shown.push_back(Rect::between(Vec2(figure->transform_point({bounds->Min(), 0})),
                                      Vec2(figure->transform_point({bounds->Max(), 0}))));
    }
    return shown;
}

/// Where a cover that is shown stands once it has popped in, in the world's units: its own scale, which a pop grows,
/// counts as whole; widened by its reach.
std::optional<Rect> cover_rect(SceneObject& cover, float reach) {
    if (!cover.IsActiveInHierarchy()) return std::nullopt;
    // One that its view has faded out of sight, as a lesson that steps aside for a popup, covers nothing.
    const auto widgets = cover.get_components_in_children<KitWidget>();
    if (std::ranges::none_of(widgets, [](const auto& widget) { return widget->IsVisible(); })) return std::nullopt;
    const auto bounds = KitWidget::bounds_of_tree(cover, cover);
    if (!bounds || bounds->width <= 0 || bounds->height <= 0) return std::nullopt;
    const Ref<SceneObject> parent = cover.Parent();
    const auto placed = [&](Vec2 corner) {
        const Vec3 local = cover.LocalPosition() + Vec3(corner, 0);
        return Vec2(parent ? parent->transform_point(local) : local);
    };
    Rect rect = Rect::between(placed(bounds->Min()), placed(bounds->Max()));
    const float widen = std::min(rect.width, rect.height) * reach;
    return Rect{rect.x - widen, rect.y - widen, rect.width + 2 * widen, rect.height + 2 * widen};
}

}  // namespace

bool FlyoffVertical::is_on_a_card(const Rect& rect) {
    std::erase_if(s_cards, [](const Ref<SceneObject>& known) { return !known; });
    return std::ranges::any_of(shown_rects(s_cards), [&](const Rect& card) { return rect.overlaps(card); });
}

std::optional<Rect> FlyoffVertical::ShownRect() const {
    const Ref<SceneObject>& target = BezierPath().Target();
    if (!IsPlaying() || !target || !target->IsActiveInHierarchy() || m_extent.right <= m_extent.left)
        return std::nullopt;
    const auto label = target->get_component_in_children<KitLabel>();
    if (!label || label->Alpha() <= 0 || label->Text().empty()) return std::nullopt;
    const Vec3 at = target->Position();
    return Rect::between({at.x + m_extent.left, at.y + m_extent.bottom}, {at.x + m_extent.right, at.y + m_extent.top});
}

bool FlyoffVertical::is_under_a_rising_text(const Rect& rect) {
    return std::ranges::any_of(s_rising, [&](const Ref<FlyoffVertical>& text) {
        const auto shown = text ? text->ShownRect() : std::nullopt;
        return shown && shown->overlaps(rect);
    });
}

bool FlyoffVertical::crosses(const std::vector<Ref<SceneObject>>& figures, Vec3 shift) const {
    if (m_points.empty()) return false;
    const Rect rise = RiseRect(shift);
    return std::ranges::any_of(shown_rects(figures), [&](const Rect& shown) { return rise.overlaps(shown); });
}

bool FlyoffVertical::crosses_covers(Vec3 shift) const {
    if (m_points.empty()) return false;
    const Rect rise = RiseRect(shift);
    return std::ranges::any_of(s_covers, [&](const Cover& cover) {
        return (m_waits_for_room || !cover.is_for_amounts) && cover.covers(rise);
    });
}

bool FlyoffVertical::Cover::covers(const Rect& rect) const {
    const auto outer = object ? cover_rect(*object, reach) : std::nullopt;
    if (!outer || !outer->overlaps(rect)) return false;
    if (!is_hollow) return true;
    // A ring's rim takes about a tenth of its smaller side, and its pulse as much again.
    const float rim = std::min(outer->width, outer->height) * 0.2f;
    const Rect inner{outer->x + rim, outer->y + rim, outer->width - 2 * rim, outer->height - 2 * rim};
    return !(rect.x >= inner.x && rect.y >= inner.y && rect.Max().x <= inner.Max().x && rect.Max().y <= inner.Max().y);
}

bool FlyoffVertical::is_from(const SceneObject& thing) const {
    for (const SceneObject* above = m_set_out_from.get(); above; above = above->Parent().get()) {
        if (above == &thing) return true;
    }
    return false;
}

void FlyoffVertical::keep_from_under_covers() {
    std::erase_if(s_covers, [](const Cover& known) { return !known.object; });
    if (s_covers.empty() || m_points.size() < 2) return;
    const auto shown = ShownRect();
    if (!shown) return;
    const Rect now = *shown;
    const float end = m_points.back().y, full = end - m_points.front().y;
    const Rect ahead = Rect::between({now.x, std::min(now.y, end + m_extent.bottom)},
                                     {now.Max().x, std::max(now.Max().y, end + m_extent.top)});
    const float gap = (m_extent.top - m_extent.bottom) * 0.1f;
    // What sets out from one of the covers that show their own, which stand side by side as the parts of one bar,
    // rises over all of them.
    const bool is_from_one_that_shows_its_own = std::ranges::any_of(
        s_covers, [&](const Cover& cover) { return cover.shows_its_own && is_from(*cover.object); });
    bool is_moved = false;
    for (const Cover& cover : s_covers) {
        if (cover.is_for_amounts && !m_waits_for_room) continue;
        const auto rect = cover_rect(*cover.object, cover.reach);
        if (!rect || !cover.covers(ahead)) continue;
        if (cover.shows_its_own && is_from_one_that_shows_its_own) continue;
        if (cover.covers(now)) {
            set_shown(false);
            // Unseen, it is in no one's way.
            std::erase_if(s_rising, [&](const Ref<FlyoffVertical>& text) { return text.get() == this; });
            return;
        }
        // What lies ahead of it: it goes no further than a gap short of it.
        for (Vec3& point : m_points) {
            if (full > 0 && rect->Min().y >= now.Max().y)
                point.y = std::min(point.y, rect->Min().y - gap - m_extent.top);
            else if (full < 0 && rect->Max().y <= now.Min().y)
                point.y = std::max(point.y, rect->Max().y + gap - m_extent.bottom);
        }
        is_moved = true;
    }
    if (is_moved) BezierPath().set_points(m_points);
}

void FlyoffVertical::keep_apart() {
    std::erase_if(s_rising, [&](const Ref<FlyoffVertical>& other) {
        return !other || other.get() == this || !other->IsPlaying();
    });
    const float width = m_extent.right - m_extent.left, height = m_extent.top - m_extent.bottom;
    std::erase_if(s_figures, [](const Ref<SceneObject>& known) { return !known; });
    if (width > 0 && height > 0 && (!s_rising.empty() || !s_figures.empty())) {
        // A step is its own size and a tenth more, so that two beside each other keep a gap.
        const Vec2 step(width * 1.1f, height * 1.1f);
        std::vector<Vec3> shifts{Vec3(0)};
        for (int times = 1; times <= 2; ++times) {
            for (const Vec2 direction : m_apart) shifts.emplace_back(Vec2(direction * step * float(times)), 0);
        }
        // While it waits, only the texts of its own panel count: one drawn under or over it does not hide it.
        bool is_waiting = false;
        const auto is_clear = [&](Vec3 shift) {
            return !crosses(s_figures, shift) && std::ranges::none_of(s_rising, [&](const Ref<FlyoffVertical>& other) {
                return (!is_waiting || shares_panel(*other)) && would_meet(*other, shift);
            });
        };
        // It steps aside only where it would run into something, and only to a place clear of the cards too.
        const auto beside = [&](Vec3 shift) {
            return shift != Vec3(0) && stays_on_screen(shift) && !crosses(s_cards, shift) && !crosses_covers(shift) &&
                   is_clear(shift);
        };
        auto found = is_clear(Vec3(0)) ? shifts.begin() : std::ranges::find_if(shifts, beside);
        // Where no place is clear now, it takes the one that is clear soonest, and waits there until it is.
        const double start = m_flight_start;
        is_waiting = true;
        for (double wait = WAIT_STEP; m_waits_for_room && found == shifts.end() && wait <= BezierPath().Duration();
             wait += WAIT_STEP) {
            m_flight_start = start + wait;
            found = std::ranges::find_if(
                shifts, [&](Vec3 shift) { return shift == Vec3(0) ? is_clear(shift) : beside(shift); });
        }
        m_flight_start = start;
        if (found != shifts.end() && *found != Vec3(0)) {
            for (Vec3& point : m_points) point += *found;
            BezierPath().set_points(m_points);
            BezierPath().evaluate(0);
        }
    }
    keep_off_cards();
    if (!wait_for_room()) {
        // It plays its course unseen, so that it ends as late as its caller was told.
        set_shown(false);
        return;
    }
    s_rising.emplace_back(this);
}

void FlyoffVertical::on_show() {
    FlyoffBase::on_show();
    // A card may have come where it rises, or opened its tip there, while it waited.
    if (std::exchange(m_has_waited, false) && crosses(s_cards, Vec3(0))) set_shown(false);
}

bool FlyoffVertical::shares_panel(const FlyoffVertical& other) const {
    return other.Owner().Parent() == Owner().Parent();
}

void FlyoffVertical::set_shown(bool is_shown) {
    const Ref<SceneObject>& target = BezierPath().Target();
    // Also while it waits to set out, when its text is not active yet: one that plays its course unseen is hidden from
    // the first, not shown where it was to stand aside.
    if (const auto label = target ? target->get_component_in_children<KitLabel>(true) : nullptr)
        label->set_alpha(is_shown && !m_options_played.Text.empty() ? 1.0f : 0.0f);
    if (m_icon) m_icon->set_alpha(is_shown ? 1.0f : 0.0f);
}

bool FlyoffVertical::wait_for_room() {
    const auto meets_one = [&] {
        return std::ranges::any_of(s_rising, [&](const Ref<FlyoffVertical>& other) {
            return other && other.get() != this && other->IsPlaying() && shares_panel(*other) &&
                   would_meet(*other, Vec3(0));
        });
    };
    if (!m_waits_for_room || m_extent.right <= m_extent.left || m_extent.top <= m_extent.bottom || !meets_one())
        return true;
    // Where it goes, beside them or not, one rises still: it sets out once that one has risen clear of it, with a gap
    // of a fifth of its height, as the pop of its start grows it a little beyond its size; and not at all when none
    // has done so within a rise of its own.
    constexpr double STEP = WAIT_STEP;
    const double start = m_flight_start;
    const Extent extent = m_extent;
    const float gap = (extent.top - extent.bottom) * 0.2f;
    m_extent.bottom -= gap;
    m_extent.top += gap;
    bool is_clear = false;
    double wait = STEP;
    for (; wait <= BezierPath().Duration() + STEP / 2 && !is_clear; wait += STEP) {
        m_flight_start = start + wait;
        is_clear = !meets_one();
    }
    m_extent = extent;
    m_flight_start = start;
    if (!is_clear) return false;
    m_has_waited = true;
    Options later = m_options_played;
    later.ShowDelay = ShowDelay() + static_cast<float>(wait - STEP);
    FlyoffBase::play(later);
    m_flight_start = start + wait - STEP;
    return true;
}

void FlyoffVertical::keep_off_cards() {
    std::erase_if(s_cards, [](const Ref<SceneObject>& known) { return !known; });
    if (m_points.empty() || m_extent.right <= m_extent.left || s_cards.empty()) return;
    const std::vector<Rect> cards = shown_rects(s_cards);
    const auto meets_a_card = [&](const Rect& rise) {
        return std::ranges::any_of(cards, [&](const Rect& card) { return rise.overlaps(card); });
    };
    if (!meets_a_card(RiseRect(Vec3(0)))) return;

    const float gap = (m_extent.top - m_extent.bottom) * 0.1f;
    // The moves that bring it to a card's side, either way, or over it, and those that do both, tried from the least;
    // never down, towards the bars at the window's foot.
    const Rect whole = RiseRect(Vec3(0)), start = RiseRect(Vec3(0), 0);
    std::vector<float> xs{0}, ys{0};
    for (const Rect& card : cards) {
        xs.push_back(card.Min().x - whole.Max().x - gap);
        xs.push_back(card.Max().x - whole.Min().x + gap);
        ys.push_back(card.Max().y - start.Min().y + gap);
    }
    std::vector<Vec3> shifts;
    for (const float x : xs) {
        for (const float y : ys) shifts.emplace_back(x, y, 0);
    }
    std::stable_sort(shifts.begin(), shifts.end(),
                     [](Vec3 a, Vec3 b) { return std::hypot(a.x, a.y) < std::hypot(b.x, b.y); });

    const float full = m_points.back().y - m_points.front().y;
    // Where it sets out must be clear and on the screen, and, where there is room for that, away from the texts that
    // rise already; a card's words come first.
    for (const bool apart : {true, false}) {
        for (const Vec3 shift : shifts) {
            if (meets_a_card(RiseRect(shift, 0)) || !stays_on_screen(shift)) continue;
            if (apart && shift != Vec3(0) && std::ranges::any_of(s_rising, [&](const Ref<FlyoffVertical>& other) {
                    return other && other.get() != this && would_meet(*other, shift);
                }))
                continue;
            // It rises as far as it may under the lowest card above it that its rise would run into; one that falls,
            // as a price paid does, falls as far as it may over the highest card below it.
            float rise = 1;
            if (full != 0 && meets_a_card(RiseRect(shift))) {
                const Rect from = RiseRect(shift, 0), way = RiseRect(shift);
                float room = std::numeric_limits<float>::max();
                for (const Rect& card : cards) {
                    if (!way.overlaps(card)) continue;
                    if (full > 0 && card.Min().y >= from.Max().y)
                        room = std::min(room, card.Min().y - gap - from.Max().y);
                    if (full < 0 && card.Max().y <= from.Min().y)
                        room = std::min(room, from.Min().y - card.Max().y - gap);
                }
                rise = std::clamp(room / std::abs(full), 0.0f, 1.0f);
                if (meets_a_card(RiseRect(shift, rise))) continue;
            }
            const Vec3 from = m_points.front();
            for (Vec3& point : m_points) point = from + shift + Vec3(point.x - from.x, (point.y - from.y) * rise, 0);
            BezierPath().set_points(m_points);
            BezierPath().evaluate(0);
            return;
        }
    }
}

void FlyoffTextUp::describe(TypeInfo<FlyoffTextUp>& type) {
    type.base<FlyoffBase>()
        .field("m_apart", &FlyoffTextUp::m_apart)
        .field("m_waits_for_room", &FlyoffTextUp::m_waits_for_room);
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

void FlyoffTransport::on_late_update() {
    const Ref<SceneObject>& target = BezierPath().Target();
    if (!IsPlaying() || !target || !target->IsActiveInHierarchy()) return;
    const auto label = target->get_component_in_children<KitLabel>();
    if (!label || label->Text().empty()) return;
    const auto bounds = KitWidget::bounds_of_tree(label->Owner(), label->Owner());
    if (!bounds) return;
    const Rect shown = Rect::between(Vec2(label->Owner().transform_point({bounds->Min(), 0})),
                                     Vec2(label->Owner().transform_point({bounds->Max(), 0})));
    label->set_alpha(FlyoffVertical::is_on_a_card(shown) ? 0.0f : 1.0f);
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
