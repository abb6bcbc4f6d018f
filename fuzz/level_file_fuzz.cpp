// A level file as the game and level_tool read it: parse, check every rule, and for a level that
// passes, write it back and read it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/level_file.hpp"
#include "platform/json_parse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tt::LevelReadResult read = tt::ParseLevelFile(text, "fuzz.json");
    if (read.level) {
        const tt::LevelReadResult again = tt::ParseLevelFile(tt::LevelFileToJson(*read.level).dump(), "again.json");
        if (!again.level || !(*again.level == *read.level)) std::abort();
    }
    for (const tt::LevelIssue& issue : read.issues) (void)issue.ToString();
    // What level_tool validate looks for first: a key given twice.
    if (const auto duplicate = tt::FindDuplicateKey(text); duplicate && duplicate->line == 0) std::abort();
    return 0;
}
