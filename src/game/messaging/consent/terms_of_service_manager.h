/*
 * Declares the privacy approval as a set of static functions over shared state: part of it lies in
 * the preferences and outlasts a run, while the queue of callbacks and the flags start afresh with
 * each one. Other code subscribes through OnGDPRPermissionObtained() and reads
 * IsGDPRPermissionGranted(); the answer handlers are public so that the dialog can be given their
 * addresses.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/delegate.h"

namespace Ostrik {
// A declaration is enough for a return type; code that uses the answer needs the full definition.
struct StatusAnswer;
}

namespace Trel {

/// Which version of the privacy notice the player approved, and with which advertising id. The answer comes from the
/// system's dialog, or, with local control, from the game's own landing screen.
class TermsOfServiceManager {
public:
    using Callback = Engine::Action<bool>;

    /// Subscribing may call back at once.
    struct PermissionEvent {
        void subscribe(Callback callback) const;
        void unsubscribe(const Callback& callback) const;
    };

    // Below zero, so prompts are not limited in number.
    static constexpr int TOTAL_GDPR_PERMISSION_ATTEMPTS = -1;
    static constexpr std::string_view GDPR_TITLE_TEXT = "";
    static constexpr std::string_view GDPR_BUTTON_POSITIVE_TEXT = "Accept";
    static constexpr std::string_view GDPR_BUTTON_NEGATIVE_TEXT = "Decline";
    static constexpr bool SHOULD_NEGATIVE_BE_BOLD = false;
    static constexpr std::string_view MANAGER_OBJECT_NAME = "TermsOfServiceManager";

    // These keys name values already stored on devices; renaming one would lose what was saved
    // under it.
    static constexpr std::string_view PREFS_KEY_APPROVAL_VERSION =
        "Ostrik.TermsOfServiceManager.GDPRPermissionApprovalVersion";
    static constexpr std::string_view PREFS_KEY_APPROVAL_AD_ID =
        "Ostrik.TermsOfServiceManager.GDPRPermissionApprovalAdID";
    static constexpr std::string_view PREFS_KEY_TOTAL_REQUESTS =
        "Ostrik.TermsOfServiceManager.GDPRPermissionTotalRequests";
    // Read once by initialize(), where a 1 is turned into a versioned approval, and then deleted.
    static constexpr std::string_view PREFS_KEY_OLD_PERMISSION = "Ostrik.TermsOfServiceManager.GDPRPermission";

    static void initialize(bool local_control_enabled);
    static void on_local_gdpr_permission(bool is_permission_approved);

    static bool IsGDPRPermissionGranted();
    // The returned object holds nothing: every copy works on the same static queue.
    static PermissionEvent OnGDPRPermissionObtained() { return {}; }
    static void request_gdpr_permission();

    static int TotalGDPRRequests();
    static void set_total_gdpr_requests(int count);
    static std::string AdIDAtTimeOfApproval();
    static void set_ad_id_at_time_of_approval(std::string_view id);
    static bool IsGDPRPromptPending() { return s_is_gdpr_prompt_pending; }
    static bool IsLocalPermissionAproved() { return s_is_local_permission_aproved; }

    static void set_gdpr_approval_version(bool is_approved);
    static void on_gdpr_permission_positive();
    static void on_gdpr_permission_negative();
    // Expects the answer to be stored already, and adds the option fields to the given map before
    // sending it as a metric.
    static void relay_gdpr_permission_response(Engine::ValueMap event_data);

    static Ostrik::StatusAnswer on_request_status_listener();

private:
    static std::string current_advertiser_id();

    static inline std::vector<Callback> s_on_gdpr_permission_response;
    static inline bool s_local_control_enabled = false;
    static inline bool s_is_gdpr_prompt_pending = false;
    // Not written to the preferences, so it is false again at each start until the game's own
    // screen answers.
    static inline bool s_is_local_permission_aproved = false;
};

}  // namespace Trel
