// A play script (--script): parse it; a script with a bad line comes back with no commands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script_player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tt::ParsedScript script = tt::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.error.empty() && !script.commands.empty()) std::abort();
    return 0;
}
