#include "platform/settings_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/local_clock.hpp"
#include "platform/log.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;

SettingsStore*& ActiveStore() {
    static SettingsStore* store = nullptr;
    return store;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path path = file;
    path += suffix;
    return path;
}

bool IsMissing(const fs::path& path) {
    std::error_code ignored;
    return fs::status(path, ignored).type() == fs::file_type::not_found;
}

std::string ErrnoText() { return std::strerror(errno); }

std::optional<std::string> ReadWhole(const fs::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText();
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = ErrnoText();
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<Json> ParseObject(std::string_view text, std::string& error) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = std::string("a JSON ") + json.type_name() + " instead of an object";
        return std::nullopt;
    }
    return json;
}

std::optional<Json> ReadObject(const fs::path& path, std::string& error) {
    const std::optional<std::string> bytes = ReadWhole(path, error);
    if (!bytes) {
        error = "unreadable: " + error;
        return std::nullopt;
    }
    return ParseObject(*bytes, error);
}

Values ToValues(const fs::path& source, const Json& object) {
    Values values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Json& value = it.value();
        if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)) {
            values.emplace(it.key(), static_cast<int>(value.get<uint64_t>()));
        } else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT_MIN &&
                   value.get<int64_t>() <= INT_MAX) {
            values.emplace(it.key(), static_cast<int>(value.get<int64_t>()));
        } else if (value.is_string()) {
            values.emplace(it.key(), value.get<std::string>());
        } else if (value.is_number_integer()) {
            Log::Warning("Settings file ", source, ": key \"", it.key(), "\" holds ", value.dump(),
                         ", out of range for an integer; skipped");
        } else {
            Log::Warning("Settings file ", source, ": key \"", it.key(), "\" is not an integer or a string (found ",
                         value.is_number() ? "a fractional number" : value.type_name(), "); skipped");
        }
    }
    return values;
}

// Writes the bytes and forces them to the disk; a failed write leaves no file behind.
std::string WriteDurably(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText();
    std::string error;
    size_t written = 0;
    while (written < bytes.size() && error.empty()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count > 0) {
            written += static_cast<size_t>(count);
        } else if (count == 0) {
            error = "the write made no progress";
        } else if (errno != EINTR) {
            error = ErrnoText();
        }
    }
    if (error.empty() && ::fsync(fd) != 0) error = ErrnoText();
    if (::close(fd) != 0 && error.empty()) error = ErrnoText();
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}

// A rename is only durable once the folder that holds the name is flushed too.
std::string SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrnoText();
    std::string error;
    if (::fsync(fd) != 0) error = ErrnoText();
    ::close(fd);
    return error;
}

fs::path AsidePath(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(LocalClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(".corrupt-") + stamp;
    fs::path aside = WithSuffix(file, base);
    // Never rename over an earlier copy kept aside in the same second.
    for (int n = 2; !IsMissing(aside); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));
    return aside;
}

void MoveAside(const fs::path& file, const std::string& reason) {
    const fs::path aside = AsidePath(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Settings file ", file, " could not be loaded (", reason, ") and could not be kept aside as ", aside,
                   ": ", ec.message());
    } else {
        Log::Error("Settings file ", file, " could not be loaded (", reason, "); kept it aside as ", aside);
    }
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {}

SettingsStore::~SettingsStore() {
    if (ActiveStore() == this) ActiveStore() = nullptr;
}

void SettingsStore::Load() {
    if (m_file.empty()) return;
    m_values.clear();
    m_dirty = false;
    m_dirtySeconds = 0;
    if (IsMissing(m_file)) return;

    std::string reason;
    if (const std::optional<Json> object = ReadObject(m_file, reason)) {
        m_values = ToValues(m_file, *object);
        return;
    }
    MoveAside(m_file, reason);

    const fs::path backup = WithSuffix(m_file, ".bak");
    if (IsMissing(backup)) {
        Log::Warning("Settings: there is no last good copy ", backup, "; starting with empty settings");
        return;
    }
    std::string backupReason;
    const std::optional<Json> object = ReadObject(backup, backupReason);
    if (!object) {
        Log::Warning("Settings: the last good copy ", backup, " is unusable too (", backupReason,
                     "); starting with empty settings");
        return;
    }
    m_values = ToValues(backup, *object);
    Log::Warning("Settings: loaded the last good copy ", backup);
    // The main file has just been moved aside; without this a crash before the next change would
    // start the game with nothing.
    MarkDirty();
    Save();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { Assign(key, value); }

void SettingsStore::SetString(std::string_view key, std::string_view value) { Assign(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    MarkDirty();
}

void SettingsStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    MarkDirty();
}

bool SettingsStore::Save() {
    if (!m_dirty) return true;
    // A failed write is retried a second later by Tick, not on every frame.
    m_dirtySeconds = 0;
    if (m_file.empty()) {
        m_dirty = false;
        return true;
    }

    const fs::path temp = WithSuffix(m_file, ".tmp");
    if (const std::string error = WriteDurably(temp, Serialise()); !error.empty()) {
        Log::Error("Settings: could not write ", temp, ": ", error, "; the settings stay unsaved");
        return false;
    }
    BackUpCurrentFile();
    std::error_code ec;
    fs::rename(temp, m_file, ec);
    if (ec) {
        Log::Error("Settings: could not replace ", m_file, " with ", temp, ": ", ec.message(),
                   "; the settings stay unsaved");
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    const fs::path directory = m_file.has_parent_path() ? m_file.parent_path() : fs::path(".");
    if (const std::string error = SyncDirectory(directory); !error.empty()) {
        Log::Warning("Settings: wrote ", m_file, " but could not flush the folder ", directory, ": ", error);
    }
    m_dirty = false;
    return true;
}

void SettingsStore::Tick(double realSeconds) {
    if (!m_dirty) return;
    m_dirtySeconds += realSeconds;
    // The tolerance lets sixty frames of 1/60 s count as the full second.
    if (m_dirtySeconds >= 1.0 - 1e-6) Save();
}

bool SettingsStore::IsDirty() const { return m_dirty; }

const std::filesystem::path& SettingsStore::File() const { return m_file; }

SettingsStore* SettingsStore::Active() { return ActiveStore(); }

void SettingsStore::SetActive(SettingsStore* store) { ActiveStore() = store; }

void SettingsStore::Assign(std::string_view key, Value value) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    MarkDirty();
}

// The second before the write counts from the first unsaved change, so a stream of changes
// cannot put the write off.
void SettingsStore::MarkDirty() {
    if (m_dirty) return;
    m_dirty = true;
    m_dirtySeconds = 0;
}

std::string SettingsStore::Serialise() const {
    Json json = Json::object();
    for (const auto& [key, value] : m_values) {
        std::visit([&json, &key](const auto& held) { json[key] = held; }, value);
    }
    try {
        return json.dump(2) + "\n";
    } catch (const Json::type_error&) {
        for (const auto& [key, value] : m_values) {
            const std::string* text = std::get_if<std::string>(&value);
            try {
                (void)Json(key).dump();
                if (text) (void)Json(*text).dump();
            } catch (const Json::type_error&) {
                Log::Warning("Settings: key \"", key, "\" is not valid UTF-8 text; its bad bytes are written as U+FFFD");
            }
        }
        return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    }
}

// Keeps the file about to be replaced as <file>.bak, but only a file that parses, so that the
// .bak is always a last good copy. One that does not parse is moved aside rather than lost.
void SettingsStore::BackUpCurrentFile() {
    if (IsMissing(m_file)) return;
    std::string error;
    const std::optional<std::string> bytes = ReadWhole(m_file, error);
    if (!bytes) {
        MoveAside(m_file, "unreadable: " + error);
        return;
    }
    if (!ParseObject(*bytes, error)) {
        MoveAside(m_file, error);
        return;
    }
    const fs::path backup = WithSuffix(m_file, ".bak");
    const fs::path backupTemp = WithSuffix(m_file, ".bak.tmp");
    error = WriteDurably(backupTemp, *bytes);
    if (error.empty()) {
        std::error_code ec;
        fs::rename(backupTemp, backup, ec);
        if (ec) {
            error = ec.message();
            fs::remove(backupTemp, ec);
        }
    }
    if (!error.empty()) Log::Warning("Settings: could not keep the last good copy ", backup, ": ", error);
}

namespace {

SettingsStore* FacadeStore() {
    SettingsStore* store = SettingsStore::Active();
    assert(store && "PlayerPrefs used with no active SettingsStore");
    return store;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    SettingsStore* store = FacadeStore();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    SettingsStore* store = FacadeStore();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (SettingsStore* store = FacadeStore()) store->SetInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (SettingsStore* store = FacadeStore()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    SettingsStore* store = FacadeStore();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (SettingsStore* store = FacadeStore()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (SettingsStore* store = FacadeStore()) store->DeleteAll();
}

void PlayerPrefs::Save() {
    if (SettingsStore* store = FacadeStore()) store->Save();
}

}  // namespace tt
