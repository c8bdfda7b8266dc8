#pragma once

#include "game/spine/definitions/definition_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

/// A group of objects, labels and tweens that is shown for some values of an enumeration and hidden for the others.
class EnumDisplay : public DefinitionBase {
public:
    static constexpr std::string_view DISPLAY_NAME = "Display";

    static void describe(Engine::TypeInfo<EnumDisplay>& type);

    virtual bool contains_enum(int value) const = 0;

    template <Engine::NamedEnum TEnum>
    void show(TEnum value) {
        show_number(static_cast<int>(value));
    }
    void dismiss();

protected:
    /// Once it is shown.
    virtual void set_text(int /*value*/) {}
    void set_text(std::string_view text) { UIHelper::set_value(m_labels, text); }
    template <class... Arguments>
    void set_loc(std::string_view loc_key, const Arguments&... args) {
        UIHelper::set_loc(m_labels, loc_key, args...);
    }

private:
    void show_number(int value);
    void set_targets_active(bool is_active) const;

    std::vector<UIHelper::Label> m_labels;
    std::vector<UIHelper::Node> m_targets;
    TweenHelper::List m_tweens;
    std::vector<Engine::Ref<TweenController>> m_tween_controllers;
};

/// A widget with a list of displays, of a class derived from `EnumDisplay`.
class WidgetEnumDisplay : public WidgetBase {
protected:
    template <class Display, class TEnum>
    static Display* get(std::vector<Display>& displays, TEnum value) {
        const auto serves = [value](const Display& display) { return display.contains_enum(static_cast<int>(value)); };
        const auto found = std::ranges::find_if(displays, serves);
        return found == displays.end() ? nullptr : &*found;
    }

    template <class Display, class TEnum>
    static void populate(std::vector<Display>& displays, TEnum value) {
        // Those that serve the value come last, so that an object which displays share ends up shown.
        for (Display& display : displays) display.dismiss();
        for (Display& display : displays) {
            if (display.contains_enum(static_cast<int>(value))) display.show(value);
        }
    }
};

}  // namespace Trel
