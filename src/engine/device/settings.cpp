#include "engine/device/settings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/console.h"
#include "engine/device/folders.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string, std::less<>>;

struct Layers {
    Table forced, user, defaults, shipped;
};

std::mutex s_mutex;
Layers s_layers;
std::atomic<bool> s_is_loaded = false;

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

void read_ini(const fs::path& path, Table& table) {
    std::ifstream file(path);
    std::string prefix;
    int number = 0;
    for (std::string text; std::getline(file, text);) {
        ++number;
        const std::string_view line = trimmed(text);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;

        if (line.front() == '[' && line.back() == ']') {
            prefix = fmt::format("{}.", trimmed(line.substr(1, line.size() - 2)));
        } else if (const size_t equals = line.find('='); equals != 0 && equals != std::string_view::npos) {
            table[prefix + std::string(trimmed(line.substr(0, equals)))] = trimmed(line.substr(equals + 1));
        } else {
            // The line itself may hold a key, so it stays out of the log.
            Console::error(fmt::format("{}:{}: expected [section] or name = value", path.string(), number));
        }
    }
}

Table read_shipped() {
    std::vector<fs::path> files;
    std::error_code no_folder;
    for (const auto& entry : fs::directory_iterator(Folders::Program() / "content/settings", no_folder)) {
        if (entry.path().extension() == ".ini") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    Table table;
    for (const fs::path& file : files) read_ini(file, table);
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
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    Console::error(fmt::format("Settings: {} is not a whole number", name));
    return fallback;
}

bool Settings::get_bool(std::string_view name, bool fallback) {
    const std::string text = get(name);
    if (text == "true" || text == "false") return text == "true";
    if (!text.empty()) Console::error(fmt::format("Settings: {} is neither true nor false", name));
    return fallback;
}

std::vector<std::string> Settings::get_list(std::string_view name) {
    const std::string text = get(name);
    std::vector<std::string> items;
    for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = std::min(text.find(',', start), text.size());
        const std::string_view item = trimmed(std::string_view(text).substr(start, end - start));
        if (!item.empty()) items.emplace_back(item);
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
    if (Folders::IsOpen()) read_ini(Folders::Data() / "settings.ini", user);

    const std::scoped_lock lock(s_mutex);
    s_layers.shipped = std::move(shipped);
    s_layers.user = std::move(user);
    s_is_loaded = true;
}

}  // namespace Engine
