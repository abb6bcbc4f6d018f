// save_check: checks a data folder as the game left it, without changing anything in it.
//
//   save_check DIR     prints the 1-based numbers of the won levels in the saved record, one line,
//                      comma-separated (empty when none); exits 1 when settings.json or the record
//                      under "GameData" does not parse or is not a record with its list of levels,
//                      or when a write's temporary file (settings.json.tmp*, .bak.tmp*) is left over.
//   save_check --outfits DIR
//                      the same checks; prints the coins, the indices of the outfits owned and the
//                      outfit worn, one line: "360;0,1;Hipster".
//
// The kill test (scripts/kill_test.sh) runs it after every kill.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "flow/game_data.hpp"
#include "flow/game_data_save_info.hpp"
#include "common/skins.hpp"
#include "common/stored_keys.hpp"
#include "platform/file_reader.hpp"
#include "platform/json_parse.hpp"
#include "platform/json_record.hpp"
#include "platform/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

std::string Stored(const nlohmann::ordered_json& settings, const std::string& key) {
    const auto value = settings.find(key);
    return value != settings.end() && value->is_string() ? value->get<std::string>() : "";
}

// The coins, the outfits owned (their keys hold their own ids) and the outfit worn.
std::string Outfits(const nlohmann::ordered_json& settings, const tt::GameDataSaveInfo& data) {
    std::string owned;
    for (const tt::skins::Skin& skin : tt::skins::kSkins)
        if (Stored(settings, tt::stored_keys::CharacterPurchased(skin.index)) == skin.id)
            owned += (owned.empty() ? "" : ",") + std::to_string(skin.index);
    return std::to_string(data.Coin) + ";" + owned + ";" + Stored(settings, std::string(tt::stored_keys::kCharacterName));
}

int Check(const fs::path& folder, bool outfits) {
    const fs::path file = folder / "settings.json";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("settings.json.tmp") || name.starts_with("settings.json.bak.tmp")) {
            std::cerr << entry.path().string() << " is left over from a write\n";
            return 1;
        }
    }
    if (!fs::exists(file)) {
        std::cout << "\n";
        return 0;
    }
    std::string error;
    const std::optional<std::string> text = tt::ReadRegularFile(file, tt::SettingsStore::kMaxFileBytes, error);
    const std::optional<nlohmann::ordered_json> settings = text ? tt::ParseJson(*text, error) : std::nullopt;
    if (!settings || !settings->is_object()) {
        std::cerr << file.string() << ": " << (settings ? "not an object" : error) << "\n";
        return 1;
    }
    const auto stored = settings->find(tt::stored_keys::kGameData);
    if (stored == settings->end()) {
        std::cout << "\n";
        return 0;
    }
    if (const std::string problem = tt::GameData::RecordProblem(*stored); !problem.empty()) {
        std::cerr << file.string() << ": the saved record does not read: " << problem << "\n";
        return 1;
    }
    std::optional<nlohmann::ordered_json> record;
    if (stored->is_string()) record = tt::ParseJson(stored->get<std::string>(), error);
    tt::GameDataSaveInfo data;
    std::vector<std::string> problems;
    if (!record || !tt::FromJson(*record, data, &problems) || !problems.empty()) {
        std::cerr << file.string() << ": the saved record does not read: "
                  << (!record ? error : problems.empty() ? "not an object" : problems.front()) << "\n";
        return 1;
    }
    if (outfits) {
        std::cout << Outfits(*settings, data) << "\n";
        return 0;
    }
    std::string won;
    for (std::size_t i = 0; i < data.Levels.size(); ++i)
        if (data.Levels[i].IsCompleted) won += (won.empty() ? "" : ",") + std::to_string(i + 1);
    std::cout << won << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool outfits = argc == 3 && std::string(argv[1]) == "--outfits";
    if (argc != 2 && !outfits) {
        std::cerr << "usage: save_check [--outfits] DATA_DIR\n";
        return 2;
    }
    return Check(argv[argc - 1], outfits);
}
