#pragma once

#include <map>

#include "game/content/resources/resource_manager.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/spine/managers/manager_singleton.h"
#include "ui/hud/flyoffs/flyoff_currency_target.h"
#include "ui/hud/flyoffs/flyoffs.h"

namespace Trel {

/// Plays flyoffs in three panels above the UI, and flies currency to its counter.
///
/// What flies in the popups' panel when a popup or a lesson opens goes on under that view, in a panel of its own, so
/// that nothing flies over a view that came after it.
///
/// Every show answers with its length in seconds. One without `_async` answers -1 while its template is still loading,
/// and plays when that is done. Without a token, what is not shown yet is dropped at the next `skip_all`.
class FlyoffManager : public ManagerSingleton<FlyoffManager> {
public:
    using Options = Choreography::Options;
    using Place = BezierPath::Place;
    using Node = Engine::Ref<Engine::SceneObject>;
    using Target = Engine::Ref<IFlyoffCurrencyTarget>;
    using Token = Engine::CancellationToken;
    using Seconds = Engine::Task<float>;

    struct Shown {
        /// Null when the template made none.
        Engine::Ref<FlyoffBase> flyoff;
        float duration = 0;
    };

    /// Icons of one currency on their way to its counter, which is frozen for `requester` until the first lands.
    struct Flight {
        Node requester;
        CurrencyType currency_type;
        double amount = 0;
        float delay = 0;
        Place start;
        /// The amount rises from the counter after the last icon.
        bool show_text = false;
        /// That text counts towards the answer.
        bool add_duration_text = false;
        /// Above 0, exactly this many icons.
        int flyoff_limit = 0;
        /// Null is the usual icon.
        FlyoffID flyoff_id;
        Options options;
    };

    static constexpr float SPAWN_DELAY = 0.075f;
    static constexpr float COUNT_EXPONENT = 0.55f;
    static constexpr Engine::Vec3 HIDDEN_SCALE{0.0001f};

    static inline Engine::Event<> on_flyoff_skip_event;

    static void describe(Engine::TypeInfo<FlyoffManager>& type);

    // Templates and panels

    static void preload_flyoffs(std::vector<Engine::AsyncHandle<>>& handles);
    static void preload_flyoffs_trel(std::vector<Engine::AsyncHandle<>>& handles);
    /// Puts one into its pool, which makes its duration known.
    static Engine::AsyncHandle<> register_flyoff_async(const FlyoffID& flyoff_id);
    static void register_duration(const FlyoffID& flyoff_id, float duration) {
        s_durations[flyoff_id.FilePath()] = duration;
    }

    static const FlyoffID& FlyoffCurrency00() { return Data()->m_flyoff_currency_00; }
    static const FlyoffID& FlyoffCurrency01() { return Data()->m_flyoff_currency_01; }
    static const FlyoffID& FlyoffCurrency02() { return Data()->m_flyoff_currency_02; }
    static const FlyoffID& FlyoffText() { return Data()->m_flyoff_text; }
    static const FlyoffID& FlyoffTextUpDecrease() { return Data()->m_flyoff_text_up_decrease; }
    static const FlyoffID& FlyoffTextUpIncrease() { return Data()->m_flyoff_text_up_increase; }
    static const FlyoffID& FlyoffTransport00() { return Data()->m_flyoff_transport_00; }

    static Node get_transform(FlyoffDepth flyoff_depth);
    /// What is hidden plays on unseen.
    static void toggle_depth(FlyoffDepth flyoff_depth, bool visible);
    static void toggle_all_depths(bool visible);
    /// Moves what flies in the popups' panel under the popups and lessons; the next flyoffs fly above them again.
    static void tuck_under_views();

    static bool is_active(CurrencyType currency_type, FlyoffDepth flyoff_depth);
    template <class T>
    static bool is_active(FlyoffDepth flyoff_depth) {
        return std::ranges::any_of(active_flyoffs(flyoff_depth),
                                   [](const auto& flyoff) { return !!flyoff.template as<T>(); });
    }
    bool is_active(const Engine::RoutineHandle& handle) const override { return handle && handle == s_restore_handle; }

    /// Grows far more slowly than the amount.
    static int get_flyoff_count(double amount);
    /// Of `amount` in a row; -1 before the template has been loaded.
    static float get_flyoff_duration(const FlyoffID& flyoff_id, int amount);
    static Seconds get_flyoff_duration_async(FlyoffID flyoff_id, int amount, Token cancel_token = {});

    // Counters

    static void register_flyoff_currency_target(const Target& target);
    static void unregister_flyoff_currency_target(const Target& target) {
        std::erase(s_flyoff_currency_targets, target);
    }
    /// The first registered one that takes the currency, else the HUD's.
    static Target get_target(CurrencyType currency_type, bool include_inactive = false);
    /// Shows and freezes the counter ahead of a flight.
    static Target prep_currency_flyoffs(const Node& requester, CurrencyType currency_type);
    static Options get_resource_text_options(const Target& target, CurrencyType currency_type, double amount,
                                             float delay);

    // Currency

    static Seconds show_flyoffs_async(Flight flight, Token cancel_token = {});
    static float show_flyoffs(Flight flight) { return now(show_flyoffs_async(std::move(flight))); }
    /// One flight for each, all from one start; the longest counts.
    static Seconds show_flyoffs_async(Node requester, std::vector<CurrencyDelta> deltas, float delay, Place start,
                                      bool show_text, Token cancel_token = {});
    static float show_flyoffs(Node requester, std::vector<CurrencyDelta> deltas, float delay, Place start,
                              bool show_text);
    static float show_flyoffs(Node requester, const CurrencyDelta& delta, float delay, Place start, bool show_text);

    // Any flyoff

    static Engine::Task<Shown> show_flyoff_async(FlyoffID flyoff_id, Options options,
                                                 FlyoffDepth depth_override = FlyoffDepth::Invalid,
                                                 Token cancel_token = {});
    static float show_flyoff(const FlyoffID& flyoff_id, const Options& options,
                             FlyoffDepth depth_override = FlyoffDepth::Invalid);
    /// As many as the count rule makes of `count`, with no counter.
    static Seconds show_flyoffs_async(FlyoffID flyoff_id, Options options, int count, float delay,
                                      Token cancel_token = {});
    static float show_flyoffs(const FlyoffID& flyoff_id, const Options& options, int count, float delay);
    static void skip_all();
    /// Cancelled by the next `skip_all`, to link a token of one's own to.
    static Token SkipToken() { return CancellationSourceSkip.token(); }

    // Texts and cards

    static Seconds show_text_up_flyoff_async(Options options, FlyoffDepth depth, Token cancel_token = {});
    static float show_text_up_flyoff(const Options& options, FlyoffDepth depth = FlyoffDepth::Invalid);
    static Seconds show_text_up_flyoff_currency_async(Options options, CurrencyType currency_type,
                                                      Token cancel_token = {});
    static float show_text_up_flyoff_currency(const Options& options, CurrencyType currency_type);
    static float show_text_flyoff(std::string text, Engine::Vec3 start, Node end, float delay);

    static float show_error_flyoff(std::string message, FlyoffDepth depth = FlyoffDepth::Popup);
    /// Rising from `start` where it is given, instead of from the template's place.
    static float show_error_flyoff(std::string message, Place start, FlyoffDepth depth = FlyoffDepth::Popup);
    /// An error that tells where something lies, in place of the last such one that is still rising: taps in a row
    /// leave one to read, not a pile.
    static float show_notice_flyoff(std::string message, Place start);
    static float show_flyoff_no_internet();
    static float show_flyoff_video_not_ready();

    static float show_flyoff_text_up_currency_advisor(const Options& options);
    static float show_flyoff_text_up_decrease(const Options& options);
    static float show_flyoff_text_up_increase(const Options& options);
    static float show_flyoff_unlocked(const Options& options);
    static float show_business_lineage_flyoffs(const Options& options, bool is_crit);
    static float show_business_flyoffs(const Options& options, CurrencyType currency_type, bool is_crit);
    /// Flies a delivery from `start` to a truck that drives off with it. `on_landed` is called on arrival, or at once
    /// when nothing can fly. False when nothing flies.
    static bool show_flyoff_to_transport(Node transport, Place start, std::string text, Engine::Action<> on_landed);

    /// Exactly `count` cards.
    static Seconds show_flyoffs_async(const Advisor* advisor, int count, float delay, Place end, Place start,
                                      Token cancel_token = {});

protected:
    void on_destroy() override;

private:
    static float now(const Seconds& show) {
        return show.Status() == Engine::TaskStatus::Succeeded ? show.Result() : -1;
    }
    static Token or_default(const Token& token);
    static std::vector<Engine::Ref<FlyoffBase>> active_flyoffs(FlyoffDepth flyoff_depth);
    static Engine::LoadHandle<FlyoffBase> instantiate_async(const FlyoffID& flyoff_id, FlyoffDepth depth, bool pool);
    static Seconds show_with_currency_async(FlyoffID flyoff_id, Options options, CurrencyType currency_type,
                                            Token token);
    static Seconds show_notice_async(int count, std::string message, Place start);
    static Engine::Task<> transport_flight_async(Options options, Engine::Action<> on_landed);

    /// Freezes the counter for one more flight of the requester; the action that it gives thaws it once, and the
    /// counter moves on only when the first icon of every flight that froze it has landed.
    static Engine::Action<> hold(const Target& target, const Node& requester);
    static Engine::Task<> launch_icons(Flight flight, Target target, int count, Token token);
    static int count_with_room(CurrencyType currency_type, FlyoffDepth depth, int count);
    static void resolve_targets_after(float delay);
    static void on_wait_to_resolve_widgets();

    static inline std::map<std::string, float> s_durations;
    /// The notice that rises now, and what it says: a pooled one that has landed may fly for another by then.
    static inline Engine::Ref<FlyoffBase> s_notice;
    static inline std::string s_notice_text;
    static inline int s_notice_count = 0;
    static inline std::vector<Target> s_flyoff_currency_targets;
    /// Pulled to the foreground, and waiting to be put back.
    static inline std::vector<Target> s_resolve_targets;
    struct Hold {
        Target target;
        Node requester;
        int flights = 0;
    };
    /// The flights that keep a counter frozen, by counter and requester.
    static inline std::vector<Hold> s_holds;
    static inline Engine::RoutineHandle s_restore_handle;
    static inline double s_restore_time = 0;
    static inline Engine::CancellationSource CancellationSourceSkip;

    int m_count_max = 3;
    int m_count_linear_cap = 3;
    /// The most icons of one currency in the map's panel at once, where one delivery follows another: what flies
    /// there comes in the same few icons however many flights bring it.
    int m_count_max_map = 3;
    Node m_panel_transform_popup, m_panel_transform_screen, m_panel_transform_map;
    /// Under the popups and lessons, for what flew in the popups' panel when one of them opened.
    Node m_panel_transform_covered;

    FlyoffID m_flyoff_currency_id, m_flyoff_text_up_id, m_flyoff_text_up_currency_id, m_flyoff_text_up_error_id;
    // What the player is told that is no error; an error's look where none is given.
    FlyoffID m_flyoff_text_up_notice_id;
    /// What a counter gains, which stands by the counter and rises only a little; the rising text without it.
    FlyoffID m_flyoff_text_up_gain_id;
    FlyoffID m_flyoff_advisor_id, m_flyoff_currency_advisor;
    FlyoffID m_flyoff_currency_00, m_flyoff_currency_01, m_flyoff_currency_02;
    FlyoffID m_flyoff_text, m_flyoff_text_up_decrease, m_flyoff_text_up_increase;
    FlyoffID m_flyoff_business_lineage_profits, m_flyoff_business_lineage_profits_crit;
    FlyoffID m_flyoff_business_profits, m_flyoff_business_profits_crit;
    FlyoffID m_flyoff_transport_00, m_flyoff_unlocked;
};

}  // namespace Trel
