#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace tt {

// The device's key-value store: every persistent value of the game is an int or a string under a
// key. Kept in memory and written to one JSON file (keys sorted, so the file reads and diffs
// stably) with an atomic replace: a crash at any moment leaves either the old or the new file whole.
//
// The file sits next to two companions: <file>.tmp-XXXXXX, a fresh file made exclusively for each
// write (so that nothing left under any name can block or redirect it), and <file>.bak, the
// previous file, kept only if it parsed and passed the record check. A file that cannot be read,
// or whose record has the wrong shape, is never deleted: Load moves it aside to
// <file>.corrupt-<YYYYMMDD-HHMMSS> and falls back to the .bak. A missing file with a .bak beside it
// (a write cut short after the file was moved aside) loads the .bak too. Whatever Load finds under
// the temporary names is cleared without being followed.
//
// Nothing is written on destruction; the program saves on quit and on pause, and Tick saves at most
// a second after a change. When a write fails (a full or read-only disk) the changes stay in memory
// and Tick tries again after 1 s, 2 s, 4 s ... and then every 30 s; the first failure is logged,
// then one line a minute while it lasts. A folder that Load finds cannot be written at all (a
// read-only mount, no write permission) is said once, in loadProblem().cannotSave and one log
// line, and its failed writes are not logged again.
//
// The file is read only when it is a regular file of at most kMaxFileBytes; anything else is kept
// aside like a corrupt file. A value of a kind the store does not hold (a fraction, a list, an
// integer past int) is kept as it stands and written back unchanged, so that nothing a hand or
// another version put there is lost; it reads as the default until it is set.
class SettingsStore {
public:
    // Memory only: never touches the disk.
    SettingsStore();
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // What a record must hold besides being a JSON object: empty when `file` (the whole settings
    // file) is of the right shape, else why not. A file that fails it is handled like an unreadable
    // one. Set before Load.
    using RecordCheck = std::function<std::string(const nlohmann::ordered_json& file)>;
    void SetRecordCheck(RecordCheck check);

    // Replaces the contents with the file's. A missing file (and no .bak) gives an empty store.
    void Load();
    // What the last Load found wrong with the file, so the game can tell the player.
    struct LoadProblem {
        bool unreadable = false;                      // there, but unreadable or of the wrong shape
        bool missing = false;                         // not there, but a last good copy was
        std::optional<std::filesystem::path> keptAs;  // where the unreadable file was moved
        bool restoredFromBackup = false;              // the last good copy was used instead
        // Why nothing can be saved ("Read-only file system"): the folder cannot be written.
        std::optional<std::string> cannotSave;
    };
    const LoadProblem& loadProblem() const { return m_loadProblem; }

    // A key holds one kind: reading it as the other kind gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    // The value as JSON text whatever its kind (a number, a quoted string, a value of another kind
    // as it stands), or nullopt when the key is absent: for a reader that must tell a value of the
    // wrong kind from an absent one.
    std::optional<std::string> GetJson(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now if dirty. On failure logs the reason (see above), keeps the data dirty and returns
    // false.
    bool Save();
    // Called every frame with the real time the frame took; saves once the store has been dirty
    // for a second, or when the wait after a failed write is over.
    void Tick(double realDeltaSeconds);
    bool IsDirty() const;
    const std::filesystem::path& File() const;
    // Called after each write that reached the file: where the file system is a copy of a
    // browser's storage, that copy is brought up to date then.
    void OnSaved(std::function<void()> hook) { m_onSaved = std::move(hook); }

    // The store behind PlayerPrefs, set by the program or a test fixture. A store clears this
    // when it is destroyed while active.
    static SettingsStore* Active();
    static void SetActive(SettingsStore* store);

    // The stored record is tens of kilobytes; this leaves a hundred times that while a file
    // that is not ours (a log, a disk image) is refused at once instead of being read into memory.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    // A change is written this long after it, so that a burst of changes makes one write.
    static constexpr double kSaveDelaySeconds = 1;
    // Waits between attempts after a failed write double from the first up to the last.
    static constexpr double kFirstRetrySeconds = 1;
    static constexpr double kLastRetrySeconds = 30;
    static constexpr double kFailureLogSeconds = 60;

private:
    // A value of another kind, kept as its JSON text.
    struct Foreign {
        std::string json;
        bool operator==(const Foreign&) const = default;
    };
    using Value = std::variant<int, std::string, Foreign>;
    using Values = std::map<std::string, Value, std::less<>>;
    enum class Reading { Usable, WrongShape, Unreadable };

    // Reads `path` into `values`; a file of the wrong shape is read all the same.
    Reading Read(const std::filesystem::path& path, Values& values, std::string& reason) const;
    std::filesystem::path Directory() const;

    void Assign(std::string_view key, Value value);
    void MarkDirty();
    std::string Serialise() const;
    void BackUpCurrentFile();
    void RemoveLeftovers();
    void Failed(const std::string& what);

    std::filesystem::path m_file;
    Values m_values;
    RecordCheck m_recordCheck;
    bool m_dirty = false;
    // Real time as Tick has counted it; the next write is due at m_dueAt.
    double m_now = 0;
    double m_dueAt = 0;
    int m_failures = 0;  // failed writes in a row
    LoadProblem m_loadProblem;
    double m_nextFailureLogAt = 0;
    std::function<void()> m_onSaved;
};

// The names the game code uses, on the active store. Using them with no active store is a
// programmer error: asserted in debug builds; release builds act on an empty store that keeps
// nothing.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static std::optional<std::string> GetJson(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace tt
