/*
 * Declares the number widgets that show currencies, split by whether the number belongs to a
 * running balance or to a fixed amount. The counter keeps a currency type and an optional
 * override, and hears of balance changes through a listener. It doubles as a flyoff target, so its
 * pause and foreground calls serve the number and the icons that fly to it. The delta widget reads
 * both its amount and its type from one stored CurrencyDelta and is filled by asynchronous
 * populate calls. Its subclass adds no fields and plugs in by overriding virtual methods.
 */
#pragma once

#include <optional>

#include "game/content/colors/apply_trel_colors.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/core/widgets/widget_number.h"
#include "ui/hud/flyoffs/flyoff_currency_target.h"

namespace Engine {
// Forward declarations suffice while this header only names these types inside references. A
// source file that uses their members must include the full headers itself.
class Atlas;
class BoxCollider;
class KitPanel;
class KitTweener;
class KitWidget;
class ParticleSystem;
}  // namespace Engine

namespace Trel {

class WidgetIcon;
class RewardCurrency;

/// The live counter of one currency. It counts towards the balance, and currency icons land on it.
class WidgetCurrency : public WidgetNumberBase, public IFlyoffCurrencyTarget, public IApplyTrelColor {
public:
    using Node = WidgetNumberBase::Node;
    using AtlasRef = Engine::Ref<Engine::Atlas>;

    static const std::vector<Engine::Ref<WidgetCurrency>> EMPTY_ARRAY;

    static void describe(Engine::TypeInfo<WidgetCurrency>& type);

    double Amount() const override;
    bool IsMaxed() const override;
    // Inside this class the plain name CurrencyType finds this method, so the enum has to be
    // written Trel::CurrencyType throughout.
    Trel::CurrencyType CurrencyType() const override { return m_currency_type; }
    // An empty optional means that no override is set, which differs from an override of 0. Test
    // has_value() rather than comparing the amount with zero.
    std::optional<double> AmountOverride() const { return m_amount_override; }
    bool IsNameShowing() const { return m_show_resource_name; }
    void set_is_name_showing(bool is_showing);
    bool IsPulledToForeground() const;

    void change_currency_type(Trel::CurrencyType currency_type, std::optional<double> amount_override = std::nullopt,
                              const AtlasRef& atlas = nullptr);
    void override_amount(double amount, bool is_immediate);
    void clear_override_amount(bool is_immediate);

    // As a landing place of flyoffs

    Trel::FlyoffDepth FlyoffDepth() const override { return WidgetNumberBase::FlyoffDepth(); }
    // Handed out as stored, with no fallback: it is null as long as nothing has assigned the node.
    // The same holds for the text origin.
    Node FlyoffDestination() const override { return m_flyoff_destination; }
    Node FlyoffTextOrigin() const override { return m_flyoff_text_origin; }
    // A method inherited from one base does not implement a virtual method of another. Forwarders
    // such as this one let the number base answer for the flyoff target too.
    bool IsPaused() const override { return WidgetNumberBase::IsPaused(); }
    bool is_flyoff_relevant(Trel::CurrencyType currency_type) const override;
    // The requester goes straight to the number base; this class keeps no list of requesters of
    // its own. The overload with a delay must be declared beside this one, since a name declared
    // here hides the base's methods of that name.
    void pause(Node requester) override { WidgetNumberBase::pause(std::move(requester)); }
    /// The pull waits at least `pull_delay` once the pause begins.
    void pause(Node requester, float pull_delay);
    void unpause(Node requester) override { WidgetNumberBase::unpause(std::move(requester)); }
    void pull_to_foreground(float delay, bool disable_collision) override;
    void pull_to_foreground(bool disable_collision);
    void restore_parent() override;

    void apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) override;

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void add_listeners() override;
    void remove_listeners() override;
    std::string build_string(double amount) const override;
    void on_update_finished() override;
    void toggle_pause(bool is_locked) override;
    bool update_effects() override;
    void update_immediate() override;

private:
    void cache_parent();
    void load_icon(const AtlasRef& atlas);
    bool update_impact_particles();
    bool update_impact_tween();
    void on_currency_change_listener(Currency& currency, double delta, std::string_view source);
    // A loaded save can replace the balance as a whole, so the widget refreshes instead of
    // applying a difference as for a single change.
    void on_save_system_load_finished_listener() { refresh(); }
    std::vector<Label> labels() const;

    // Starts as INVALID, so code that runs before a currency has been set must expect that value.
    Trel::CurrencyType m_currency_type = Trel::CurrencyType::INVALID;
    std::optional<double> m_amount_override;
    Node m_flyoff_destination, m_flyoff_text_origin;
    Label m_label_name;
    Engine::Ref<Engine::KitPanel> m_panel_foreground;
    Engine::Ref<Engine::KitTweener> m_tween_impact;
    Engine::Ref<WidgetIcon> m_widget_icon;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_impact_particles;
    float m_min_impact_time = 0.3f, m_min_particle_time = 0.3f;
    bool m_show_resource_name = false;

    Node m_parent;
    Engine::Vec2 m_position_default{0};
    // A null m_parent alone could not tell a parent that was not cached yet from an object that
    // has none; the separate flag can.
    bool m_is_parent_cached = false;
    // The optional separates "no list yet" from a list that is present but empty. Check it before
    // reading the elements; this goes for the colliders as well.
    std::optional<std::vector<Engine::Ref<Engine::KitWidget>>> m_widgets;
    std::optional<std::vector<Engine::Ref<Engine::BoxCollider>>> m_colliders;
    std::vector<bool> m_colliders_status;
    float m_pull_delay = -1;
    double m_time_end_impact_tween = -1, m_time_end_impact_particles = -1;
    Engine::RoutineHandle m_wait_to_pull_to_foreground;
    Currency::CurrencyChange m_currency_change_listener;
};

/// A fixed amount of a currency with its icon: a price, a reward. It can send that amount flying.
class WidgetCurrencyDelta : public WidgetNumberBase {
public:
    using AtlasRef = Engine::Ref<Engine::Atlas>;

    static void describe(Engine::TypeInfo<WidgetCurrencyDelta>& type);

    // An invalid delta is not asked for its amount; the widget then counts as 0.
    double Amount() const override { return m_currency_delta.IsValid() ? m_currency_delta.Amount() : 0; }
    // Unlike the amount, the type is passed on without a validity check. A caller that depends on
    // it can ask Delta().IsValid() first.
    virtual Trel::CurrencyType CurrencyType() const { return m_currency_delta.CurrencyType(); }
    // Refers to the widget's own member, so copy it if it has to outlive the widget or a later
    // change of the delta.
    const CurrencyDelta& Delta() const { return m_currency_delta; }

    // The reward comes by reference, and a coroutine does not copy what a reference parameter
    // points to. Keep the reward alive until the task has ended; the delta overload takes its
    // argument by value.
    virtual Engine::Task<> populate_async(const RewardCurrency& reward_currency);
    virtual Engine::Task<> populate_async(CurrencyDelta currency_delta);
    Engine::Task<> populate_async(Trel::CurrencyType currency_type);
    Engine::Task<> populate_async(Trel::CurrencyType currency_type, double amount, std::string source);
    void update_currency_delta(const CurrencyDelta& currency_delta);
    // Names the widget's own object as the requester; the delay and the result are those of the
    // other overload.
    float show_flyoffs(float delay) { return show_flyoffs(&Owner(), delay); }
    float show_flyoffs(const Node& requester, float delay);
    // The base has no atlas to offer. A subclass supplies one by overriding this.
    virtual AtlasRef get_atlas() const { return nullptr; }

protected:
    std::string build_string(double amount) const override;

private:
    Engine::Task<> population_routine(Engine::CancellationToken token);

    // The single source for Amount(), CurrencyType() and Delta(), so the three cannot disagree
    // about which currency is shown.
    CurrencyDelta m_currency_delta;
    Engine::Ref<WidgetIcon> m_widget_icon;
    Node m_flyoff_origin;
    bool m_show_name = false;
};

/// The game's delta widget: its atlases and palette.
class WidgetCurrencyDeltaTrel : public WidgetCurrencyDelta, public IApplyTrelColor {
public:
    static void describe(Engine::TypeInfo<WidgetCurrencyDeltaTrel>& type);

    using WidgetCurrencyDelta::populate_async;
    // Replaces only the overload that takes a delta. The using declaration above keeps the other
    // three callable on this type, as this override would otherwise hide them.
    Engine::Task<> populate_async(CurrencyDelta currency_delta) override;
    AtlasRef get_atlas() const override;
    Trel::CurrencyType CurrencyType() const override { return WidgetCurrencyDelta::CurrencyType(); }
    void apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) override;
};

}  // namespace Trel
