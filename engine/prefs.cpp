/*
 * Keeps the preferences in a map that serves the reads and mirrors it to SQLite. The constructor
 * runs Open, which checks the file with Prepare and fills values_ through LoadAll; a damaged file
 * goes to MoveAside and Open tries once more on a new one. Setters and deletions change values_ at
 * once and note the same change in pending_, with deleteAll_ standing for a wipe that precedes it.
 * Save replays that record in one transaction and forgets it only after the commit. A null db_
 * marks the memory-only state, in which all but Save work as usual.
 */
#include "engine/prefs.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log.hpp"

namespace engine {
namespace {

// Must equal the user_version that kCreateTable writes. If the two differed, a file created in one
// run would be refused by Prepare and moved aside in the next.
constexpr int kSchemaVersion = 1;

// Kept in step with docs/data-format.md. The checks make a hand edit that breaks a row fail at once.
constexpr const char* kCreateTable = R"sql(
CREATE TABLE prefs (
  key   TEXT PRIMARY KEY NOT NULL,
  kind  TEXT NOT NULL CHECK (kind IN ('int', 'string')),
  value NOT NULL CHECK (
    (kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
    OR (kind = 'string' AND typeof(value) = 'text'))
);
PRAGMA user_version = 1;
)sql";

// Owns one prepared statement.
class Statement {
public:
    // When preparing fails, stmt_ stays null and rc_ keeps the code. Callers test Ok() before
    // stepping; finalizing a null statement does nothing, so the destructor needs no test.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return rc_ == SQLITE_OK; }
    int PrepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    // The length comes from SQLite and not from a search for a terminator, so text with embedded
    // zero bytes is read whole. The text is fetched first because the byte count refers to its
    // UTF-8 form. A NULL column gives an empty string.
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Faults that say nothing about the file's health: moving a good database aside for them would
// hide a learner's progress, so the store runs in memory instead.
bool IsTransient(int rc) {
    // The low byte is the primary result code; extended codes add detail above it. For example 517
    // (busy, snapshot) & 0xff is 5, SQLITE_BUSY, so it counts as transient.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT: return true;
        default: return false;
    }
}

// Local time to the second. Two calls within one second give the same text, which is why MoveAside
// numbers its targets.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Why a database cannot be used, and whether moving it aside is the cure.
struct Problem {
    std::string reason;
    // Stays true when the file's contents themselves are wrong (integrity verdict, version,
    // columns). Faults reported by a result code set it through IsTransient.
    bool corrupt = true;
};

// sqlite3_errmsg describes the latest call on the connection, so this must run straight after the
// failing one. In a return statement it runs before the local Statement is finalized.
std::optional<Problem> Fail(sqlite3* db, int rc, std::string what) {
    return Problem{what + ": " + sqlite3_errmsg(db), !IsTransient(rc)};
}

// Checks integrity and schema, creating the table in a brand-new file.
std::optional<Problem> Prepare(sqlite3* db) {
    {
        // Opening does not read the file, so one that is not a database is first noticed here. The
        // scope around each check finalizes its statement, which ends its read before the table is
        // created.
        Statement check(db, "PRAGMA integrity_check");
        if (!check.Ok()) return Fail(db, check.PrepareCode(), "integrity check");
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return Fail(db, rc, "integrity check");
        // A sound file gives the single row "ok". Otherwise the rows describe faults, and the
        // first is enough for the message.
        std::string verdict = check.Text(0);
        if (verdict != "ok") return Problem{"integrity check failed: " + verdict};
    }
    int version = 0;
    {
        Statement pragma(db, "PRAGMA user_version");
        if (!pragma.Ok()) return Fail(db, pragma.PrepareCode(), "reading the schema version");
        int rc = sqlite3_step(pragma.get());
        if (rc != SQLITE_ROW) return Fail(db, rc, "reading the schema version");
        version = sqlite3_column_int(pragma.get(), 0);
    }
    // Counts everything in the schema, indexes included, to tell an empty file from one that
    // another program filled.
    int objects = 0;
    {
        Statement count(db, "SELECT count(*) FROM sqlite_master");
        if (!count.Ok()) return Fail(db, count.PrepareCode(), "reading the schema");
        int rc = sqlite3_step(count.get());
        if (rc != SQLITE_ROW) return Fail(db, rc, "reading the schema");
        objects = sqlite3_column_int(count.get(), 0);
    }
    // Both must be zero: a file with a version but no tables was written by something, and is
    // judged by the checks below. The table and its version are created in one transaction,
    // because a table left with version 0 would be refused on the next start.
    if (objects == 0 && version == 0) {
        char* message = nullptr;
        int rc = sqlite3_exec(db, (std::string("BEGIN;") + kCreateTable + "COMMIT;").c_str(), nullptr, nullptr,
                              &message);
        if (rc != SQLITE_OK) {
            // The message is copied into the problem before it is freed; SQLite allocated it, so
            // it must be released with sqlite3_free. The rollback's result is ignored because
            // there may be no transaction open if BEGIN itself failed.
            Problem problem{std::string("creating the table: ") + (message ? message : "unknown error"),
                            !IsTransient(rc)};
            sqlite3_free(message);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return problem;
        }
        return std::nullopt;
    }
    // Objects exist here, since the empty case has returned. This comes before the version
    // comparison to give the clearer message.
    if (version == 0) return Problem{"it holds other tables and is not a preferences database"};
    if (version != kSchemaVersion)
        return Problem{"schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion)};
    // Gives one row per column, with the name in column 1 and the primary key position in column
    // 5. A missing table gives no rows and no error, so the list stays empty and the comparison
    // below refuses it.
    Statement info(db, "PRAGMA table_info(prefs)");
    if (!info.Ok()) return Fail(db, info.PrepareCode(), "reading the schema");
    std::string columns;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns += (columns.empty() ? "" : ",") + info.Text(1);
        if (sqlite3_column_int(info.get(), 5) != 0) columns += "*";  // part of the primary key
    }
    // The loop also ends on an error; without this test a partly read list would be reported as a
    // wrong schema.
    if (rc != SQLITE_DONE) return Fail(db, rc, "reading the schema");
    if (columns != "key*,kind,value")
        return Problem{"no prefs table with columns (key primary key, kind, value); found (" + columns + ")"};
    return std::nullopt;
}

// Reads every row into values.
std::optional<Problem> LoadAll(sqlite3* db, const std::filesystem::path& file,
                               std::map<std::string, std::variant<int, std::string>, std::less<>>& values) {
    // Fills values row by row, so a failure halfway leaves some rows behind; Open clears the map
    // in that case.
    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (!select.Ok()) return Fail(db, select.PrepareCode(), "reading the values");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = select.Text(0), kind = select.Text(1);
        sqlite3_stmt* s = select.get();
        // Repeats the table's own checks, since the schema test compares only column names and the
        // key. The range is tested on the 64-bit value before the cast: 2147483648 would otherwise
        // not survive the conversion to int.
        if (kind == "int" && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
            sqlite3_column_int64(s, 2) >= std::numeric_limits<int>::min() &&
            sqlite3_column_int64(s, 2) <= std::numeric_limits<int>::max()) {
            values[key] = static_cast<int>(sqlite3_column_int64(s, 2));
        } else if (kind == "string" && sqlite3_column_type(s, 2) == SQLITE_TEXT) {
            values[key] = select.Text(2);
        } else {
            // Only a hand edit that dropped the table's checks gets here; the row stays in the file.
            Log::Error("Preferences: " + Quote(file) + ": key '" + key + "' has kind '" + kind +
                       "' with a value that does not fit it; the key is ignored");
        }
    }
    if (rc != SQLITE_DONE) return Fail(db, rc, "reading the values");
    return std::nullopt;
}

}  // namespace

// The result of Open is not needed: on failure db_ is null, getters and setters work on the maps,
// and Save reports the trouble.
Preferences::Preferences(std::filesystem::path dbFile) : file_(std::move(dbFile)) { Open(); }

// Closes without saving, so changes still in pending_ are lost unless Save was called before.
Preferences::~Preferences() { Close(); }

std::filesystem::path Preferences::DefaultPath() {
    // Treats an unset variable and an empty one alike, so an empty value falls through to the next
    // choice.
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (auto path = env("EARLYMATHS_PREFS"); !path.empty()) return path;
    // With neither variable usable, the folder is made under the current directory.
    std::filesystem::path base;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty() && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (auto home = env("HOME"); !home.empty())
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return base / "earlymaths" / "prefs.sqlite";
}

void Preferences::Close() {
    // Nulling the pointer afterwards makes a second Close harmless and is what Save tests to see
    // that no database is open.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Preferences::Open() {
    std::error_code ec;
    // A bare file name has no parent and needs no folder. Folders that already exist are not an
    // error.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        Log::Error("Preferences: cannot create the folder " + Quote(file_.parent_path()) + " (" + ec.message() +
                   "); preferences are kept in memory only and will not be saved");
        return false;
    }
    // Two attempts: the existing file, then (if it was moved aside) a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<Problem> problem;
        int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and must be
            // closed below; it is null only when it could not be allocated. Corrupt needs an
            // existing file, as otherwise there is nothing to move.
            problem = Problem{std::string("cannot open: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)),
                              !IsTransient(rc) && std::filesystem::exists(file_, ec)};
        } else {
            sqlite3_extended_result_codes(db_, 1);
            // Set before Prepare so that its queries wait too, for up to 2000 ms, instead of
            // failing at once on a lock.
            sqlite3_busy_timeout(db_, 2000);  // another instance saving at the same moment
            problem = Prepare(db_);
            if (!problem) problem = LoadAll(db_, file_, values_);
        }
        if (!problem) return true;
        // The connection must be gone before the file is renamed, or it would stay attached to the
        // moved file. The reason was already copied into the problem, so closing does not lose it.
        // Clearing drops rows read before a late failure.
        Close();
        values_.clear();
        // Only the first attempt may move a file, so one start sets aside at most one database.
        if (attempt == 0 && problem->corrupt) {
            if (!MoveAside(problem->reason)) return false;
            continue;
        }
        Log::Error("Preferences: cannot use the database " + Quote(file_) + " (" + problem->reason +
                   "); preferences are kept in memory only and will not be saved");
        return false;
    }
    return false;
}

bool Preferences::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    const std::string stem = file_.string() + ".corrupt-" + Timestamp();
    std::error_code ec;
    fs::path target = stem;
    // Tries the stem, then stem-1, stem-2 and so on until a name is free. The journal name is
    // tested as well because a rename replaces an existing file, and an earlier leftover would be
    // lost.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target.string() + "-journal", ec); ++n)
        target = stem + "-" + std::to_string(n);
    fs::rename(file_, target, ec);
    if (ec) {
        Log::Error("Preferences: the database " + Quote(file_) + " cannot be used (" + reason +
                   ") and cannot be moved aside (" + ec.message() +
                   "); preferences are kept in memory only and will not be saved");
        return false;
    }
    // A leftover journal belongs to the damaged file: left in place, SQLite would replay it into
    // the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // Side files take the target's full name plus their suffix, so SQLite still pairs them
        // with the moved database. A failure here is not reported and does not stop the new start.
        fs::path side = file_.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
    }
    Log::Error("Preferences: the database " + Quote(file_) + " cannot be used (" + reason + "); it was moved to " +
               Quote(target) + " and preferences start empty");
    return true;
}

int Preferences::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // get_if gives null when the key holds a string, which leads to the default without an
    // exception.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

std::string Preferences::GetString(std::string_view key, std::string def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> Preferences::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys with a common prefix lie next to each other in the sorted map. For "ab" over "aa",
    // "ab", "abc", "b" the walk starts at "ab" and stops at "b".
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

int Preferences::DeleteKeysWithPrefix(std::string_view prefix) {
    // KeysWithPrefix would return every key for an empty prefix, so this guard keeps an empty
    // argument from wiping the store.
    if (prefix.empty()) return 0;
    // Works on a copied list, because DeleteKey erases from values_ and would invalidate an
    // iterator walking it.
    std::vector<std::string> keys = KeysWithPrefix(prefix);
    for (const std::string& k : keys) DeleteKey(k);
    return int(keys.size());
}

// values_ answers reads at once and pending_ tells Save what to write. A later change to the same
// key replaces the earlier one, so only the last is written.
void Preferences::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    pending_.insert_or_assign(std::string(key), Value(value));
}

void Preferences::SetString(std::string_view key, std::string value) {
    // This map gets a copy; the next line moves the string, so the order of the two must stay.
    values_.insert_or_assign(std::string(key), Value(value));
    pending_.insert_or_assign(std::string(key), Value(std::move(value)));
}

void Preferences::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // After DeleteAll the table is cleared anyway; a delete row would only be noise.
    if (deleteAll_) {
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
    } else {
        // Recorded even when values_ has no such key, so a row that LoadAll ignored can still be
        // deleted from the file.
        pending_.insert_or_assign(std::string(key), std::nullopt);
    }
}

void Preferences::DeleteAll() {
    values_.clear();
    // Earlier changes are made pointless by the wipe; later ones are written after it. Setting a,
    // DeleteAll, then setting b saves a table that holds b alone.
    pending_.clear();
    deleteAll_ = true;
}

bool Preferences::Save() {
    if (!deleteAll_ && pending_.empty()) return true;
    auto fail = [&](const std::string& what) {
        Log::Error("Preferences: saving to " + Quote(file_) + " failed (" + what +
                   "); the changes are kept in memory and the next Save retries");
        // SQLite ends the transaction itself on some errors; autocommit being off shows that one
        // is still open. The caller's text was built before this, so the rollback cannot replace
        // the message.
        if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!db_) {
        Log::Error("Preferences: cannot save to " + Quote(file_) +
                   ": the database could not be opened (see the earlier error); the changes stay in memory only");
        return false;
    }
    // Takes the write lock at the start, so the wait for another instance happens here and not
    // halfway through the changes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(std::string("begin: ") + sqlite3_errmsg(db_));
    // Must come before the pending writes, which were made after the wipe and would be deleted by
    // it.
    if (deleteAll_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(std::string("delete all: ") + sqlite3_errmsg(db_));
    Statement write(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!write.Ok() || !erase.Ok()) return fail(std::string("prepare: ") + sqlite3_errmsg(db_));
    for (const auto& [key, change] : pending_) {
        sqlite3_stmt* s = change ? write.get() : erase.get();
        // A statement that has been stepped must be reset before it takes new bindings. On its
        // first use this does nothing.
        sqlite3_reset(s);
        // SQLITE_STATIC means the bytes are not copied; they belong to pending_, which is
        // unchanged until the commit.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change) {
            if (const int* i = std::get_if<int>(&*change)) {
                sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(s, 3, *i);
            } else {
                const auto& text = std::get<std::string>(*change);
                sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail("writing key '" + key + "': " + sqlite3_errmsg(db_));
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(std::string("commit: ") + sqlite3_errmsg(db_));
    // Cleared only once the commit has succeeded. Every failure above returns earlier, so the next
    // Save replays the same changes.
    pending_.clear();
    deleteAll_ = false;
    return true;
}

}  // namespace engine
