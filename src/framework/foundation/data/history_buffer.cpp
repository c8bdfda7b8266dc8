#include "framework/foundation/data/history_buffer.h"

#include "engine/core/text/strings.h"
#include "engine/device/preferences.h"

namespace Ostrik {

HistoryBuffer::HistoryBuffer(int capacity, std::string save_key, char delimiter)
    : CircularBuffer(capacity), m_save_key(std::move(save_key)), m_delimiter(delimiter) {
    for (std::string& item : Engine::split(Engine::Preferences::get_string(m_save_key), m_delimiter)) {
        CircularBuffer::Add(std::move(item));
    }
}

void HistoryBuffer::Add(std::string item) {
    CircularBuffer::Add(std::move(item));
    Engine::Preferences::set_string(m_save_key, Engine::join(*this, {&m_delimiter, 1}));
}

std::string HistoryBuffer::to_status_lines() const {
    std::string lines;
    for (const std::string& item : *this) {
        if (!item.empty()) lines += fmt::format("\t\t{0}\n", item);
    }
    return lines;
}

}  // namespace Ostrik
