/*
 * Keeps one table of texts by key and language, read from CSV, and looks texts up and formats
 * them. parse turns CSV into rows, Table::add merges them, and Table::text_in picks a language's
 * text with fallbacks. The table loads on first use through table(), either from the load function
 * that was set or from the content files joined by built_in_table. Changing the language,
 * reloading and a successful merge end in announce, which tells the scene's objects and then the
 * event's subscribers.
 */
#include "engine/kit/localization.h"

#include <map>
#include <set>

#include "engine/assets/content_files.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr std::string_view HEADER = "KEY";
constexpr std::string_view FOLDER = "text/";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct Row {
    SourcePlace place;
    std::vector<std::string> cells;
};

std::string_view without_mark(std::string_view text) {
    return text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;
}

/// Leaves `text` at the comma or line end that follows the cell.
std::string take_cell(std::string_view& text, SourcePlace& place) {
    std::string cell;
    // Each round takes one quoted piece, and a quote right after it stands for a doubled one: "a
    // ""b""" gives a "b" in three rounds.
    while (text.starts_with('"')) {
        const std::size_t end = text.find('"', 1);
        if (end == text.npos) throw ContentError(place, "a quote is not closed");
        cell += text.substr(1, end - 1);
        text.remove_prefix(end + 1);
        if (text.starts_with('"')) cell += '"';
    }
    place.line += static_cast<int>(std::ranges::count(cell, '\n'));
    const std::size_t end = std::min(text.find_first_of(",\n"), text.size());
    cell += trim_end(text.substr(0, end), "\r");
    text.remove_prefix(end);
    // A soft hyphen, where a long word may break, is invisible in an editor: the tables write it as "\-".
    return replace_all(replace_all(cell, "\\n", "\n"), "\\-", "\u00AD");
}

/// Blank lines and those that begin with '#' are skipped.
std::vector<Row> parse(std::string_view text, const std::string& file_name) {
    std::vector<Row> rows;
    std::size_t columns = 0;
    text = without_mark(text);
    for (SourcePlace place{std::make_shared<std::string>(file_name), 1}; !text.empty(); ++place.line) {
        // What is left of a comment line is an empty first cell, which the check below skips.
        if (text.starts_with('#')) text.remove_prefix(std::min(text.find('\n'), text.size()));
        // The place is copied before take_cell advances it, so a row with a text of several lines
        // is reported where it begins.
        Row row{place, {take_cell(text, place)}};
        while (text.starts_with(',')) {
            text.remove_prefix(1);
            row.cells.push_back(take_cell(text, place));
        }
        if (!text.empty()) text.remove_prefix(1);

        if (row.cells[0].empty()) continue;
        // A header may come again within one text, as built_in_table joins files that each have
        // their own; the new one sets the width from there on.
        if (row.cells[0] == HEADER) columns = row.cells.size();
        if (columns < 2) throw ContentError(row.place, "a table begins with KEY and its languages");
        if (row.cells.size() > columns)
            throw ContentError(row.place, "more cells than languages; quote a text with commas");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string_view untagged(std::string_view language) {
    // "[x]Name" gives "Name"; without a closing bracket npos + 1 wraps to 0 and the whole text
    // stays.
    return language.starts_with('[') ? language.substr(language.find(']') + 1) : language;
}

struct Table {
    std::size_t column_of(const std::string& language) {
        const auto found = std::ranges::find(languages, language);
        if (found != languages.end()) return found - languages.begin();
        languages.push_back(language);
        return languages.size() - 1;
    }

    void add(std::vector<Row> rows) {
        // Maps a cell's position under the current header to its column in languages: if languages
        // holds A, B, a header KEY, B, A gives 1, 0. Rows need a header before them, which parse
        // ensures.
        std::vector<std::size_t> columns;
        for (Row& row : rows) {
            if (row.cells[0] == HEADER) {
                columns.clear();
                for (std::size_t i = 1; i < row.cells.size(); ++i) columns.push_back(column_of(row.cells[i]));
                continue;
            }
            auto& cells = texts[row.cells[0]];
            cells.resize(languages.size());
            for (std::size_t i = 1; i < row.cells.size(); ++i) {
                // An empty cell leaves an earlier text standing, so a later table can replace one
                // language alone.
                if (!row.cells[i].empty()) cells[columns[i - 1]] = std::move(row.cells[i]);
            }
        }
    }

    std::string text_in(const std::vector<std::string>& cells, std::string_view language) const {
        // An exact language wins, then the first one that matches without its tag, then the first
        // column, which may be empty. The loop runs over cells because a later merge can make
        // languages longer than an older row.
        const std::string* kindred = nullptr;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].empty()) continue;
            if (languages[i] == language) return cells[i];
            if (!kindred && untagged(languages[i]) == untagged(language)) kindred = &cells[i];
        }
        return kindred ? *kindred : cells.front();
    }

    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
};

// Empty until the first use. load_table replaces it, which ends the references given out by
// KnownLanguages.
std::optional<Table> s_table;
std::string s_language;
Localization::LoadFunction s_load;
/// The keys whose broken pattern has been logged since the table last changed.
std::set<std::string, std::less<>> s_broken_keys;

/// Fills each item on its own, so that one bad item leaves the others working; a bad one stays as it stands.
std::string format_leniently(std::string_view text, std::span<const FormatArgument> arguments) {
    std::string result;
    // With the single argument 3, "{0} of {5}" gives "3 of {5}".
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t brace = text.find_first_of("{}", at);
        result += text.substr(at, brace - at);
        if (brace == text.npos) break;
        if (brace + 1 < text.size() && text[brace + 1] == text[brace]) {
            result += text[brace];
            at = brace + 2;
            continue;
        }
        const std::size_t close = text[brace] == '{' ? text.find('}', brace) : text.npos;
        const std::string_view item = text.substr(brace, close == text.npos ? 1 : close - brace + 1);
        try {
            result += format_arguments(Culture::Invariant(), item, arguments);
        } catch (const FormatError&) {
            result += item;
        }
        at = brace + item.size();
    }
    return result;
}

bool add_to(Table& table, std::string_view csv, const std::string& file_name) {
    try {
        // parse reads the whole text before add touches the table, so a malformed one changes
        // nothing. A text without rows also counts as a failure.
        auto rows = parse(csv, file_name);
        const bool has_rows = !rows.empty();
        table.add(std::move(rows));
        return has_rows;
    } catch (const ContentError& error) {
        Console::error(error.what());
        return false;
    }
}

bool load_table() {
    // The table exists from here on even if its text is missing or malformed, so table() does not
    // try again at each lookup; Get then returns the keys themselves.
    s_table.emplace();
    s_broken_keys.clear();
    const auto csv = s_load ? s_load("Localization") : Localization::built_in_table();
    return csv && add_to(*s_table, *csv, "Localization");
}

Table& table() {
    if (!s_table) load_table();
    return *s_table;
}

void announce() {
    for (const auto& root : Scene::Roots()) {
        if (root) root->broadcast_message("OnLocalize");
    }
    Localization::on_localize_event.raise();
}

}  // namespace

std::string Localization::Get(std::string_view key) {
    const auto found = table().texts.find(key);
    return found != table().texts.end() ? table().text_in(found->second, Language()) : std::string(key);
}

bool Localization::Has(std::string_view key) {
    return table().texts.contains(key);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Get(key);
    const std::vector<FormatArgument> erased(arguments.begin(), arguments.end());
    return format_text(key, erased);
}

std::string Localization::format_text(std::string_view key, std::span<const FormatArgument> arguments) {
    return fill_pattern(Get(key), arguments, key);
}

std::string Localization::fill_pattern(std::string_view pattern, std::span<const FormatArgument> arguments,
                                       std::string_view key) {
    try {
        return format_arguments(Culture::Invariant(), pattern, arguments);
    } catch (const FormatError& error) {
        // emplace tells whether the name is new, so a broken pattern that is used over and over is
        // logged once until the table changes.
        if (s_broken_keys.emplace(key.empty() ? pattern : key).second) {
            const std::string name = key.empty() ? fmt::format("'{}'", pattern) : std::string(key);
            Console::error(fmt::format("Localization: the text of {} is no valid pattern: {}", name, error.what()));
        }
        return format_leniently(pattern, arguments);
    }
}

const std::vector<std::string>& Localization::KnownLanguages() {
    return table().languages;
}

std::string Localization::Language() {
    return s_language.empty() && !KnownLanguages().empty() ? KnownLanguages().front() : s_language;
}

void Localization::set_language(const std::string& language) {
    s_language = language;
    announce();
}

std::optional<std::string> Localization::built_in_table() {
    std::string all;
    std::map<std::string, SourcePlace> places;
    for (const std::string& file : ContentFiles::list(FOLDER, ".csv")) {
        // Files in subfolders are left out: text/a/b.csv has a slash after the folder's own.
        if (file.find('/', FOLDER.size()) != file.npos) continue;
        try {
            const std::string text = ContentFiles::read_text(file);
            for (const Row& row : parse(text, file)) {
                // A repeated key is only reported. Its row stays in the joined text, and its
                // non-empty cells win in Table::add.
                const auto [first, is_new] = places.try_emplace(row.cells[0], row.place);
                if (is_new || row.cells[0] == HEADER) continue;
                Console::error(fmt::format("{}: the key '{}' is given in {} too", row.place.to_string(), row.cells[0],
                                           first->second.to_string()));
            }
            // Removing the mark lets each file's header match KEY, and the added line end keeps
            // the next header off this file's last row. A file that throws is not appended.
            all.append(without_mark(text)).append("\n");
        } catch (const Error& error) {
            Console::error(error.what());
        }
    }
    return all.empty() ? std::nullopt : std::optional(std::move(all));
}

void Localization::set_load_function(LoadFunction load) {
    s_load = std::move(load);
}

bool Localization::reload() {
    const bool is_loaded = load_table();
    // Announced even after a failure, since the old texts are gone by then.
    announce();
    return is_loaded;
}

bool Localization::merge(std::string_view csv, const std::string& file_name) {
    // table() loads the main table first if need be, so the merged texts land on top of it.
    if (!add_to(table(), csv, file_name)) return false;
    s_broken_keys.clear();
    announce();
    return true;
}

}  // namespace Engine
