#pragma once

#include <string>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "engine/core/lifeline.h"

namespace Ostrik {

/// Packs many small JSON entries into the list parameter of one event, sent when the slots or the length run out, or
/// when the session ends.
class MetricBatchEvent : public Engine::Tracked {
public:
    static constexpr int BASE_BATCH_LENGTH = 2;
    static constexpr int DEFAULT_MAX_BATCH_COUNT = 10;
    static constexpr int DEFAULT_MAX_BATCH_LENGTH = 4096;

    MetricBatchEvent(std::string event_name, std::string batch_parameter_key,
                     int max_batch_count = DEFAULT_MAX_BATCH_COUNT, int max_batch_length = DEFAULT_MAX_BATCH_LENGTH);

    Engine::Event<> on_pre_send_event;
    Engine::Event<> on_post_send_event;

    void add_batch_data(const std::string& data);
    void send();
    void reset();
    std::string get_current_data_string() const;

    Engine::ValueMap& MainData() { return m_main_data; }
    void set_main_data(Engine::ValueMap data) { m_main_data = std::move(data); }
    bool ClearMainDataOnReset() const { return m_clear_main_data_on_reset; }
    void set_clear_main_data_on_reset(bool clear) { m_clear_main_data_on_reset = clear; }
    bool SendOnSessionEnd() const { return m_send_on_session_end; }
    void set_send_on_session_end(bool send) { m_send_on_session_end = send; }

private:
    void on_application_pause_listener(bool is_paused);
    void on_application_quit_listener();
    int first_empty_slot() const;

    std::string m_event_name;
    std::string m_batch_parameter_key;
    int m_max_batch_count;
    int m_max_batch_length;
    std::vector<std::string> m_batch_data;
    int m_current_batch_length = BASE_BATCH_LENGTH;
    Engine::ValueMap m_main_data;
    bool m_clear_main_data_on_reset = false;
    bool m_send_on_session_end = true;
};

}  // namespace Ostrik
