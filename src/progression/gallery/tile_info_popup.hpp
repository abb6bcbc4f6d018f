#pragma once

#include <string>

#include "flow/ui/base_ui_menu.hpp"
#include "platform/object.hpp"
#include "progression/gallery/tile_picture.hpp"

namespace tt {

class Button;
class Text;

// What the information popup shows of a gallery tile. `unlockText` is empty once the tile is met.
struct TileInfoShown {
    std::string title;
    std::string description;
    std::string unlockText;
    TileLook look;
};

// The information popup of a gallery tile: its name, a line on what it does, the tile as the board
// shows it and, while the tile is locked, the level that unlocks it. Opened by the gallery with a
// TileInfoShown; opened with nothing it shows what it showed last.
class TileInfoPopup : public BaseUIMenu {
public:
    static inline Ref<TileInfoPopup> instance;
    // The card springs up to 1.2 and settles at 1.1 of its size.
    static constexpr float kGrowSeconds = 0.1f;
    static constexpr float kSettleSeconds = 0.05f;
    static constexpr float kGrownScale = 1.2f;
    static constexpr float kShownScale = 1.1f;

    Ref<Text> title;
    Ref<Text> tileInfo;
    Ref<Text> unlockText;
    Ref<TilePicture> tile_img;
    Ref<Button> ButtonClose;

    void Awake() override;
    void OnEnable() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { Close(); }

    void Close();
};

}  // namespace tt
