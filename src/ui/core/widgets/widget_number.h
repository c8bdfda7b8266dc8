#pragma once

#include "ui/core/widgets/widget_base.h"

namespace Trel {

/// Shows an amount, and counts towards it when it changes. Whoever brings the change can freeze it meanwhile.
class WidgetNumberBase : public WidgetBase {
public:
    /// Stands for the template's duration.
    static constexpr float DEFAULT_DURATION = -1;
    /// The least step of a count, before it is spread over the time that is left.
    static constexpr double REQUIRED_DELTA = 0.2;

    static void describe(Engine::TypeInfo<WidgetNumberBase>& type);

    virtual double Amount() const = 0;
    virtual bool IsMaxed() const { return Amount() == std::numeric_limits<double>::max(); }
    bool IsUpdating() const { return static_cast<bool>(m_coroutine_update); }
    float DurationUpdate() const { return m_duration_update; }

    Mutex& MutexPause();
    virtual bool IsPaused() const { return m_mutex_pause && m_mutex_pause->IsLocked(); }
    virtual void pause(Node requester) { MutexPause().latch(requester); }
    virtual void unpause(Node requester) { MutexPause().release(requester); }
    /// Keyed by the behaviour's scene object.
    void pause(const Engine::Ref<Engine::Component>& requester) { pause(requester ? &requester->Owner() : nullptr); }
    void unpause(const Engine::Ref<Engine::Component>& requester) {
        unpause(requester ? &requester->Owner() : nullptr);
    }

    /// A count under way only gets a new end. With a duration of 0 the amount shows at once.
    void update_display(float duration_override = DEFAULT_DURATION);
    virtual void update_immediate();
    void refresh() override;
    void change_label_color(Engine::Color color) { UIHelper::set_color(m_labels, color); }

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_disable() override;

    virtual std::string build_string(double amount) const;
    const std::vector<Label>& Labels() const { return m_labels; }
    int Precision() const { return m_precision; }
    double DoubleThreshold() const { return m_double_threshold; }
    virtual void toggle_pause(bool is_locked);
    /// True while effects of its own still run; the count ends only after them.
    virtual bool update_effects() { return false; }
    virtual void on_update_finished() { m_time_end_update = -1; }
    /// The precision of the player's number format.
    void set_precision();

private:
    Engine::Routine update_routine();
    bool step_towards_amount();
    void update_text();
    void on_number_format_change() {
        set_precision();
        refresh();
    }
    /// A template that names one label in the older field gets it in the list.
    void upgrade_label();

    std::vector<Label> m_labels;
    Label m_label;
    /// Shown while the amount is at its cap.
    Node m_display_max;
    float m_duration_update = 0;
    int m_precision = 2, m_precision_scientific = 2;
    /// Above 0, the most figures that a written-out amount shows: decimals give way to the whole figures before them
    /// ("6.1 M", "60.9 M", "601 M" for 3), so that a narrow counter keeps its size as the amount grows.
    int m_figures = 0;
    int m_double_precision = 2;
    bool m_trim_zeros = true;
    double m_double_threshold = 0;
    bool m_floor_value = false;
    /// Above this, if it is above 0, the text stands for the number.
    double m_visual_limit_value = 0;
    std::string m_visual_limit_string;

    mutable std::optional<Mutex> m_mutex_pause;
    Engine::RoutineHandle m_coroutine_update;
    double m_display_value = 0;
    /// In frame time; -1 once a count has finished.
    double m_time_end_update = 0;
};

/// Holds its amount itself.
class WidgetNumberSimple : public WidgetNumberBase {
public:
    static void describe(Engine::TypeInfo<WidgetNumberSimple>& type);

    double Amount() const override { return m_amount; }
    void set_amount(double amount, bool update_immediately) {
        set_amount(amount, update_immediately ? 0 : DEFAULT_DURATION);
    }
    void set_amount(double amount, float duration_override);

private:
    double m_amount = 0;
};

}  // namespace Trel
