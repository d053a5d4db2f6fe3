// Preferences store: integers and strings by key, in one SQLite table in the user's data folder.
// Changes live in memory until Save commits them in one transaction: a kill loses only unsaved work.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// Main thread only. Keys are opaque text (learners' typed names end up in them); any bytes are fine.
class Preferences {
public:
    // Opens or creates the database, creating its folders. An unreadable or corrupt file (not SQLite,
    // failed integrity check, foreign schema) is renamed to "<file>.corrupt-<timestamp>", an error
    // names both paths, and the store starts empty on a new file. If no file can be opened at all the
    // store still works in memory and Save reports failure.
    explicit Preferences(std::filesystem::path dbFile);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // $EARLYMATHS_PREFS if set, else $XDG_DATA_HOME/earlymaths/prefs.sqlite,
    // else ~/.local/share/earlymaths/prefs.sqlite.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& File() const { return file_; }

    // A key holds one value of one kind. Getting the other kind, or a missing key, gives def.
    int GetInt(std::string_view key, int def = 0) const;
    std::string GetString(std::string_view key, std::string def = "") const;
    bool HasKey(std::string_view key) const;
    // Every key that starts with `prefix` (all keys for ""), in byte order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    // Setting replaces whatever the key held, of either kind. Nothing reaches the disk before Save.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Deletes every key that starts with `prefix` (a non-empty one); returns how many.
    int DeleteKeysWithPrefix(std::string_view prefix);

    // Commits every change since the last successful Save in one transaction. On failure logs an
    // error, keeps the values in memory and the changes pending (the next Save retries), returns false.
    bool Save();

private:
    using Value = std::variant<int, std::string>;

    bool Open();
    bool MoveAside(const std::string& reason);
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last Save: a value to write, or nullopt to delete. deleteAll_ comes first.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool deleteAll_ = false;
};

}  // namespace engine
