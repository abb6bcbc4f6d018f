#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tt {

// The device's key-value store: every persistent value of the game is an int or a string under a
// key. Kept in memory and written to one JSON file (keys sorted, so the file reads and diffs
// stably) with an atomic replace: a crash at any moment leaves either the old or the new file whole.
//
// The file sits next to two companions: <file>.tmp while a write is under way, and <file>.bak, the
// previous file, kept only if it parsed. A file that cannot be read is never deleted: Load moves
// it aside to <file>.corrupt-<YYYYMMDD-HHMMSS> and falls back to the .bak.
//
// Nothing is written on destruction; the program saves on quit and on pause, and Tick saves at most
// a second after a change.
class SettingsStore {
public:
    // Memory only: never touches the disk.
    SettingsStore();
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Replaces the contents with the file's. A missing file gives an empty store.
    void Load();

    // A key holds one kind: reading it as the other kind gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now if dirty. On failure logs the reason, keeps the data dirty and returns false.
    bool Save();
    // Called every frame with real time; saves once the store has been dirty for a second.
    void Tick(double realSeconds);
    bool IsDirty() const;
    const std::filesystem::path& File() const;

    // The store behind PlayerPrefs, set by the program or a test fixture. A store clears this
    // when it is destroyed while active.
    static SettingsStore* Active();
    static void SetActive(SettingsStore* store);

private:
    using Value = std::variant<int, std::string>;

    void Assign(std::string_view key, Value value);
    void MarkDirty();
    std::string Serialise() const;
    void BackUpCurrentFile();

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    double m_dirtySeconds = 0;
};

// The names the game code uses, on the active store. Using them with no active store is a
// programmer error: asserted in debug builds; release builds act on an empty store that keeps
// nothing.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace tt
