// The settings file as the game finds it on start, with the game's own check of the record: load
// it (kept aside when unreadable or of the wrong shape), change a value, save, and load the saved
// file back, which must hold the change.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow/game_data.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        tt::Log::SetSink(nullptr);
        return std::filesystem::temp_directory_path() / ("tiletrail-settings-fuzz-" + std::to_string(::getpid()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = Folder() / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    tt::SettingsStore store(file);
    store.SetRecordCheck(tt::GameData::CheckSettingsFile);
    store.Load();
    store.SetInt("fuzz-marker", 12345);
    if (!store.Save()) std::abort();
    tt::SettingsStore reread(file);
    reread.SetRecordCheck(tt::GameData::CheckSettingsFile);
    reread.Load();
    if (reread.GetInt("fuzz-marker") != 12345 || reread.IsDirty()) std::abort();
    return 0;
}
