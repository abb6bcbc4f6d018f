#pragma once

#include <string>
#include <vector>

#include "common/booster_types.hpp"
#include "common/tile_types.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class BoosterCounter;
class SpriteRenderer;
class GameObject;
class LevelAvatar;
class Transform;

// The game scene's reference holder: the board, tray and coin holders, the panels of the level
// screen, the pictures of every tile kind and of the chapters, the story levels' texts and the
// effect templates. Scene data fills it; the game reads it (the start popups also write chapterNo
// and the armed boosters, tile taps selectedBoosterType).
class GameManager : public Component {
public:
    // The newest game manager.
    static inline Ref<GameManager> instance;

    // Chapters by level number: 1..15, 16..60, 61..120; numbers above 120 keep the last chapter.
    static int ChapterOfLevel(int levelNumber, int currentChapter);

    // The tray: taken tiles become its children, in slot order.
    Ref<GameObject> bottomTileHolder;
    // Where gold tiles fly; its first child marks the landing point.
    Ref<GameObject> goldTileHolder;
    // Parent of the level object (child 0) and of a story level's mini-game piece (child 1).
    Ref<Transform> levelBoard;
    Ref<GameObject> topPanelForNormalLevel;
    // The hero avatar on that panel (at its child 0 / child 1 / child 0), kept when the scene is
    // built: the tray asks it for a mood at every resolution.
    Ref<LevelAvatar> avatar;
    Ref<GameObject> topPanelForSpecialLevel;
    Ref<GameObject> boosterPanel;
    // The board's background picture, and its colour once the board has arrived.
    Ref<SpriteRenderer> BG;
    Color afterBgColor = Color::White();
    // The chapter of the level being started, and one background per chapter.
    int chapterNo = 0;
    std::vector<SpritePtr> chapterBG_before;
    std::vector<SpritePtr> chapterBG_after;

    // Story levels: their 1-based numbers, and in the same order what their start popup shows.
    std::vector<int> specialLevelNumbers;
    std::vector<SpritePtr> beforeImg;
    std::vector<SpritePtr> afterImg;
    std::vector<std::string> specialLevelObjectives;
    std::vector<std::string> specialLevelIntroduction;
    std::vector<TileType> specialLevelUsingTile;

    // Resource paths of what matched attack, formation and enemy tiles send to the mini-game.
    std::string weapon_carrot;
    std::string formation_object;
    // The same build effect for a matched magic tile, with a picture of its own.
    std::string magic_object;
    std::string enemy_object;

    // Development switch: with tempBool set, tempLevelSelectPanel is shown on start.
    bool tempBool = false;
    Ref<GameObject> tempLevelSelectPanel;

    Boosters selectedBoosterType = Boosters::None;
    // The in-level booster being carried out, until the board controller has spent it.
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    // The booster the buy-booster popup offers.
    BOOSTER_TYPE wantToBuyBooster = BOOSTER_TYPE::NONE;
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
    // The one face picture of a kind that shows no face of its own (magic, question, empty, stone,
    // the story kinds); null for the kinds whose face comes from a list (normal, bubble, half, gold)
    // and for frozen tiles.
    SpritePtr KindFace(TileType type) const;

    // Tint of a covered tile's face.
    Color tileDeactiveColor = Color::Rgb(128, 128, 128);

    // The in-level booster buttons.
    Ref<BoosterCounter> undo_Booster;
    Ref<BoosterCounter> shuffle_Booster;
    Ref<BoosterCounter> hint_Booster;

    void Awake() override;
    void Start() override;

    // Clears the board before the map comes back or a level starts again: what the tray marked
    // for clearing, every child of the level board (gone at the end of the frame), the tray's
    // matching state.
    void ReloadAllData();
    // Kept for the scene's buttons; they do nothing but say so.
    void NextLevel();
    void RetryLevel();
    void StartGame() {}
};

}  // namespace tt
