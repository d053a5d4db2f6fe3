// Preferences store: integers and strings by key, in one SQLite table in the user's data folder.
// Changes live in memory until a save commits them in one transaction: a kill loses only unsaved
// work, and never leaves a value half written. Commits run on the store's own writer thread, so
// the frame that records a round only hands its changes over (SaveInBackground); Save and the
// store's destruction wait for every commit handed over before them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// Main thread only (the writer thread is the store's own). Keys are opaque text (learners' typed
// names end up in them); any bytes are fine.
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

    // Setting replaces whatever the key held, of either kind. Nothing reaches the disk before a save.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string value);
    // A string made later by `make`: by the writer thread when it commits the key, or by the
    // first read on the main thread, whichever comes first; at most once. `make` must only read
    // what it owns (a copy taken when it was set), as it may run on the writer thread. Used for
    // documents whose writing would cost a frame.
    void SetStringLater(std::string_view key, std::function<std::string()> make);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Deletes every key that starts with `prefix` (a non-empty one); returns how many.
    int DeleteKeysWithPrefix(std::string_view prefix);

    // Hands every change since the last save to the writer thread and returns at once. Changes
    // reach the disk in the order of the calls, each call's in one transaction (changes handed
    // over while an earlier commit runs are committed together after it). A failed commit is
    // logged and its changes are committed with the next save.
    void SaveInBackground();
    // Waits until every change handed over has been committed or has failed; true when all of
    // them are on disk.
    bool WaitForSaves();
    // SaveInBackground, then WaitForSaves: true when every change so far is on disk. On failure
    // an error is logged, the values stay in memory and the next save retries.
    bool Save();

    // Saves handed over and saves known to be on disk, counted from 1: a save's changes are on
    // disk once committed reaches the value requested had right after it.
    struct SaveProgress {
        uint64_t requested = 0;
        uint64_t committed = 0;
    };
    SaveProgress Progress() const;

private:
    struct LaterText;
    struct Batch;
    struct Writer;
    using Value = std::variant<int, std::string, std::shared_ptr<LaterText>>;

    bool Open();
    bool MoveAside(const std::string& reason);
    void Close();
    bool HasChanges() const { return deleteAll_ || !pending_.empty(); }
    void StartWriter();
    void StopWriter();
    void WriterLoop();
    // Writer thread: one transaction.
    bool Commit(const Batch& batch);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // after opening, used by the writer thread only
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last save: a value to write, or nullopt to delete. deleteAll_ comes first.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool deleteAll_ = false;
    std::unique_ptr<Writer> writer_;
};

}  // namespace engine
