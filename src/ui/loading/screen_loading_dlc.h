#pragma once

#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/loading/screen_loading.h"

namespace Trel {

/// Downloads one label, shows how far it is, and retries after every failure.
class ScreenLoadingDLC : public ScreenLoading {
public:
    using Text = std::string_view;
    using Bundles = std::vector<std::string>;

    /// In seconds; the last holds for all further retries.
    static constexpr std::array DOWNLOAD_FAILURE_RETRY_DELAYS{1.0f, 1.0f, 1.0f, 3.0f, 5.0f, 10.0f};

    static inline Engine::Event<> on_download_progress_changed_event;
    static inline Engine::Event<> on_debug_force_bundle_error_event;
    static inline Engine::Event<> on_debug_force_network_error_event;

    static void describe(Engine::TypeInfo<ScreenLoadingDLC>& type);

    /// Takes the label, and optionally a callback and whether to dismiss itself when the label is there.
    void show(const Args& args) override;

    /// The routine runs on `behaviour`, or without one on the screen.
    Slot start_dlc_coroutine(std::string label, bool auto_dismiss, Engine::Ref<Engine::Component> behaviour = nullptr);
    void stop_dlc_coroutine() { stop_coroutine(m_coroutine_dlc); }
    bool IsBusy() const { return static_cast<bool>(m_coroutine_dlc); }
    void start_download();

    void set_download_progress(double value, double max, std::string format = {});
    void set_display_downloading(bool is_enabled);
    void set_debug_status(Text status) { UIHelper::set_value(m_labels_debug_status, status); }
    void refresh_debug_buttons();

    // The first error stays until it is dismissed.
    void show_dlc_error(Text error);
    void show_dlc_error(Text label, Text error) { show_dlc_error(Bundles(), label, error); }
    void show_dlc_error(Text label, const std::exception_ptr& error) { show_dlc_error(Bundles(), label, error); }
    void show_dlc_error(const Bundles& bundle_ids, Text bundle, Text error);
    void show_dlc_error(const Bundles& bundle_ids, Text bundle, const std::exception_ptr& error);
    void dismiss_dlc_error();

    void on_feedback_click() { show_feedback_async(); }
    /// The offer to quit, made once the player has written to us.
    void on_quit_game_click();
    void on_debug_force_bundle_error_click() { raise_debug_event(on_debug_force_bundle_error_event); }
    void on_debug_force_network_error_click() { raise_debug_event(on_debug_force_network_error_event); }

    bool is_active(const Slot& routine) const override {
        return (routine && routine == m_coroutine_dlc) || ScreenLoading::is_active(routine);
    }

protected:
    void on_create() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    Engine::Routine dlc_coroutine();
    Engine::Task<> show_feedback_async();
    void raise_debug_event(Engine::Event<>& event);
    void on_bundle_download_complete_listener(const std::string& bundle_id, const std::exception_ptr& error);
    void on_connected_listener(bool is_connected);
    void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);

    float m_dlc_complete_dismiss_delay = 0;
    Node m_display_error;
    Label m_label_error_code;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
    Trel::ResourceID m_resource_id_screen_user_feedback;
    std::vector<Node> m_display_debug, m_display_downloading, m_display_loading, m_display_quit_game;
    /// The first is for what failed, the others for what is on disk.
    std::vector<Label> m_labels_dlc_status;
    std::vector<Label> m_labels_debug_status;

    std::string m_dlc_label;
    bool m_auto_dismiss = false;
    Engine::Action<> m_on_complete_callback;
    Slot m_coroutine_dlc;
    bool m_is_displaying_error = false;
    std::size_t m_download_failure_retry_count = 0;
    Engine::Ref<ScreenBase> m_screen_user_feedback;
};

}  // namespace Trel
