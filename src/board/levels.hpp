#pragma once

#include "board/level_file.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

// The per-level component on a level's board object; its first child is the tile container.
// Only a Normal level is won by emptying board and tray.
class Levels : public Component {
public:
    // The newest board.
    static inline Ref<Levels> instance;

    LevelType levelType = LevelType::Normal;

    void Awake() override { instance = this; }
};

}  // namespace tt
