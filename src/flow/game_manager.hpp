#pragma once

#include <vector>

#include "board/booster_types.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class BoosterCounter;
class SpriteRenderer;
class GameObject;
class Transform;

// The game scene's reference holder: the board, tray and coin holders and the pictures of every
// tile kind. Scene data fills it; the game reads it (tile taps also write selectedBoosterType).
class GameManager : public Component {
public:
    // The newest game manager.
    static inline Ref<GameManager> instance;

    // The tray: taken tiles become its children, in slot order.
    Ref<GameObject> bottomTileHolder;
    // Where gold tiles fly; its first child marks the landing point.
    Ref<GameObject> goldTileHolder;
    // Parent of the level object (child 0) and of a story level's mini-game piece (child 1).
    Ref<Transform> levelBoard;
    // The avatar sits at child 0 / child 1 / child 0 of this panel.
    Ref<GameObject> topPanelForNormalLevel;
    Ref<GameObject> topPanelForSpecialLevel;
    Ref<GameObject> boosterPanel;
    // The board's background picture, and its colour once the board has arrived.
    Ref<SpriteRenderer> BG;
    Color afterBgColor = Color::White();

    Boosters selectedBoosterType = Boosters::None;
    // The in-level booster being carried out, until the board controller has spent it.
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    // Pre-level boosters armed on the level-select screen; the board shows their buttons.
    bool bombBoosterActive = false;
    bool oneTypeRemoveBoosterActive = false;
    Ref<GameObject> bombBoosterBtn;
    Ref<GameObject> oneTypeRemoveBoosterBtn;

    // Face pictures by face (index = face number - 1).
    std::vector<SpritePtr> tileSprites;
    std::vector<SpritePtr> halfTileSprites;
    // The 3, 6 and 8 coin pictures.
    std::vector<SpritePtr> goldTileSprite;
    SpritePtr bubbleTile;
    SpritePtr magicTileSprite;
    SpritePtr questionTileSprite;
    SpritePtr emptyTileSprite;
    SpritePtr stoneTileSprite;
    SpritePtr formatiionTileSprite;
    SpritePtr deFormatiionTileSprite;
    SpritePtr enemyTileSprite;
    SpritePtr magic2TileSprite;
    SpritePtr attackTileSprite;

    // Tint of a covered tile's face.
    Color tileDeactiveColor = Color::Rgb(128, 128, 128);

    // The in-level booster buttons.
    Ref<BoosterCounter> undo_Booster;
    Ref<BoosterCounter> shuffle_Booster;
    Ref<BoosterCounter> hint_Booster;

    void Awake() override { instance = this; }
};

}  // namespace tt
