#pragma once

#include <string_view>

#include "engine/core/time/date_time.h"

namespace Ostrik {

/// Keeps dates and spans in the preferences. What is missing or unreadable loads as the default.
class TimeSaver {
public:
    static void save_date(std::string_view key, Engine::DateTime date);
    static Engine::DateTime load_date(std::string_view key, Engine::DateTime default_date = {});

    static void save_time_span(std::string_view key, Engine::TimeSpan time);
    static Engine::TimeSpan load_time_span(std::string_view key, Engine::TimeSpan default_time = {});

    static bool has_data(std::string_view key);
    static void delete_data(std::string_view key);
};

}  // namespace Ostrik
