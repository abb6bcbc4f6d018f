#pragma once

#include <array>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "progression/gallery/gallery_tiles.hpp"
#include "progression/gallery/tile_picture.hpp"

namespace tt {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// The Profile tab: the gallery of the special tiles the player has met (each behind its padlock
// until the lesson of its level has stored its key), how far along the trail's levels the player
// is, and a carousel of the treasures found on the map. Everything is read afresh from the saved
// state each time the tab is shown; only the carousel's page is kept while it is.
class TileLockUnlock : public Component {
public:
    // One gallery tile, by its tile number: its button, the padlock over it (a child of the
    // button), the background shown once it is met and the tile its popup shows.
    struct GalleryTileView {
        Ref<Button> button;
        Ref<GameObject> TileLock;
        Ref<GameObject> TileUnLockBG;
        TileLook TileSprite;
    };
    static constexpr float kPageSeconds = 0.5f;
    static constexpr int kTresureCount = 2;

    std::array<GalleryTileView, gallery::kTileCount> tiles;
    int tile_counter = 0;
    Ref<Text> tileUnlockCount;
    Ref<Image> progressBar;
    Ref<Text> progressText;

    Ref<Text> tresureUnlockCount;
    int tresure_counter = 0;
    // The carousel's pages, one child per treasure, side by side `tresurePageWidth` apart.
    Ref<RectTransform> tresure_content;
    float tresurePageWidth = 0;
    // The page on show, from 1.
    int tresure_show = 1;
    // Each entry's first child covers it until the treasure is found.
    Ref<GameObject> tresure_templeOfToza;
    Ref<GameObject> tresure_arabianAdventure;
    Ref<Button> leftButton;
    Ref<Button> rightButton;

    void Awake() override;
    void OnEnable() override;

    void SetupTileData();
    void SetupTresureData();
    // A gallery tile's button: its information popup.
    void ClickOnTile(int tileNo);
    void rightClick();
    void leftClick();

private:
    void MoveToPage();
};

}  // namespace tt
