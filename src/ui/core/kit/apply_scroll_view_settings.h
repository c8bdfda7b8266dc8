/*
 * Describes twelve tuning values of a scroll view as a table of Setting entries, each tying a save
 * key format to a member of KitScrollView and a fallback. All access goes through that table: the
 * static getters and setters touch only the save store, the apply functions change the live view
 * and the store together, and apply_settings() runs through the whole table. Values are stored
 * under a component's own key, or under one shared key while the global switch is on. Components
 * register themselves by key in on_create(), where a later one replaces an earlier one of the same
 * key.
 */
#pragma once

#include <map>
#include <string>

#include "engine/kit/scroll/kit_scroll_view.h"

namespace Trel {

/// In debug builds, keeps the feel of the scroll view on its object in the save store, so that it can be tuned on a
/// device.
class ApplyScrollViewSettings : public Engine::Component {
public:
    using Key = std::string_view;

    // Takes the place of the component's own key while the global switch is on. A component whose
    // m_save_key is this very text would use the shared set all the time.
    static constexpr std::string_view SAVE_KEY_GLOBAL = "Global";
    static constexpr std::string_view SAVE_KEY_IS_SCROLL_VIEW_OVERRIDES_ENABLED = "Debug::ScrollView::OverridesEnabled";
    static constexpr std::string_view SAVE_KEY_IS_SCROLL_VIEW_GLOBAL_OVERRIDES_ENABLED =
        "Debug::ScrollView::GlobalOverridesEnabled";
    // {0} is replaced by the key: "Global" gives "Debug::ScrollView::Global::MomentumAmount". This
    // format also serves has_scroll_view_save_data() as the mark of a saved set. Changing any of
    // these formats leaves values saved under the old one unread.
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_AMOUNT =
        "Debug::ScrollView::{0}::MomentumAmount";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_SCROLL_DAMPEN_STRENGTH =
        "Debug::ScrollView::{0}::DampenStrength";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_SCROLL_WHEEL_FACTOR =
        "Debug::ScrollView::{0}::ScrollWheelFactor";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_SMOOTH_DRAG_START =
        "Debug::ScrollView::{0}::SmoothDragStart";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_LOW_MOMENTUM_LERP_FACTOR =
        "Debug::ScrollView::{0}::LowMomentumLerpFactor";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_LOW_MOMENTUM_MULTIPLIER =
        "Debug::ScrollView::{0}::LowMomentumMultiplier";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_LOW_MOMENTUM_THRESHOLD =
        "Debug::ScrollView::{0}::LowMomentumThreshold";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_CUTOFF =
        "Debug::ScrollView::{0}::MomentumCutoff";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_LERP_FACTOR =
        "Debug::ScrollView::{0}::MomentumLerpFactor";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_MULTIPLIER =
        "Debug::ScrollView::{0}::MomentumMultiplier";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_RESET_MOMENTUM_MIN =
        "Debug::ScrollView::{0}::MomentumResetMomentumMin";
    static constexpr std::string_view SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_RESET_OFFSET_MIN =
        "Debug::ScrollView::{0}::MomentumResetOffsetMin";

    static void describe(Engine::TypeInfo<ApplyScrollViewSettings>& type);

    /// By save key; the latest of each.
    static std::map<std::string, Engine::Ref<ApplyScrollViewSettings>>& Settings();

    // Only ever true in a debug build, whatever the store holds.
    static bool IsScrollViewOverridesEnabled();
    /// Switching them on applies every component's settings.
    static void set_is_scroll_view_overrides_enabled(bool is_enabled);
    /// All scroll views then share one set.
    static bool IsScrollViewGlobalOverridesEnabled();
    // Only stores the switch. Views keep their present values until apply_settings() runs for
    // them, and then use the shared set.
    static void set_is_scroll_view_global_overrides_enabled(bool is_enabled);
    static bool has_scroll_view_save_data(Key key);

    // Null until on_create() has run, and after it too when the component has no save key.
    Engine::Ref<Engine::KitScrollView> ScrollView() const { return m_scroll_view; }
    // Worked out anew on each call, so a change of the global switch redirects the next load or
    // save at once.
    std::string CurrentSaveKey() const;

    /// Loads the saved values; where there are none yet, saves the scroll view's own.
    void apply_settings();

    // Reads the store and not a live view; with nothing saved for the key it gives the fallback,
    // here 30. The other getters work alike, each with its own fallback.
    static float get_scroll_view_momentum_amount(Key key) { return MOMENTUM_AMOUNT.read(key); }
    // Saving this value alone marks the key's set as saved. The next apply_settings() then loads
    // all twelve, and those never saved come back as their fallbacks, not as the view's own
    // values.
    static void set_scroll_view_momentum_amount(Key key, float value) { MOMENTUM_AMOUNT.write(key, value); }
    // Changes this component's view and saves under CurrentSaveKey(), so with the global switch on
    // it alters the shared set, which other views pick up at their next apply_settings().
    void apply_scroll_view_momentum_amount(float value) { apply(MOMENTUM_AMOUNT, value); }

    static float get_scroll_view_dampen_strength(Key key) { return DAMPEN_STRENGTH.read(key); }
    // Does not mark the set as saved. While the key has no momentum amount, the next
    // apply_settings() overwrites this value with the view's own.
    static void set_scroll_view_dampen_strength(Key key, float value) { DAMPEN_STRENGTH.write(key, value); }
    void apply_scroll_view_dampen_strength(float value) { apply(DAMPEN_STRENGTH, value); }

    static float get_scroll_view_wheel_factor(Key key) { return WHEEL_FACTOR.read(key); }
    static void set_scroll_view_wheel_factor(Key key, float value) { WHEEL_FACTOR.write(key, value); }
    void apply_scroll_view_wheel_factor(float value) { apply(WHEEL_FACTOR, value); }

    // The one bool among the values; it is stored through the save store's bool functions, the
    // other eleven through those for floats.
    static bool get_scroll_view_smooth_drag_start(Key key) { return SMOOTH_DRAG_START.read(key); }
    static void set_scroll_view_smooth_drag_start(Key key, bool value) { SMOOTH_DRAG_START.write(key, value); }
    void apply_scroll_view_smooth_drag_start(bool value) { apply(SMOOTH_DRAG_START, value); }

    static float get_scroll_view_low_momentum_lerp_factor(Key key) { return LOW_MOMENTUM_LERP_FACTOR.read(key); }
    static void set_scroll_view_low_momentum_lerp_factor(Key key, float value) {
        LOW_MOMENTUM_LERP_FACTOR.write(key, value);
    }
    void apply_scroll_view_low_momentum_lerp_factor(float value) { apply(LOW_MOMENTUM_LERP_FACTOR, value); }

    static float get_scroll_view_low_momentum_multiplier(Key key) { return LOW_MOMENTUM_MULTIPLIER.read(key); }
    static void set_scroll_view_low_momentum_multiplier(Key key, float value) {
        LOW_MOMENTUM_MULTIPLIER.write(key, value);
    }
    void apply_scroll_view_low_momentum_multiplier(float value) { apply(LOW_MOMENTUM_MULTIPLIER, value); }

    static float get_scroll_view_low_momentum_threshold(Key key) { return LOW_MOMENTUM_THRESHOLD.read(key); }
    static void set_scroll_view_low_momentum_threshold(Key key, float value) {
        LOW_MOMENTUM_THRESHOLD.write(key, value);
    }
    void apply_scroll_view_low_momentum_threshold(float value) { apply(LOW_MOMENTUM_THRESHOLD, value); }

    static float get_scroll_view_momentum_cutoff(Key key) { return MOMENTUM_CUTOFF.read(key); }
    static void set_scroll_view_momentum_cutoff(Key key, float value) { MOMENTUM_CUTOFF.write(key, value); }
    void apply_scroll_view_momentum_cutoff(float value) { apply(MOMENTUM_CUTOFF, value); }

    static float get_scroll_view_momentum_lerp_factor(Key key) { return MOMENTUM_LERP_FACTOR.read(key); }
    static void set_scroll_view_momentum_lerp_factor(Key key, float value) { MOMENTUM_LERP_FACTOR.write(key, value); }
    void apply_scroll_view_momentum_lerp_factor(float value) { apply(MOMENTUM_LERP_FACTOR, value); }

    static float get_scroll_view_momentum_multiplier(Key key) { return MOMENTUM_MULTIPLIER.read(key); }
    static void set_scroll_view_momentum_multiplier(Key key, float value) { MOMENTUM_MULTIPLIER.write(key, value); }
    void apply_scroll_view_momentum_multiplier(float value) { apply(MOMENTUM_MULTIPLIER, value); }

    static float get_scroll_view_momentum_reset_momentum_min(Key key) { return MOMENTUM_RESET_MOMENTUM_MIN.read(key); }
    static void set_scroll_view_momentum_reset_momentum_min(Key key, float value) {
        MOMENTUM_RESET_MOMENTUM_MIN.write(key, value);
    }
    void apply_scroll_view_momentum_reset_momentum_min(float value) { apply(MOMENTUM_RESET_MOMENTUM_MIN, value); }

    static float get_scroll_view_momentum_reset_offset_min(Key key) { return MOMENTUM_RESET_OFFSET_MIN.read(key); }
    static void set_scroll_view_momentum_reset_offset_min(Key key, float value) {
        MOMENTUM_RESET_OFFSET_MIN.write(key, value);
    }
    void apply_scroll_view_momentum_reset_offset_min(float value) { apply(MOMENTUM_RESET_OFFSET_MIN, value); }

protected:
    // Does nothing without a save key. Otherwise it looks up the scroll view on its own object,
    // registers the component and applies the settings, in that order, because apply_settings()
    // returns early without a view.
    void on_create() override;

private:
    using View = Engine::KitScrollView;

    // One row of the table. T selects the store's bool or float functions at compile time, and
    // only these two are instantiated, so a value of another type needs a branch in read() and
    // write() and an instantiation of its own.
    template <class T>
    struct Setting {
        std::string_view key_format;
        // A pointer to a member names the field without a view; it is combined with m_scroll_view
        // when a value is moved.
        T View::* member;
        // Used only when the store has no value for the key; it is never written to a view that
        // has no saved set, since such a view saves its own values first.
        T fallback;

        T read(Key key) const;
        void write(Key key, T value) const;
    };

    // Each entry must also stand in the list in apply_settings(), or its value is neither loaded
    // nor saved there. This one comes first in that list, and its key tells whether a set exists.
    static constexpr Setting<float> MOMENTUM_AMOUNT{SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_AMOUNT,
                                                    &View::m_momentum_amount, 30};
    static constexpr Setting<float> DAMPEN_STRENGTH{SAVE_KEY_FORMAT_SCROLL_VIEW_SCROLL_DAMPEN_STRENGTH,
                                                    &View::m_dampen_strength, 1.75f};
    static constexpr Setting<float> WHEEL_FACTOR{SAVE_KEY_FORMAT_SCROLL_VIEW_SCROLL_WHEEL_FACTOR, &View::m_wheel_factor,
                                                 0.25f};
    static constexpr Setting<bool> SMOOTH_DRAG_START{SAVE_KEY_FORMAT_SCROLL_VIEW_SMOOTH_DRAG_START,
                                                     &View::m_smooth_drag_start, false};
    static constexpr Setting<float> LOW_MOMENTUM_LERP_FACTOR{SAVE_KEY_FORMAT_SCROLL_VIEW_LOW_MOMENTUM_LERP_FACTOR,
                                                             &View::m_low_momentum_lerp_factor, 0.65f};
    static constexpr Setting<float> LOW_MOMENTUM_MULTIPLIER{SAVE_KEY_FORMAT_SCROLL_VIEW_LOW_MOMENTUM_MULTIPLIER,
                                                            &View::m_low_momentum_multiplier, 0.02f};
    static constexpr Setting<float> LOW_MOMENTUM_THRESHOLD{SAVE_KEY_FORMAT_SCROLL_VIEW_LOW_MOMENTUM_THRESHOLD,
                                                           &View::m_low_momentum_threshold, 0.05f};
    static constexpr Setting<float> MOMENTUM_CUTOFF{SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_CUTOFF,
                                                    &View::m_momentum_cutoff, 0.0025f};
    static constexpr Setting<float> MOMENTUM_LERP_FACTOR{SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_LERP_FACTOR,
                                                         &View::m_momentum_lerp_factor, 0.67f};
    static constexpr Setting<float> MOMENTUM_MULTIPLIER{SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_MULTIPLIER,
                                                        &View::m_momentum_multiplier, 0.01f};
    static constexpr Setting<float> MOMENTUM_RESET_MOMENTUM_MIN{SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_RESET_MOMENTUM_MIN,
                                                                &View::m_momentum_reset_momentum_min, 0.0055f};
    static constexpr Setting<float> MOMENTUM_RESET_OFFSET_MIN{SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_RESET_OFFSET_MIN,
                                                              &View::m_momentum_reset_offset_min, 0.0045f};

    // Needs a scroll view, so it may be called only after on_create() has found one. For a
    // component with the key "Shop" and the global switch off, applying a momentum amount of 40
    // sets the view's member to 40 and saves 40 under "Debug::ScrollView::Shop::MomentumAmount".
    template <class T>
    void apply(const Setting<T>& setting, T value) {
        (*m_scroll_view).*setting.member = value;
        setting.write(CurrentSaveKey(), value);
    }

    // Set through the field registered in describe(). Components that share a key share their
    // saved values, but only the latest of them is in Settings().
    std::string m_save_key;
    Engine::Ref<View> m_scroll_view;
};

}  // namespace Trel
