#pragma once

#include "engine/core/event.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class Avatar;
class WidgetIcon;

/// One avatar's bust, framed while it is the chosen one.
class WidgetAvatar : public WidgetBase {
public:
    static inline Engine::Event<> on_avatar_selected_event;

    static void describe(Engine::TypeInfo<WidgetAvatar>& type);

    const Trel::Avatar* Avatar() const { return m_avatar; }
    bool IsSelected() const { return m_selected; }
    bool IsSelectable() const { return m_is_selectable; }

    /// A null avatar hides the widget.
    Engine::Task<> populate_async(const Trel::Avatar* avatar);
    void refresh() override;
    void on_avatar_click();

private:
    Engine::Ref<WidgetIcon> m_icon_portrait;
    Node m_display_selected;
    bool m_is_selectable = true;
    bool m_selected = false;
    const Trel::Avatar* m_avatar = nullptr;
};

}  // namespace Trel
