#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/data/bytes.h"

struct sqlite3;

namespace Standins {

/// A column's value: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, Engine::Bytes>;
using SqlRow = std::vector<SqlValue>;

/// 0 for NULL and what is not a number.
std::int64_t sql_int(const SqlValue& value);
/// Empty for NULL; numbers as digits.
std::string sql_text(const SqlValue& value);
Engine::Bytes sql_bytes(const SqlValue& value);

/// The server's state: one SQLite file. Every statement takes its values as bound `?` parameters, never joined into
/// the SQL. Safe from any thread: one statement, or one transaction, at a time.
class ServerStore {
public:
    /// Opens or creates the file; an empty path keeps everything in memory. Throws `Error` when it cannot. The pages
    /// read or written stay cached up to `page_cache_kib`; 0 keeps SQLite's own cap (about 2 MiB).
    explicit ServerStore(const std::filesystem::path& file, int page_cache_kib = 0);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    /// Creates the table when it is missing. `table` is a plain name (letters, digits, "_"), by custom led by its
    /// area ("accounts_users"); `columns` is the definition between the parentheses. Throws `ArgumentError` for
    /// another name.
    void ensure_table(std::string_view table, std::string_view columns);

    /// Runs one statement; gives the number of rows it changed. Throws `Error` when SQLite refuses it.
    int execute(std::string_view sql, const std::vector<SqlValue>& parameters = {});
    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& parameters = {});
    std::optional<SqlRow> query_one(std::string_view sql, const std::vector<SqlValue>& parameters = {});

    /// Runs `work` as one transaction, which is rolled back when it throws; nothing else runs meanwhile.
    void transaction(const std::function<void()>& work);

    /// What the page cache holds now.
    std::size_t PageCacheBytes() const;

private:
    std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& parameters, int* changes);

    sqlite3* m_database = nullptr;
    mutable std::recursive_mutex m_mutex;
};

}  // namespace Standins
