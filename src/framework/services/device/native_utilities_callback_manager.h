#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Ostrik {

struct VersionDetails {
    std::optional<std::string> Version;
    std::optional<std::string> ReleaseNotes;
};

/// Receives the named messages of native code, each with one text, and turns them into events and callbacks.
class NativeUtilitiesCallbackManager : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<NativeUtilitiesCallbackManager>& type);

    static NativeUtilitiesCallbackManager& Instance();

    static auto& OnVersionCheckFailed() { return Instance().on_version_check_failed; }
    static auto& OnVersionCheckNoNewVersion() { return Instance().on_version_check_no_new_version; }
    static auto& OnVersionCheckNewVersionAvailable() { return Instance().on_version_check_new_version_available; }
    static auto& OnVersionCheckDidShowNativeDialog() { return Instance().on_version_check_did_show_native_dialog; }
    static auto& OnVersionCheckUserAttemptedDownload() { return Instance().on_version_check_user_attempted_download; }
    static auto& OnVersionCheckUserRequestedReminder() { return Instance().on_version_check_user_requested_reminder; }
    static auto& OnVersionCheckUserIgnoredUpdate() { return Instance().on_version_check_user_ignored_update; }

private:
    void version_check_failed(std::string error) { on_version_check_failed.raise(error); }
    void no_new_version(std::string) { on_version_check_no_new_version.raise(); }
    void new_version_available(std::string json);
    void did_show_native_dialog(std::string json);
    void user_attempted_download(std::string version) { on_version_check_user_attempted_download.raise(version); }
    void user_requested_reminder(std::string version) { on_version_check_user_requested_reminder.raise(version); }
    void user_ignored_update(std::string version) { on_version_check_user_ignored_update.raise(version); }
    void on_positive_click(std::string request_id);
    void on_negative_click(std::string request_id);

    static inline Engine::Ref<NativeUtilitiesCallbackManager> s_instance;

    Engine::Event<std::string> on_version_check_failed;
    Engine::Event<> on_version_check_no_new_version;
    Engine::Event<VersionDetails> on_version_check_new_version_available;
    Engine::Event<bool> on_version_check_did_show_native_dialog;
    Engine::Event<std::string> on_version_check_user_attempted_download;
    Engine::Event<std::string> on_version_check_user_requested_reminder;
    Engine::Event<std::string> on_version_check_user_ignored_update;
};

}  // namespace Ostrik
