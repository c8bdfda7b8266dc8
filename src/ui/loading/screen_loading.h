#pragma once

#include "ui/core/views/ui_base.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

/// Shows another tip every five seconds.
class WidgetLoadingHints : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetLoadingHints>& type);

    bool is_active(const Engine::RoutineHandle& handle) const override {
        return (handle && handle == m_coroutine_hints) || WidgetBase::is_active(handle);
    }

protected:
    void on_enable() override;

private:
    Engine::Routine hints_routine();

    Label m_label_hints;
    Engine::RoutineHandle m_coroutine_hints;
};

/// Covers the game while it loads. It is not on the stack of screens.
class ScreenLoading : public UIBase {
public:
    static void describe(Engine::TypeInfo<ScreenLoading>& type);

    void refresh_manifest_version();
    void refresh_version();

    /// The parts of the support line at the foot of the loading views, each named: "Player ID 87c19691-…" (the id
    /// without the prefix that says what kind of id it is) and "Content 12".
    static std::string player_id_line();
    static std::string manifest_line();

protected:
    void on_show_start() override;

private:
    Engine::Ref<WidgetLoadingHints> m_widget_loading_hints;
    std::vector<Label> m_label_manifest, m_label_version;
};

/// The same with the name and the picture of the festival that is being entered.
class ScreenLoadingFestival : public ScreenLoading {
public:
    static void describe(Engine::TypeInfo<ScreenLoadingFestival>& type);

protected:
    void on_show_start() override;

private:
    Engine::Ref<WidgetIcon> m_icon_festival;
    Label m_label_festival;
};

}  // namespace Trel
