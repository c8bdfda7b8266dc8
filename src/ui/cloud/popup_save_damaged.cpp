#include "ui/cloud/popup_save_damaged.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/saving/save_system.h"
#include "ui/cloud/popup_cloud_data_base.h"
#include "ui/core/popups/popup_manager.h"

namespace Trel {

void PopupSaveDamaged::describe(Engine::TypeInfo<PopupSaveDamaged>& type) {
    type.base<PopupBase>()
        .field("m_label_where", &PopupSaveDamaged::m_label_where)
        .field("m_label_folder", &PopupSaveDamaged::m_label_folder)
        .field("m_display_cloud", &PopupSaveDamaged::m_display_cloud)
        .method("on_load_from_cloud_click", &PopupSaveDamaged::on_load_from_cloud_click);
}

void PopupSaveDamaged::on_show_start() {
    PopupBase::on_show_start();
    refresh();
}

void PopupSaveDamaged::add_listeners() {
    PopupBase::add_listeners();
    CloudSaveHandler::on_cloud_data_available_event.subscribe(this,
                                                              &PopupSaveDamaged::on_cloud_data_available_listener);
    // The sign-in may end after the cloud's save was read.
    m_sign_in = CloudSaveHandler::PlatformSignIn();
    if (m_sign_in) m_sign_in->OnLoginCompleteEvent().subscribe(this, &PopupSaveDamaged::on_sign_in_listener);
    // The listeners come once the popup has opened, frames after it first looked: the cloud's save may have been read
    // in between.
    refresh();
}

void PopupSaveDamaged::remove_listeners() {
    PopupBase::remove_listeners();
    CloudSaveHandler::on_cloud_data_available_event.unsubscribe(this,
                                                                &PopupSaveDamaged::on_cloud_data_available_listener);
    if (m_sign_in) m_sign_in->OnLoginCompleteEvent().unsubscribe(this, &PopupSaveDamaged::on_sign_in_listener);
    m_sign_in = {};
}

void PopupSaveDamaged::refresh() {
    const auto& where = SaveSystem::DamagedSaveFile();
    // The file's name goes in the message and its folder on lines of its own, so that a long path neither shrinks the
    // message nor runs out of the popup.
    if (m_label_where) {
        m_label_where->set_text(Engine::Localization::Format("DESCRIPTION_POPUP_SAVE_DAMAGED",
                                                             where ? where->filename().string() : std::string()));
    }
    if (m_label_folder) m_label_folder->set_text(where ? where->parent_path().string() : std::string());
    // The cloud popups need the platform's sign-in as well as a save that was read.
    const bool has_cloud_save = CloudSaveHandlerTrel::Instance().HasCloudData() && CloudSaveHandler::IsLoggedIn();
    for (const Node& node : m_display_cloud)
        if (node) node->set_active(has_cloud_save);
}

void PopupSaveDamaged::on_load_from_cloud_click() {
    if (IsDismissInProgress()) return;
    PopupManager::show<PopupCloudLoad>();
    dismiss(UISourceDismiss());
}

}  // namespace Trel
