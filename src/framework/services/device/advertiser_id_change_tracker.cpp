/*
 * Compares each advertiser id it receives with the last one kept in the preferences and, when they
 * differ, stores the new id and adds a dated line to the history. Ids come from the UserIDs event
 * and again on resuming from a pause, and both paths meet in on_advertiser_id_listener. The
 * listeners use the history unchecked, so initialize creates it before subscribing them.
 */
#include "framework/services/device/advertiser_id_change_tracker.h"

#include "engine/device/preferences.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/user_ids.h"

namespace Ostrik {

void AdvertiserIdChangeTracker::initialize() {
    if (m_change_history) return;
    m_change_history.emplace(MAX_NUM_HISTORY, std::string(ADVERTISER_ID_CHANGE_HISTORY_SAVE_KEY));
    // Loaded before subscribing, so that the first id reported is compared with the one from the
    // previous run.
    m_last_advertiser_id = Engine::Preferences::get_string(LAST_ADVERTISER_ID_SAVE_KEY);

    using Self = AdvertiserIdChangeTracker;
    UserIDs::OnAdvertiserIDObtained().subscribe({this, &Self::on_advertiser_id_listener});
    EngineEventRelay::Instance().on_engine_pause_event.subscribe(this, &Self::on_engine_pause_listener);
    const StatusReport::request_status_delegate status(this, &Self::on_request_status_listener);
    StatusReport::unsubscribe(status);
    StatusReport::subscribe(status);
}

std::vector<std::string> AdvertiserIdChangeTracker::ChangeHistory() const {
    return m_change_history ? m_change_history->ToArray() : std::vector<std::string>();
}

void AdvertiserIdChangeTracker::on_advertiser_id_listener(const std::string& id) {
    // The exchange stores the new id and returns the old one: after "A", a "B" is recorded, and a
    // second "B" stops here.
    if (std::exchange(m_last_advertiser_id, id) == id) return;
    Engine::Preferences::set_string(LAST_ADVERTISER_ID_SAVE_KEY, id);
    m_change_history->Add(QVDateTime::Now().to_string("o") + " : " + id);
}

void AdvertiserIdChangeTracker::on_engine_pause_listener(bool is_paused) {
    // The user can reset the id in the system settings while the app is in the background, so it
    // is compared again on resume.
    if (!is_paused && UserIDs::IsAdvertiserIDObtained()) on_advertiser_id_listener(*UserIDs::AdvertiserID());
}

StatusAnswer AdvertiserIdChangeTracker::on_request_status_listener() const {
    return {"Ostrik", "AdvertiserIdChangeTracker",
            "\tAdvertiserID Change History:\n" + m_change_history->to_status_lines()};
}

}  // namespace Ostrik
