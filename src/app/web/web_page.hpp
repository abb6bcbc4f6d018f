#pragma once

#include <cstdint>

namespace tt {

class SdlBackend;
class SettingsStore;

// Runs the game in a browser page (the web build only). The browser's animation frames drive the
// frame loop (emscripten_set_main_loop) instead of a loop that sleeps; after every save of the
// settings the data folder, the page's IndexedDB mount, is copied to the browser's storage so a
// reload keeps the player's progress. Every second the page is told what the frames cost.
//
// Does not return: main's objects live on while the page runs.
[[noreturn]] void RunInPage(SdlBackend& backend, SettingsStore& settings, std::int64_t frames);

}  // namespace tt
