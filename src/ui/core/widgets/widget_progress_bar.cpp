/*
 * Moves a progress bar's fill and text to a new value over a fixed time. set_value aims from the
 * shown value and starts a routine, which turns elapsed time into a share of the way and hands it
 * to move_to; that sets the fill, the whole number for the text and the requested callback. A
 * finished or skipped glide, or a change that needs none, closes with end, which redraws the bar
 * and calls the callback. populate goes past all this and sets value and maximum directly.
 */
#include "ui/core/widgets/widget_progress_bar.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"

namespace Trel {

using namespace Engine;

void WidgetProgressBar::describe(TypeInfo<WidgetProgressBar>& type) {
    type.base<WidgetBase>()
        .field("m_sprite_progress", &WidgetProgressBar::m_sprite_progress)
        .field("m_label_progress", &WidgetProgressBar::m_label_progress)
        .field("m_text_type", &WidgetProgressBar::m_text_type)
        .field("m_curve_type", &WidgetProgressBar::m_curve_type)
        .field("m_update_time", &WidgetProgressBar::m_update_time)
        .field("m_double_threshold", &WidgetProgressBar::m_double_threshold)
        .field("m_localization_key_max", &WidgetProgressBar::m_localization_key_max)
        .field("m_is_checking_max_alphanumerics", &WidgetProgressBar::m_is_checking_max_alphanumerics);
}

void WidgetProgressBar::populate(double value, double value_max, std::string progress_override_format) {
    stop_all_coroutines();
    m_value_current = value;
    m_value_max = value_max;
    m_progress_custom_format = std::move(progress_override_format);
    refresh();
}

void WidgetProgressBar::set_value(double value, Action<> callback) {
    // The new glide sets out from the whole number on show, and its callback replaces the old one,
    // which is then not called.
    stop_coroutine(m_coroutine_update_progress);
    aim(m_value_current, std::max(value, 0.0));
    m_delta = m_value_target - m_value_current;
    m_callback = std::move(callback);
    // Without a duration, a difference or an active object there is no glide, and the callback
    // runs before set_value returns.
    if (m_update_time > 0 && m_delta != 0 && Owner().IsActiveInHierarchy()) {
        m_coroutine_update_progress = start_routine(update_progress_routine());
    } else {
        m_value_current = m_value_continuous = m_value_target;
        end();
    }
}

void WidgetProgressBar::set_value_continuous(double value) {
    if (!IsBusy()) return set_value(value);
    // Starts from the exact position of the fill, so it does not jump, and the full update time
    // runs again from now.
    aim(m_value_continuous, value);
}

void WidgetProgressBar::aim(double value_source, double value_target) {
    m_start_time = FrameTime::Time();
    m_value_source = m_value_continuous = value_source;
    m_value_target = value_target;
    m_inverse_duration = get_inverse_duration();
}

void WidgetProgressBar::skip_progress() {
    if (!IsBusy()) return;
    stop_coroutine(m_coroutine_update_progress);
    // The last step of the glide, taken early: a requested callback that is still waiting and lies
    // on the way is called here, before the one in end.
    move_to(1);
    end();
}

void WidgetProgressBar::request_callback(double value, Action<> callback) {
    m_request_callback_value = value;
    m_request_callback = std::move(callback);
}

Routine WidgetProgressBar::update_progress_routine() {
    // The exact comparison does end, because move_to(1) copies the target instead of computing it.
    while (m_value_current != m_value_target) {
        co_await Wait::frame();
        if (IsPaused()) continue;
        const double t = std::clamp((FrameTime::Time() - m_start_time) * m_inverse_duration, 0.0, 1.0);
        // The root starts fast and slows down: a quarter of the time covers half the way. It
        // leaves 0 and 1 in place, so the glide still ends on time.
        move_to(m_curve_type == CurveType::SquareRoot ? std::sqrt(t) : t);
    }
    end();
}

void WidgetProgressBar::move_to(double t) {
    m_value_continuous = std::lerp(m_value_source, m_value_target, t);
    set_fill_amount(m_value_continuous);
    // Rounds towards the start, so the text does not run ahead of the fill: at 4.4 it shows 4 on
    // the way up and 5 on the way down. Only the last step takes the target as it is, with its
    // fraction.
    const double whole = m_delta < 0 ? std::ceil(m_value_continuous) : std::floor(m_value_continuous);
    m_value_current = t < 1 ? whole : m_value_target;
    on_update_progress();
}

void WidgetProgressBar::on_update_progress() {
    const bool has_passed = (m_delta > 0 && m_value_current >= m_request_callback_value) ||
                            (m_delta < 0 && m_value_current <= m_request_callback_value);
    // Emptied before the call, so that it runs once and may itself request another. A glide that
    // starts beyond the value calls it on its first step.
    if (has_passed && m_request_callback) std::exchange(m_request_callback, nullptr)();
    refresh_progress_text();
}

void WidgetProgressBar::end() {
    // Cleared before the callback, which may start the next glide with set_value; clearing it
    // afterwards would lose that glide's handle.
    m_coroutine_update_progress = nullptr;
    refresh();
    if (m_callback) std::exchange(m_callback, nullptr)();
}

void WidgetProgressBar::set_sprite_fill(const std::string& sprite_name) {
    if (const auto sprite = m_sprite_progress.as<KitSprite>()) sprite->set_sprite_name(sprite_name);
}

void WidgetProgressBar::refresh() {
    WidgetBase::refresh();
    refresh_progress_text();
    set_fill_amount(m_value_current);
}

void WidgetProgressBar::set_fill_amount(double value) {
    if (!m_sprite_progress) return;
    // Has to be read before the first cut below, or a shortened width would be taken for the
    // whole. A width of 0 is read again next time.
    if (m_max_width < 1) m_max_width = m_sprite_progress->Width();
    // Without a maximum there is no fraction, and the fill stays as it was.
    if (m_value_max <= 0) return;
    const double fraction = std::min(value / m_value_max, 1.0);
    if (const auto sprite = m_sprite_progress.as<KitSprite>())
        return sprite->set_fill_amount(static_cast<float>(fraction));
    // A fill that cannot show a part of itself is cut to the part's width instead.
    m_sprite_progress->Owner().set_active(fraction > 0);
    // Rounds down: 3 of 8 on a width of 100 gives 37.
    if (fraction > 0) m_sprite_progress->set_width(static_cast<int>(fraction * m_max_width));
}

void WidgetProgressBar::refresh_progress_text() {
    if (!m_label_progress) return;
    // Comes before the text type, so a full bar shows this text even for a type that shows none.
    if (!m_localization_key_max.empty() && m_value_max > 0 && m_value_current >= m_value_max)
        return UIHelper::set_loc(m_label_progress, m_localization_key_max);

    const auto is_short = [](const std::string& text) {
        const auto counts = [](char c) { return is_ascii_digit(c) || is_ascii_letter(c); };
        // Letters count because a number may carry a unit; spaces and the slash do not. The count
        // must stay below the limit: at a limit of 6, "1.25 / 3.75" with its six digits loses a
        // decimal.
        return std::ranges::count_if(text, counts) < StringSettings::ProgressMaxAlphanumerics();
    };
    int precision = StringSettings::MaxDecimals();
    std::string text = build_progress_text(precision);
    while (m_is_checking_max_alphanumerics && precision > 0 && !is_short(text)) text = build_progress_text(--precision);
    UIHelper::set_value(m_label_progress, text);
}

std::string WidgetProgressBar::build_progress_text(int precision) const {
    // Types that show a single number keep these 2 decimals whatever the precision, so the
    // shortening changes only the two types with a total.
    const auto number = [this](double value, int decimals = 2) {
        return StringHelper::to_string(value, decimals, true, m_double_threshold);
    };
    const auto fill_in = [this](std::string_view usual_format, const auto&... parts) {
        // A custom format is mostly a table text, which a downloaded table may break.
        return m_progress_custom_format.empty() ? Engine::format(usual_format, parts...)
                                                : Engine::Localization::fill(m_progress_custom_format, parts...);
    };
    switch (m_text_type) {
        case TextType::Percent:
            return fill_in("{0}", StringHelper::build_percent(m_value_max > 0 ? m_value_current / m_value_max : 0));
        case TextType::Progress: return fill_in("{0}", number(m_value_current));
        case TextType::Max: return fill_in("{0}", number(m_value_max));
        // Stops at 0 once the value is past the maximum: 12 of 10 leaves 0, not -2.
        case TextType::Countdown: return fill_in("{0}", number(std::max(m_value_max - m_value_current, 0.0)));
        case TextType::ProgressAndTotal:
            return fill_in(FORMAT_PROGRESS_AND_TOTAL, number(m_value_current, precision),
                           number(m_value_max, precision));
        case TextType::ProgressAndTotalCompact:
            return fill_in(FORMAT_PROGRESS_AND_TOTAL_COMPACT, number(m_value_current, precision),
                           number(m_value_max, precision));
        default: return fill_in("{0}", "");
    }
}

}  // namespace Trel
