#pragma once

#include "ui/core/widgets/widget_base.h"

namespace Trel {

ENGINE_ENUM(ProgressCurveType, Linear, SquareRoot);
ENGINE_ENUM(ProgressTextType, None, Percent, Progress, ProgressAndTotal, Max, ProgressAndTotalCompact, Countdown = 200);

/// A value against a maximum, as a fill and a text. The fill glides to a new value; the text counts in whole numbers.
class WidgetProgressBar : public WidgetBase {
public:
    using CurveType = ProgressCurveType;
    using TextType = ProgressTextType;

    static constexpr std::string_view FORMAT_PROGRESS_AND_TOTAL = "{0} / {1}";
    static constexpr std::string_view FORMAT_PROGRESS_AND_TOTAL_COMPACT = "{0}/{1}";

    static void describe(Engine::TypeInfo<WidgetProgressBar>& type);

    /// What the text shows, and what the fill does.
    double ValueCurrent() const { return m_value_current; }
    double ValueContinuous() const { return m_value_continuous; }
    double ValueTarget() const { return m_value_target; }
    /// A glide is under way; disabling the bar ends it.
    bool IsBusy() const { return static_cast<bool>(m_coroutine_update_progress); }

    /// At once. A glide under way ends without its callback.
    virtual void populate(double value, double value_max, std::string progress_override_format = {});
    void set_value(double value, Engine::Action<> callback = nullptr);
    /// Turns a glide under way towards the value, and keeps its callback.
    void set_value_continuous(double value);
    void skip_progress();
    /// Once, when a glide reaches the value.
    void request_callback(double value, Engine::Action<> callback);
    void set_sprite_fill(const std::string& sprite_name);
    void refresh() override;

    bool IsPaused() { return m_mutex_pause.IsLocked(); }
    void pause(const Node& requester) { m_mutex_pause.latch(requester); }
    void unpause(const Node& requester) { m_mutex_pause.release(requester); }

    bool is_active(const Engine::RoutineHandle& handle) const override {
        return (handle && handle == m_coroutine_update_progress) || WidgetBase::is_active(handle);
    }
    void on_stop_all_coroutines() override {
        WidgetBase::on_stop_all_coroutines();
        m_coroutine_update_progress = {};
    }

protected:
    virtual void set_fill_amount(double value);

private:
    void aim(double value_source, double value_target);
    double get_inverse_duration() const { return m_update_time > 0 ? 1.0 / m_update_time : 0; }
    Engine::Routine update_progress_routine();
    void move_to(double t);
    void on_update_progress();
    void end();
    void refresh_progress_text();
    std::string build_progress_text(int precision) const;

    /// A sprite shows a part of itself; any other widget is cut to the part's width of `m_max_width`.
    Engine::Ref<Engine::KitWidget> m_sprite_progress;
    /// The fill's whole width, taken from it on the first fill.
    int m_max_width = 0;
    Label m_label_progress;
    TextType m_text_type = TextType::None;
    CurveType m_curve_type = CurveType::Linear;
    /// At 0 nothing glides.
    float m_update_time = 0;
    double m_double_threshold = 0;
    /// Of the text for a full bar.
    std::string m_localization_key_max;
    /// A long text loses decimals.
    bool m_is_checking_max_alphanumerics = true;

    double m_value_max = 1;
    std::string m_progress_custom_format;
    double m_value_current = 0, m_value_continuous = 0, m_value_source = 0, m_value_target = 0;
    double m_start_time = 0, m_inverse_duration = 0;
    /// Its sign is the glide's direction.
    double m_delta = 0;
    Engine::Action<> m_callback, m_request_callback;
    double m_request_callback_value = 0;
    Engine::RoutineHandle m_coroutine_update_progress;
    Mutex m_mutex_pause{nullptr, nullptr};
};

}  // namespace Trel
