#pragma once

#include <string>

#include "ui/core/widgets/widget_base.h"

namespace Trel {

class ScrollViewLayoutGrid;

/// The languages in a list that the settings screen shows and hides in place. A tap on a row switches the game's
/// language.
class WidgetLanguageList : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetLanguageList>& type);

    void populate();
    void toggle_additional_input(bool is_available) override;
    void on_language_selected_listener(const std::string& language);

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;

private:
    Engine::Ref<ScrollViewLayoutGrid> m_scroll_view_layout;
};

}  // namespace Trel
