#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/core/screens/screen_base.h"

namespace Trel {

class WidgetProgressBar;

/// Offers the download of a festival that is not on the device yet, shows how it goes, and opens the festival when it
/// is all there.
class ScreenDLC : public ScreenBase {
public:
    static void describe(Engine::TypeInfo<ScreenDLC>& type);

    Trel::WorldType WorldType() const { return m_world_type; }
    bool IsDownloadFailed() const { return m_download_failed; }
    const std::vector<std::string>& AssetBundleIDs() const { return *m_asset_bundle_ids; }

    /// For the first festival world among the arguments, else the current festival.
    void show(const Args& args) override;
    void refresh() override;
    void on_download_click();
    void on_download_no_internet_click();

    bool is_active(const Slot& routine) const override {
        return (routine && routine == m_coroutine_asset_bundles) || ScreenBase::is_active(routine);
    }
    void on_stop_all_coroutines() override {
        m_coroutine_asset_bundles = {};
        ScreenBase::on_stop_all_coroutines();
    }

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    void show_only(const Node& display);
    void on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error);
    void on_connected_listener(bool is_connected);

    Node m_display_connection_required, m_display_download_in_progress, m_display_download_failed,
        m_display_download_required;
    Label m_labels_button_no_internet, m_labels_download_required;
    Engine::Ref<WidgetProgressBar> m_progress_bar_download;

    /// Shared with the progress routine, which reads it as the labels arrive.
    std::shared_ptr<std::vector<std::string>> m_asset_bundle_ids = std::make_shared<std::vector<std::string>>();
    Slot m_coroutine_asset_bundles;
    bool m_download_failed = false;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

}  // namespace Trel
