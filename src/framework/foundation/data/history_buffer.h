#pragma once

#include <string>

#include "framework/foundation/data/circular_buffer.h"

namespace Ostrik {

/// A ring of texts that is kept in the preferences. One that was never saved holds a single empty text.
class HistoryBuffer : public CircularBuffer<std::string> {
public:
    HistoryBuffer(int capacity, std::string save_key, char delimiter = '|');

    const std::string& SaveKey() const { return m_save_key; }
    void set_save_key(std::string save_key) { m_save_key = std::move(save_key); }
    char Delimiter() const { return m_delimiter; }
    void set_delimiter(char delimiter) { m_delimiter = delimiter; }

    /// An item that holds the delimiter is loaded again as several.
    void Add(std::string item);

    /// For a status report: an indented line for each item that is not empty.
    std::string to_status_lines() const;

private:
    std::string m_save_key;
    char m_delimiter;
};

}  // namespace Ostrik
