#include "standins/server/server_store.h"

#include <sqlite3.h>

#include "engine/core/error.h"
#include "engine/core/text/strings.h"

namespace Standins {
namespace {

constexpr auto PRIVATE_FILE = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

using Engine::Error;

bool is_plain_name(std::string_view name) {
    return !name.empty() && !Engine::is_ascii_digit(name.front()) && std::ranges::all_of(name, [](char c) {
        return Engine::is_ascii_letter(c) || Engine::is_ascii_digit(c) || c == '_';
    });
}

void bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                sqlite3_bind_null(statement, index);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                sqlite3_bind_int64(statement, index, held);
            } else if constexpr (std::is_same_v<T, double>) {
                sqlite3_bind_double(statement, index, held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                sqlite3_bind_text(statement, index, held.data(), static_cast<int>(held.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_blob(statement, index, held.data(), static_cast<int>(held.size()), SQLITE_TRANSIENT);
            }
        },
        value);
}

SqlValue column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, index));
            return Engine::Bytes(data, data + sqlite3_column_bytes(statement, index));
        }
        default: return nullptr;
    }
}

}  // namespace

std::int64_t sql_int(const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int64_t>(*real);
    return 0;
}

std::string sql_text(const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* bytes = std::get_if<Engine::Bytes>(&value)) return std::string(Engine::as_text(*bytes));
    return {};
}

Engine::Bytes sql_bytes(const SqlValue& value) {
    if (const auto* bytes = std::get_if<Engine::Bytes>(&value)) return *bytes;
    if (const auto* text = std::get_if<std::string>(&value)) return Engine::to_bytes(*text);
    return {};
}

ServerStore::ServerStore(const std::filesystem::path& file, int page_cache_kib) {
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    if (!file.empty() && file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // It holds the session's keys and the server's private key. New files are private (`Folders::keep_private`); the
    // journals take the store's own mode, so one left open to others by an earlier version is closed here.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code missing;
        if (!file.empty()) std::filesystem::permissions(file.string() + suffix, PRIVATE_FILE, missing);
    }
    if (sqlite3_open(name.c_str(), &m_database) != SQLITE_OK) {
        const std::string reason = m_database ? sqlite3_errmsg(m_database) : "out of memory";
        sqlite3_close(m_database);
        throw Error("ServerStore: cannot open " + name + ": " + reason);
    }
    sqlite3_busy_timeout(m_database, 5000);
    execute("PRAGMA journal_mode = WAL");
    execute("PRAGMA foreign_keys = ON");
    // A negative size counts KiB rather than pages.
    if (page_cache_kib > 0) execute(fmt::format("PRAGMA cache_size = -{}", page_cache_kib));
}

ServerStore::~ServerStore() {
    sqlite3_close(m_database);
}

void ServerStore::ensure_table(std::string_view table, std::string_view columns) {
    if (!is_plain_name(table)) throw Engine::ArgumentError(fmt::format("ServerStore: not a table name: {}", table));
    execute(fmt::format("CREATE TABLE IF NOT EXISTS {} ({})", table, columns));
}

int ServerStore::execute(std::string_view sql, const std::vector<SqlValue>& parameters) {
    int changes = 0;
    run(sql, parameters, &changes);
    return changes;
}

std::vector<SqlRow> ServerStore::query(std::string_view sql, const std::vector<SqlValue>& parameters) {
    return run(sql, parameters, nullptr);
}

std::optional<SqlRow> ServerStore::query_one(std::string_view sql, const std::vector<SqlValue>& parameters) {
    auto rows = query(sql, parameters);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

void ServerStore::transaction(const std::function<void()>& work) {
    const std::scoped_lock lock(m_mutex);
    execute("BEGIN IMMEDIATE");
    try {
        work();
    } catch (...) {
        execute("ROLLBACK");
        throw;
    }
    execute("COMMIT");
}

void ServerStore::keep_newest(std::string_view table, int kept, std::string_view where,
                              const std::vector<SqlValue>& parameters) {
    if (kept <= 0) return;
    std::vector<SqlValue> both = parameters;
    both.insert(both.end(), parameters.begin(), parameters.end());
    both.emplace_back(static_cast<std::int64_t>(kept));
    execute(fmt::format("DELETE FROM {0} WHERE ({1}) AND rowid NOT IN "
                        "(SELECT rowid FROM {0} WHERE ({1}) ORDER BY rowid DESC LIMIT ?)",
                        table, where),
            both);
}

std::size_t ServerStore::PageCacheBytes() const {
    const std::scoped_lock lock(m_mutex);
    int used = 0, highest = 0;
    sqlite3_db_status(m_database, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return static_cast<std::size_t>(used);
}

std::vector<SqlRow> ServerStore::run(std::string_view sql, const std::vector<SqlValue>& parameters, int* changes) {
    const std::scoped_lock lock(m_mutex);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_database, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw Error(fmt::format("ServerStore: {}", sqlite3_errmsg(m_database)));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
    if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(raw))
        throw Engine::ArgumentError("ServerStore: the parameters do not match the statement");
    for (std::size_t index = 0; index < parameters.size(); ++index)
        bind(raw, static_cast<int>(index) + 1, parameters[index]);

    std::vector<SqlRow> rows;
    while (true) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) throw Error(fmt::format("ServerStore: {}", sqlite3_errmsg(m_database)));
        SqlRow row;
        for (int index = 0; index < sqlite3_column_count(raw); ++index) row.push_back(column(raw, index));
        rows.push_back(std::move(row));
    }
    if (changes) *changes = sqlite3_changes(m_database);
    return rows;
}

}  // namespace Standins
