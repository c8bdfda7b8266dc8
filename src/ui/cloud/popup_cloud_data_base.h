#pragma once

#include <vector>

#include "framework/services/cloudsave/qv_cloud_save_manager.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

/// The family of popups that compare the cloud's save with the device's, post one or load the other, and tell how
/// that went. Every popup of it offers all the click handlers; its template binds the ones it needs.
class PopupCloudDataBase : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupCloudDataBase>& type);

    void on_confirm_cloud_save_click();
    void on_confirm_overwrite_cloud_data_click();
    void on_confirm_cloud_load_click();
    void on_post_device_data_click();
    void on_load_cloud_data_click();

    void refresh() override;

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

    /// False, with the error flyoff, while offline.
    bool check_online();

private:
    void on_post_success_listener();
    void on_post_failed_listener(Ostrik::QVCloudSaveManager::ErrorCode error_code);
    void unsubscribe_post();

    Label m_cloud_data, m_cloud_quest_progress, m_cloud_rank, m_cloud_save_date;
    Label m_device_data, m_device_quest_progress, m_device_rank, m_device_save_date;
};

class PopupCloudSave : public PopupCloudDataBase {
public:
    static void describe(Engine::TypeInfo<PopupCloudSave>& type) { type.base<PopupCloudDataBase>(); }
};

class PopupCloudSaveConfirmation : public PopupCloudDataBase {
public:
    static void describe(Engine::TypeInfo<PopupCloudSaveConfirmation>& type) { type.base<PopupCloudDataBase>(); }
};

class PopupCloudOverrideConfirmation : public PopupCloudDataBase {
public:
    static void describe(Engine::TypeInfo<PopupCloudOverrideConfirmation>& type) { type.base<PopupCloudDataBase>(); }
};

class PopupCloudLoadConfirmation : public PopupCloudDataBase {
public:
    static void describe(Engine::TypeInfo<PopupCloudLoadConfirmation>& type) { type.base<PopupCloudDataBase>(); }
};

/// Says whether the cloud holds more progress than the device.
class PopupCloudLoad : public PopupCloudDataBase {
public:
    static void describe(Engine::TypeInfo<PopupCloudLoad>& type);
    void refresh() override;

private:
    Label m_description;
    std::vector<Node> m_display_default, m_display_no_cloud_data;
};

/// Shows success or failure, and the reason for a failure. Its arguments: a bool, then an optional text.
class PopupCloudSaveResult : public PopupCloudDataBase {
public:
    static void describe(Engine::TypeInfo<PopupCloudSaveResult>& type);
    void refresh() override;

protected:
    bool show_result();

private:
    std::vector<Node> m_display_failure, m_display_success;
    Label m_label_error;
};

/// After a load that worked, closing it ends the game, so that the loaded save is played from a fresh start.
class PopupCloudLoadResult : public PopupCloudSaveResult {
public:
    static void describe(Engine::TypeInfo<PopupCloudLoadResult>& type);
    void refresh() override;

protected:
    void on_dismiss_start() override;

private:
    bool m_is_success = false;
};

}  // namespace Trel
