#pragma once

#include <vector>

#include "framework/services/social/social_adapter_base.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

/// Tells the player that the save could not be read, where it was set aside, and that a new game begins; offers the
/// cloud's save once one is known.
class PopupSaveDamaged : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupSaveDamaged>& type);

    void refresh() override;
    void on_load_from_cloud_click();

protected:
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    void on_cloud_data_available_listener() { refresh(); }
    void on_sign_in_listener(Ostrik::SocialAdapterBase*, Ostrik::SocialAdapterBase::ErrorCode, std::string) {
        refresh();
    }

    Label m_label_where;
    Label m_label_folder;
    std::vector<Node> m_display_cloud;
    Engine::Ref<Ostrik::SocialAdapterBase> m_sign_in;
};

}  // namespace Trel
