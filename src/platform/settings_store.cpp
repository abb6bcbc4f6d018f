/*
 * Keeps string and integer settings in memory and mirrors them in one JSON object file, with the
 * last good version beside it as .bak. Load fills the map from the file, or from the .bak when the
 * file is gone or unusable. The setters change the map and mark it dirty, and Tick calls Save once
 * the delay or the wait after a failure is over. Save writes a fresh temporary file, turns the
 * current file into the .bak and renames the new one into place, so an interruption leaves a whole
 * copy on disk. The PlayerPrefs functions at the end forward to whichever store was made active.
 */
#include "platform/settings_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <sstream>
#include <type_traits>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/file_reader.hpp"
#include "platform/folder_leftovers.hpp"
#include "platform/json_parse.hpp"
#include "platform/local_clock.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Returned by reference, so the one static pointer can be both read and assigned through this
// function.
SettingsStore*& ActiveStore() {
    static SettingsStore* store = nullptr;
    return store;
}

// Appends to the name itself, where operator/ would start a new path component: "a.json" with
// ".bak" becomes "a.json.bak" in the same folder.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path path = file;
    path += suffix;
    return path;
}

// Only a definite "not found" counts. A path that cannot be examined, for instance for lack of
// permission, is taken as present, so the read that follows reports the reason.
bool IsMissing(const fs::path& path) {
    std::error_code ignored;
    return fs::status(path, ignored).type() == fs::file_type::not_found;
}

std::string ErrnoText() { return std::strerror(errno); }

std::optional<std::string> ReadWhole(const fs::path& path, std::string& error) {
    return ReadRegularFile(path, SettingsStore::kMaxFileBytes, error);
}

// Valid JSON of another kind, such as an array or a bare number, is refused here, since the
// callers go through the result by key.
std::optional<Json> ParseObject(std::string_view text, std::string& error) {
    std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed) return std::nullopt;
    Json& json = *parsed;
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

// Turns each member into a held value without dropping any: integers that fit an int and strings
// become usable values, and the rest is kept as its JSON text so that Serialise can write it back.
template <class Values, class Foreign>
Values ToValues(const fs::path& source, const Json& object) {
    Values values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Json& value = it.value();
        // Unsigned numbers are tested apart because the library counts them as integers too. Read
        // as int64_t, 18446744073709551615 would turn into -1 and pass the range test below; here
        // it exceeds INT_MAX, is excluded from the next branch and ends up kept as text.
        if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)) {
            values.emplace(it.key(), static_cast<int>(value.get<uint64_t>()));
        } else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT_MIN &&
                   value.get<int64_t>() <= INT_MAX) {
            values.emplace(it.key(), static_cast<int>(value.get<int64_t>()));
        } else if (value.is_string()) {
            values.emplace(it.key(), value.get<std::string>());
        } else {
            // The integer test comes first because is_number() is true for integers as well.
            const char* kind = value.is_number_integer() ? "an integer out of range"
                               : value.is_number()       ? "a fractional number"
                                                         : value.type_name();
            Log::Warning("Settings file ", source, ": key \"", TextExcerpt(it.key()), "\" holds ", kind, " (",
                         JsonExcerpt(value, 40), "), not an integer or a string; kept as it is and read as the default");
            values.emplace(it.key(), Foreign{value.dump()});
        }
    }
    return values;
}

// Writes the bytes to a fresh file next to `stem` and forces them to the disk; `created` names it.
// A failed write leaves no file behind.
std::string WriteDurably(const fs::path& stem, std::string_view bytes, fs::path& created) {
    std::string error;
    const int fd = CreateFreshFile(stem, created, error);
    if (fd < 0) return error;
    // write() may take only part of the bytes, so the loop goes on from where the last call
    // stopped. EINTR sets no error and simply tries again, while a count of zero is made an error
    // so that the loop cannot spin forever.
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
    // The data has to reach the disk before the caller renames the file; otherwise a power cut
    // could leave the final name on an incomplete file.
    if (error.empty() && ::fsync(fd) != 0) error = ErrnoText();
    // Closes on every path, and a close error is reported only when nothing failed earlier, so the
    // first cause is the one returned.
    if (::close(fd) != 0 && error.empty()) error = ErrnoText();
    if (!error.empty()) ::unlink(created.c_str());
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

// The copy kept, or nothing when the file could not even be renamed.
std::optional<fs::path> MoveAside(const fs::path& file, const std::string& reason) {
    const fs::path aside = AsidePath(file, "corrupt");
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Settings file ", file, " could not be loaded (", reason, ") and could not be kept aside as ", aside,
                   ": ", ec.message());
        return std::nullopt;
    }
    Log::Error("Settings file ", file, " could not be loaded (", reason, "); kept it aside as ", aside);
    return aside;
}

}  // namespace

// With no file name the store lives in memory only: Load returns at once and Save merely clears
// the dirty flag.
SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {}

SettingsStore::~SettingsStore() {
    // Only the active store clears the pointer, so destroying another one leaves the active store
    // in place.
    if (ActiveStore() == this) ActiveStore() = nullptr;
}

// Starts from a clean state, dropping unsaved changes, then tries the file and after it the .bak.
// The outcome is recorded in m_loadProblem, which stays at its defaults when all went well or when
// neither file exists.
void SettingsStore::Load() {
    if (m_file.empty()) return;
    m_values.clear();
    m_dirty = false;
    m_failures = 0;
    m_loadProblem = {};
    const fs::path directory = Directory();
    if (std::optional<std::string> why = WhyFolderIsReadOnly(directory)) {
        Log::Warning("Settings: the data folder ", directory, " cannot be written (", *why,
                     "); the game plays on with its changes kept in memory, and they are lost when it closes");
        m_loadProblem.cannotSave = std::move(why);
    } else {
        RemoveLeftovers();
    }

    const fs::path backup = WithSuffix(m_file, ".bak");
    if (IsMissing(m_file)) {
        if (IsMissing(backup)) return;
        // A write that was cut short after the file was moved aside, or a hand that deleted it:
        // the last good copy is the player's progress.
        m_loadProblem.missing = true;
        Log::Warning("Settings: there is no ", m_file, " but there is a last good copy");
    } else {
        std::string reason;
        // Read into a separate map, so m_values receives the content only once the reading has
        // been judged.
        Values found;
        const Reading reading = Read(m_file, found, reason);
        if (reading == Reading::Usable) {
            m_values = std::move(found);
            return;
        }
        m_loadProblem.unreadable = true;
        // Moved away before the recovery below saves, so that the new file does not overwrite the
        // damaged one.
        m_loadProblem.keptAs = MoveAside(m_file, reason);
        // The record's other keys (sound, skins) are still worth having if there is no good copy.
        if (reading == Reading::WrongShape) m_values = std::move(found);
    }

    // Values salvaged from a file of the wrong shape remain in use here, but the store is not
    // dirty, so nothing is written until the next change.
    if (IsMissing(backup)) {
        Log::Warning("Settings: there is no last good copy ", backup, "; starting without it");
        return;
    }
    std::string backupReason;
    Values fromBackup;
    if (Read(backup, fromBackup, backupReason) != Reading::Usable) {
        Log::Warning("Settings: the last good copy ", backup, " is unusable too (", backupReason,
                     "); starting without it");
        MoveAside(backup, backupReason);
        return;
    }
    // The good copy replaces salvaged values as a whole; the two are not merged.
    m_values = std::move(fromBackup);
    m_loadProblem.restoredFromBackup = true;
    Log::Warning("Settings: loaded the last good copy ", backup);
    // Written back at once as a new file renamed in; the copy stays until that file is whole.
    MarkDirty();
    // With the main file missing or moved aside, BackUpCurrentFile finds nothing to copy and
    // leaves the .bak alone. If this save fails, the store stays dirty and Tick tries again.
    Save();
}

// Unreadable leaves `values` untouched, while WrongShape fills them and still gives a reason,
// which lets Load salvage the other keys.
SettingsStore::Reading SettingsStore::Read(const fs::path& path, Values& values, std::string& reason) const {
    const std::optional<Json> object = ReadObject(path, reason);
    if (!object) return Reading::Unreadable;
    values = ToValues<Values, Foreign>(path, *object);
    if (m_recordCheck) {
        reason = m_recordCheck(*object);
        if (!reason.empty()) return Reading::WrongShape;
    }
    return Reading::Usable;
}

// The check returns an empty string to accept a record, or the reason to refuse it. It must be set
// before Load to have a say there, and it also decides whether a file may become the .bak.
void SettingsStore::SetRecordCheck(RecordCheck check) { m_recordCheck = std::move(check); }

// A bare file name has no parent path, and an empty path could not be opened or listed, so the
// current folder stands in.
fs::path SettingsStore::Directory() const { return m_file.has_parent_path() ? m_file.parent_path() : fs::path("."); }

// Types are not converted: a key holding the string "5", or a value kept as raw JSON, gives the
// default.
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

// Gives a value of any kind as JSON text: kept text as it was stored, integers in decimal, strings
// quoted and escaped. Bytes that are not UTF-8 are replaced, since a plain dump would throw on
// them.
std::optional<std::string> SettingsStore::GetJson(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    if (const Foreign* foreign = std::get_if<Foreign>(&it->second)) return foreign->json;
    if (const int* number = std::get_if<int>(&it->second)) return std::to_string(*number);
    return Json(std::get<std::string>(it->second)).dump(-1, ' ', false, Json::error_handler_t::replace);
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

// True means nothing is left to write, including when there was nothing to do. On failure the map
// and the dirty flag stay as they are, and Failed sets the next attempt.
bool SettingsStore::Save() {
    if (!m_dirty) return true;
    if (m_file.empty()) {
        m_dirty = false;
        return true;
    }

    fs::path temp;
    // The temporary file sits next to the target, because a rename replaces a file in one step
    // only within one file system.
    if (const std::string error = WriteDurably(WithSuffix(m_file, ".tmp"), Serialise(), temp); !error.empty()) {
        std::ostringstream what;
        what << "could not write " << temp << ": " << error;
        Failed(what.str());
        return false;
    }
    // Done only once the new file is complete on disk. Trouble with the backup does not stop the
    // save.
    BackUpCurrentFile();
    std::error_code ec;
    fs::rename(temp, m_file, ec);
    if (ec) {
        std::ostringstream what;
        what << "could not replace " << m_file << " with " << temp << ": " << ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        Failed(what.str());
        return false;
    }
    const fs::path directory = Directory();
    // The new file is already in place under its name, so a failed folder flush is only a warning
    // and the save still counts as done.
    if (const std::string error = SyncDirectory(directory); !error.empty()) {
        Log::Warning("Settings: wrote ", m_file, " but could not flush the folder ", directory, ": ", error);
    }
    if (m_failures > 0) Log::Info("Settings: saved ", m_file, " again after ", m_failures, " failed attempts");
    m_failures = 0;
    m_dirty = false;
    // Called after the flags are reset, so a setting changed inside the callback marks the store
    // dirty again and is not lost.
    if (m_onSaved) m_onSaved();
    return true;
}

// The wait doubles with each failure in a row: the first waits kFirstRetrySeconds, the fourth 2^3
// = 8 times that, up to kLastRetrySeconds. Capping the exponent at 16 keeps the power small
// however long the failures go on.
void SettingsStore::Failed(const std::string& what) {
    ++m_failures;
    const double wait = std::min(kLastRetrySeconds, kFirstRetrySeconds * std::exp2(std::min(m_failures - 1, 16)));
    m_dueAt = m_now + wait;
    // A folder known at the start to be read-only has been reported once already.
    if (m_loadProblem.cannotSave) return;
    if (m_failures == 1) {
        Log::Error("Settings: ", what, "; the changes are kept in memory and saved once the disk takes them");
        m_nextFailureLogAt = m_now + kFailureLogSeconds;
    } else if (m_now + kTimeTolerance >= m_nextFailureLogAt) {
        // Attempts go on at their own pace, but after the first message the log hears of them at
        // most once every kFailureLogSeconds.
        Log::Error("Settings: still unsaved after ", m_failures, " failed attempts: ", what);
        m_nextFailureLogAt = m_now + kFailureLogSeconds;
    }
}

void SettingsStore::Tick(double realDeltaSeconds) {
    // A negative step is counted as zero, so the store's clock never runs backwards and deadlines
    // stay ahead of it.
    m_now += std::max(0.0, realDeltaSeconds);
    // The tolerance lets sixty frames of 1/60 s count as the full second.
    if (m_dirty && m_now + 1e-6 >= m_dueAt) Save();
}

// Left by a write that a kill or a power cut interrupted (the file itself is whole either way), or
// put there by something else: none of it is ever written through, so it only needs clearing.
void SettingsStore::RemoveLeftovers() {
    const std::string name = m_file.filename().string();
    // Neither prefix matches the plain .bak, so the last good copy survives the clearing.
    const std::string prefixes[] = {name + ".tmp", name + ".bak.tmp"};
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(Directory(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        for (const std::string& prefix : prefixes)
            if (entry.starts_with(prefix)) found.push_back(it->path());
    }
    // Cleared after the listing is finished, as removing entries during a directory walk makes its
    // results unspecified.
    for (const fs::path& path : found) ClearLeftover(path, m_file);
}

bool SettingsStore::IsDirty() const { return m_dirty; }

const std::filesystem::path& SettingsStore::File() const { return m_file; }

SettingsStore* SettingsStore::Active() { return ActiveStore(); }

void SettingsStore::SetActive(SettingsStore* store) { ActiveStore() = store; }

// Setting an equal value does not make the store dirty, so it causes no write. The kind counts in
// the comparison: the integer 5 replaces the string "5".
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
    // This also keeps the retry time set by Failed: a change made during that wait does not bring
    // the next attempt forward.
    if (m_dirty) return;
    m_dirty = true;
    m_dueAt = m_now + kSaveDelaySeconds;
}

std::string SettingsStore::Serialise() const {
    Json json = Json::object();
    for (const auto& entry : m_values) {
        const std::string& key = entry.first;
        std::visit(
            [&json, &key](const auto& held) {
                // Kept JSON is parsed back into a value; assigned as a string, a fraction such as
                // 0.5 would come out quoted and change its type.
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, Foreign>)
                    json[key] = Json::parse(held.json);
                else
                    json[key] = held;
            },
            entry.second);
    }
    try {
        // The strict dump throws when a key or string is not valid UTF-8, which leads to the
        // handler below.
        return json.dump(2) + "\n";
    } catch (const Json::type_error&) {
        // The exception does not tell which entry was at fault, so each key and string is dumped
        // alone to name the bad ones in the log before the whole is written with replacements.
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
    // Nothing to keep, and an existing .bak stays as it is.
    if (IsMissing(m_file)) return;
    std::string error;
    const std::optional<std::string> bytes = ReadWhole(m_file, error);
    if (!bytes) {
        MoveAside(m_file, "unreadable: " + error);
        return;
    }
    const std::optional<Json> object = ParseObject(*bytes, error);
    if (!object) {
        MoveAside(m_file, error);
        return;
    }
    // Parsing alone is not enough: a file the record check refuses must not push out a good .bak
    // either.
    if (m_recordCheck) {
        if (error = m_recordCheck(*object); !error.empty()) {
            MoveAside(m_file, error);
            return;
        }
    }
    const fs::path backup = WithSuffix(m_file, ".bak");
    fs::path temp;
    // The bytes are copied as read, not serialised anew. They go through a temporary file and a
    // rename too, so an interrupted backup leaves the earlier .bak whole.
    error = WriteDurably(WithSuffix(m_file, ".bak.tmp"), *bytes, temp);
    if (error.empty()) {
        std::error_code ec;
        fs::rename(temp, backup, ec);
        if (ec) {
            error = ec.message();
            fs::remove(temp, ec);
        }
    }
    if (!error.empty()) Log::Warning("Settings: could not keep the last good copy ", backup, ": ", error);
}

namespace {

// Using the facade without an active store stops a debug build. With NDEBUG the assert vanishes
// and null is returned, so the functions below test for it: reads give the default or nothing, and
// writes do nothing.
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

std::optional<std::string> PlayerPrefs::GetJson(std::string_view key) {
    SettingsStore* store = FacadeStore();
    return store ? store->GetJson(key) : std::nullopt;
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

// The result is dropped; after a failure the store stays dirty and its Tick tries again.
void PlayerPrefs::Save() {
    if (SettingsStore* store = FacadeStore()) store->Save();
}

}  // namespace tt
