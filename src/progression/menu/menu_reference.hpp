#pragma once

#include <optional>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// Opens the game on its first screen. On the very first start the story page goes over the main
// menu and the new player's gifts are handed out; on every start the popup manager opens the main
// menu. A level asked for on the command line starts straight away instead, with no popup and no
// life spent.
class MenuReference : public Component {
public:
    static inline Ref<MenuReference> Instance;

    // The 1-based level to start at once.
    std::optional<int> firstLevel;

    void Awake() override;
    // On every arrival on the map the bottom bar is there for an installed game only.
    void OnEnable() override;
    void Start() override;

    // Clears the board and starts the 1-based level `number` at once.
    static void StartLevel(int number);

private:
    // A save file found damaged at start-up was kept aside; the player hears of it once.
    static void TellAboutDamagedSaves();
};

}  // namespace tt
