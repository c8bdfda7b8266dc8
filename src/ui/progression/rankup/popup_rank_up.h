#pragma once

#include <vector>

#include "ui/core/popups/popup_confirmation.h"

namespace Trel {

class WidgetButtonBase;
class WidgetIcon;

/// Asks before the rank-up: the next rank, its crate, the advisors that it brings, and the advisor currency left in
/// the milestones.
class PopupRankUp : public PopupConfirmation {
public:
    static void describe(Engine::TypeInfo<PopupRankUp>& type);

    void show(const Args& args) override;
    /// Refused while the cancel button is unavailable.
    bool navigate_backwards() override;
    void confirm();
    /// Prestiges the current world and reveals what it gave.
    static void rank_up();

protected:
    void on_show_start() override;

private:
    std::vector<Label> m_labels_rank_phrase, m_labels_rank, m_labels_crate;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_crate;
    Engine::Ref<WidgetIcon> m_icon_currency_advisor;
    Label m_label_currency_advisor;
    std::vector<Node> m_displays_advisor, m_displays_currency_advisor, m_displays_no_currency_advisor;
    Engine::Ref<WidgetButtonBase> m_button_cancel;
};

}  // namespace Trel
