#pragma once

#include "engine/async/task.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "ui/core/targets.h"

namespace Engine {
class BoxCollider;
class Camera;
class KitButton;
class KitScrollView;
class KitSprite;
class SpringPanel;
class TweenRotation;
}  // namespace Engine

namespace Trel {

class WidgetButtonBase;

/// What views and widgets do to the kit's objects. Whatever is missing is passed over. The game's perk icons are
/// `UIHelperTrel`'s.
class UIHelper {
public:
    using Node = Engine::Ref<Engine::SceneObject>;
    using Label = Engine::Ref<Engine::KitLabel>;
    using Labels = const Targets<Engine::KitLabel>&;

    /// How far what is fitted onto the screen keeps from its edges, as a share of the screen's width.
    static constexpr float DEFAULT_SCREEN_MARGIN_SHARE = 0.02f;
    using Vec3 = Engine::Vec3;

    /// A count on a label, which moves ten times a second.
    struct Count {
        double current = 0, target = 0;
        /// The share of the way that a step covers, for each second of its frame.
        double frame_delta = 1;
        /// By equal steps, and not by a share of what is left.
        bool linear = false;
        Engine::Action<> callback;
    };

    /// What takes touches on and below an object. A button's own collider counts as the button.
    struct TouchTargets {
        void set_is_enabled(bool is_enabled) const;
        /// Locks or unlocks these. The owner's list is gathered again when something is attached to it, so what a
        /// lock switched off is kept in `locked` and released whole, even a control that has left the owner
        /// meanwhile, as a button that a guided step lifts out of the screen does.
        void toggle_lock(std::optional<TouchTargets>& locked, bool is_locked) const;

        std::vector<Engine::Ref<Engine::BoxCollider>> box_colliders;
        std::vector<Engine::Ref<Engine::KitButton>> buttons;
    };

    // Texts

    static void set_value(Labels labels, std::string_view text);
    static void set_value(Labels labels, std::string_view text, Engine::Color color);
    static void set_value(const std::vector<Label>& labels, const std::vector<std::string>& texts);
    static void set_value(Labels labels, int value);
    static void set_value(Labels labels, double value, int precision, bool trim_zeros);
    template <class... Arguments>
    static void set_loc(Labels labels, std::string_view loc_key, const Arguments&... args) {
        if (!loc_key.empty()) set_value(labels, Engine::Localization::Format(loc_key, args...));
    }
    static void set_percent(Labels labels, double percent, int sign = 0);
    static void set_progress(Labels labels, double current, double total);
    /// The duration is argument 0 of `format`, if there is one.
    static void set_timer(Labels labels, double seconds, std::string_view format = {});
    /// To either end of the label's colour tween.
    static void set_timer_color(Labels labels, bool is_expiring);

    /// Each replaces the label's running count. An inactive label does not count, and never calls back.
    static void increment_text(Labels labels, const Count& count, int precision, bool trim_zeros,
                               const std::string& formatted_string = {});
    static void increment_timer(Labels labels, const Count& count);

    // Widgets

    /// Currency-delta widgets, each with the delta.
    template <class Widgets, class Delta>
    static void populate(const Widgets& widgets, const Delta& delta) {
        for (const auto& widget : widgets) {
            if (widget) widget->populate_async(delta);
        }
    }
    /// Progress bars.
    template <class Bars>
    static void populate(const Bars& progress_bars, double value, double value_max,
                         const std::string& progress_override_format = {}) {
        for (const auto& bar : progress_bars) {
            if (bar) bar->populate(value, value_max, progress_override_format);
        }
    }
    template <class Bars>
    static void set_value(const Bars& progress_bars, double value, const Engine::Action<>& callback) {
        for (const auto& bar : progress_bars) {
            if (bar) bar->set_value(value, callback);
        }
    }

    // Looks

    template <class Widgets>
    static void set_alpha(const Widgets& widgets, float alpha) {
        for (const auto& widget : widgets) {
            if (widget) widget->set_alpha(alpha);
        }
    }
    /// For kit widgets and for icons.
    template <class Widgets>
    static void set_color(const Widgets& widgets, Engine::Color color) {
        for (const auto& widget : widgets) {
            if (widget) widget->set_color(color);
        }
    }
    static void set_effect_color(Labels labels, Engine::Color color);

    // Pictures on icons: each forwards to the `WidgetIcon` operation of its name, with the same arguments.

    template <class Icons, class... Arguments>
    static void set_sprite(const Icons& icons, const Arguments&... args) {
        for (const auto& icon : icons) {
            if (icon) icon->set_sprite(args...);
        }
    }
    template <class Icons, class... Arguments>
    static void set_texture(const Icons& icons, const Arguments&... args) {
        for (const auto& icon : icons) {
            if (icon) icon->set_texture(args...);
        }
    }
    template <class Icons, class... Arguments>
    static void set_material(const Icons& icons, const Arguments&... args) {
        for (const auto& icon : icons) {
            if (icon) icon->set_material(args...);
        }
    }
    static Engine::Vec2 local_center(const Engine::Ref<Engine::KitSprite>& sprite);

    // Places

    /// The foremost camera that draws the layer to the screen.
    static Engine::Ref<Engine::Camera> get_ui_camera(int layer);
    static Engine::Ref<Engine::Camera> get_ui_camera(const Node& object);
    /// Puts an object of the UI over an object of any layer.
    static void match_screen_position(const Node& source, const Node& target, Vec3 offset = Vec3(0));
    /// Moves it by as little as brings all that it shows onto the screen, clear of its edges by a share of the screen's
    /// width, so that no letter or outline is cut by an edge or touches it.
    static void fit_on_screen(const Node& object, float margin_share = DEFAULT_SCREEN_MARGIN_SHARE);
    /// It takes the parent's layer too.
    static void set_parent(const Node& object, const Node& parent, bool reset_locals);
    static void reparent(const Node& object, const Node& parent, bool reset_locals);
    /// Tells the widgets on and below the object, and a button offset on it, that it has moved to another parent.
    static void mark_parent_has_changed(const Node& object);
    static Engine::Ref<Engine::TweenRotation> begin_rotation(const Node& object, float duration, Vec3 from, Vec3 to);

    // Scrolling

    using ScrollView = const Engine::Ref<Engine::KitScrollView>&;
    /// The scroll position that brings the target as near to the middle as the view's limits allow.
    static Vec3 get_scroll_offset(ScrollView scroll_view, const Node& target, Vec3 offset = Vec3(0));
    static Engine::Ref<Engine::SpringPanel> scroll_to(ScrollView scroll_view, const Node& target, Vec3 offset,
                                                      float strength);
    static void snap_to(ScrollView scroll_view, Vec3 position);
    static void snap_to(ScrollView scroll_view, const Node& target, Vec3 offset);

    // Input

    static TouchTargets get_box_colliders_and_buttons(Engine::SceneObject& object);
    /// Whether a click calls the method of that name, on `target` if one is given.
    static bool has_action(const Engine::Ref<Engine::KitButton>& button, std::string_view method_name,
                           const Engine::Object* target = nullptr);
    /// Whether a click on the button widget calls the method of that name on `target`.
    static bool has_action(const Engine::Ref<WidgetButtonBase>& widget, std::string_view method_name,
                           const Engine::Object* target);
    /// Those of `controls`, buttons or button widgets, whose click calls the method of that name on `target`.
    template <class Control>
    static std::vector<Engine::Ref<Control>> with_action(std::vector<Engine::Ref<Control>> controls,
                                                         std::string_view method_name, const Engine::Object* target) {
        std::erase_if(controls, [&](const auto& control) { return !has_action(control, method_name, target); });
        return controls;
    }
};

}  // namespace Trel
