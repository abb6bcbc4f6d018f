// The level list: parse it; the entries it keeps must match its report of which are playable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/level_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tt::HolderReadResult read = tt::ParseLevelHolder(text, "level_holder.json");
    if (read.holder && read.holder->totalLevelObject.size() != read.entryOk.size()) std::abort();
    if (read.holder) (void)tt::LevelHolderToJson(*read.holder).dump();
    for (const tt::LevelIssue& issue : read.issues) (void)issue.ToString();
    return 0;
}
