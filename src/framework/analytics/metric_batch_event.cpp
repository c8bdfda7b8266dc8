#include "framework/analytics/metric_batch_event.h"

#include <algorithm>

#include "engine/core/text/strings.h"
#include "framework/analytics/metrics.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {
namespace {

/// Lengths count 16-bit text units, as the limit was written for them.
int text_units(std::string_view text) {
    int units = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

MetricBatchEvent::MetricBatchEvent(std::string event_name, std::string batch_parameter_key, int max_batch_count,
                                   int max_batch_length)
    : m_event_name(std::move(event_name)),
      m_batch_parameter_key(std::move(batch_parameter_key)),
      m_max_batch_count(std::max(1, max_batch_count)),
      m_max_batch_length(max_batch_length),
      m_batch_data(static_cast<std::size_t>(m_max_batch_count)) {
    SessionManager::OnApplicationPauseEvent().subscribe(this, &MetricBatchEvent::on_application_pause_listener);
    SessionManager::OnApplicationQuitEvent().subscribe(this, &MetricBatchEvent::on_application_quit_listener);
}

int MetricBatchEvent::first_empty_slot() const {
    for (int slot = 0; slot < m_max_batch_count; ++slot) {
        if (m_batch_data[slot].empty()) return slot;
    }
    return -1;
}

void MetricBatchEvent::add_batch_data(const std::string& data) {
    int slot = first_empty_slot();
    if (slot < 0) {
        send();
        slot = 0;
    }
    int cost = text_units(data) + (slot != 0 ? 1 : 0);
    if (m_current_batch_length + cost >= m_max_batch_length) {
        send();
        slot = 0;
        cost = text_units(data);
    }
    m_batch_data[slot] = data;
    m_current_batch_length += cost;
    if (slot == m_max_batch_count - 1) send();
}

std::string MetricBatchEvent::get_current_data_string() const {
    if (m_batch_data.front().empty()) return {};
    std::string text = "[";
    for (int slot = 0; slot < m_max_batch_count && !m_batch_data[slot].empty(); ++slot) {
        if (slot > 0) text += ',';
        text += m_batch_data[slot];
    }
    return text + "]";
}

void MetricBatchEvent::send() {
    if (m_batch_data.front().empty()) return;
    on_pre_send_event.raise();
    Engine::ValueMap data = m_main_data;
    data[m_batch_parameter_key] = get_current_data_string();
    MetricEventData event(m_event_name, data);
    Metrics::track_event(event, false, false);
    reset();
    on_post_send_event.raise();
}

void MetricBatchEvent::reset() {
    if (m_clear_main_data_on_reset) m_main_data.clear();
    std::fill(m_batch_data.begin(), m_batch_data.end(), std::string());
    m_current_batch_length = BASE_BATCH_LENGTH;
}

void MetricBatchEvent::on_application_pause_listener(bool) {
    if (m_send_on_session_end) send();
}

void MetricBatchEvent::on_application_quit_listener() {
    if (m_send_on_session_end) send();
}

}  // namespace Ostrik
