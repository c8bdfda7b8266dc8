#include "engine/device/settings.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"

namespace Engine {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

constexpr const char* USER_FILE = "settings.ini";

struct Layers {
    Table forced, user, defaults, shipped;
};

std::mutex s_mutex;
Layers s_layers;
std::atomic<bool> s_is_loaded = false;

void read_ini(const Path& path, Table& table) {
    const auto file = Files::read_text(path);
    if (!file.or_log()) return;

    std::string prefix;
    int number = 0;
    for (const std::string& text : split_lines(*file)) {
        ++number;
        const std::string_view line = trim(text);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;

        if (line.front() == '[' && line.back() == ']') {
            prefix = fmt::format("{}.", trim(line.substr(1, line.size() - 2)));
        } else if (const size_t equals = line.find('='); equals != 0 && equals != std::string_view::npos) {
            table[prefix + std::string(trim(line.substr(0, equals)))] = trim(line.substr(equals + 1));
        } else {
            // The line itself may hold a key, so it stays out of the log.
            Console::error(fmt::format("{}:{}: expected [section] or name = value", path.string(), number));
        }
    }
}

Table read_shipped() {
    const auto files = Files::list(Folders::Program() / "content/settings", "*.ini");
    files.or_log();
    Table table;
    for (const Path& file : files.value) read_ini(file, table);
    return table;
}

}  // namespace

std::optional<std::string> Settings::find(std::string_view name) {
    if (!s_is_loaded) reload();
    const std::scoped_lock lock(s_mutex);
    for (const Table* table : {&s_layers.forced, &s_layers.user, &s_layers.defaults, &s_layers.shipped}) {
        if (const auto found = table->find(name); found != table->end()) return found->second;
    }
    return std::nullopt;
}

std::string Settings::get(std::string_view name, std::string_view fallback) {
    return find(name).value_or(std::string(fallback));
}

int Settings::get_int(std::string_view name, int fallback) {
    const std::string text = get(name);
    if (text.empty()) return fallback;
    if (const auto value = parse_int(text)) return *value;
    Console::error(fmt::format("Settings: {} is not a whole number", name));
    return fallback;
}

bool Settings::get_bool(std::string_view name, bool fallback) {
    const std::string text = get(name);
    if (const auto value = parse_bool(text)) return *value;
    if (!text.empty()) Console::error(fmt::format("Settings: {} is neither true nor false", name));
    return fallback;
}

std::vector<std::string> Settings::get_list(std::string_view name) {
    std::vector<std::string> items;
    for (const std::string& item : split(get(name), ',')) {
        if (!trim(item).empty()) items.emplace_back(trim(item));
    }
    return items;
}

void Settings::set(std::string_view name, std::string_view value) {
    const std::scoped_lock lock(s_mutex);
    s_layers.forced[std::string(name)] = value;
}

void Settings::set_default(std::string_view name, std::string_view value) {
    const std::scoped_lock lock(s_mutex);
    s_layers.defaults[std::string(name)] = value;
}

void Settings::reload() {
    Table shipped = read_shipped();
    Table user;
    if (Folders::IsOpen() && Files::exists(Folders::Data() / USER_FILE)) read_ini(Folders::Data() / USER_FILE, user);

    const std::scoped_lock lock(s_mutex);
    s_layers.shipped = std::move(shipped);
    s_layers.user = std::move(user);
    s_is_loaded = true;
}

}  // namespace Engine
