/*
 * Declares the singleton that remembers the last advertiser id and a limited history of its
 * changes; until initialize has run, ChangeHistory returns an empty list.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/data/history_buffer.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

struct StatusAnswer;

/// Notes when the advertiser id was reset, for support reports.
class AdvertiserIdChangeTracker : public Singleton<AdvertiserIdChangeTracker> {
public:
    static constexpr std::string_view LAST_ADVERTISER_ID_SAVE_KEY = "Ostrik.UserIDs.LastAdvertiserID";
    static constexpr std::string_view ADVERTISER_ID_CHANGE_HISTORY_SAVE_KEY =
        "Ostrik.UserIDs.AdvertiserIDChangeDateHistory";
    static constexpr int MAX_NUM_HISTORY = 10;

    void initialize();

    /// Oldest first.
    std::vector<std::string> ChangeHistory() const;

private:
    // Ignores an id equal to the last one, so the event and the resume check may both report it.
    void on_advertiser_id_listener(const std::string& id);
    void on_engine_pause_listener(bool is_paused);
    StatusAnswer on_request_status_listener() const;

    std::string m_last_advertiser_id;
    // Having a value also marks the tracker as initialized, which makes a second initialize return
    // at once.
    std::optional<HistoryBuffer> m_change_history;
};

}  // namespace Ostrik
