/*
 * Picks the folder, creates it along with missing parents, and returns it once it is known to be a
 * directory. The filesystem checks report through an error_code, so their failures become a log
 * line and an empty result.
 */
#include "platform/sdl/data_folder.hpp"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_stdinc.h>

#include "platform/log.hpp"

namespace tt {

std::optional<std::filesystem::path> DataFolder(const std::string& chosen) {
    std::filesystem::path folder;
    if (!chosen.empty()) {
        folder = chosen;
    } else {
        // SDL makes this folder itself.
        char* pref = SDL_GetPrefPath("Tiletrail", "tiletrail");
        if (!pref) {
            Log::Error("Cannot find a data folder: ", SDL_GetError(), "; pass one with --data-dir");
            return std::nullopt;
        }
        folder = pref;
        // The caller owns the string from SDL_GetPrefPath; folder holds its own copy by now.
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Cannot use the data folder ", folder.string(), ": ", ec ? ec.message() : "not a folder");
        return std::nullopt;
    }
    return folder;
}

}  // namespace tt
