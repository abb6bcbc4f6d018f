#pragma once

#include "platform/settings_store.hpp"

namespace tt::test {

// A settings store in memory, active for as long as it lives.
struct ActiveSettings {
    SettingsStore store;
    ActiveSettings() { SettingsStore::SetActive(&store); }
    ~ActiveSettings() {
        if (SettingsStore::Active() == &store) SettingsStore::SetActive(nullptr);
    }
};

}  // namespace tt::test
